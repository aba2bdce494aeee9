/*
 * Follows the first screens of the mobile game: the splash, the privacy question and the title.
 * The splash leads to the question or, once the stored flag is set, straight to the title. On the
 * question screen the tests check the text, what each button sends and stores, and how keys, pad
 * and wheel scroll. The virtual clock is stepped by hand, so each check stands at a known moment
 * in a fade or scene change. A second fixture repeats the set-up in a wide, short window where the
 * text needs more scrolling.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "menus/BrondelSplash.h"
#include "menus/DataPrivacyScene.h"
#include "menus/MenusTestSupport.h"
#include "menus/StoredSettings.h"
#include "menus/TitleSceneMobile.h"

namespace zeltrix {
namespace {

class SplashAndPrivacyTest : public testing::MenusTest {
protected:
    // The sizes are passed on so that a derived fixture can choose another window.
    explicit SplashAndPrivacyTest(engine::Size windowPixels = {480, 320}, engine::Size design = {480, 320})
        : MenusTest(windowPixels, design) {}

    BrondelSplash* runSplash() {
        engine::Scene* scene = BrondelSplash::scene();
        director_->runWithScene(scene);
        step();
        // The splash is the first child of the scene it comes in. Another type there gives null,
        // which the caller checks.
        return dynamic_cast<BrondelSplash*>(scene->getChildren().at(0));
    }
    DataPrivacyScene* runPrivacy() {
        DataPrivacyScene* privacy = DataPrivacyScene::create();
        director_->runWithScene(privacy);
        // Ninety frames, enough for the text and buttons to be fully faded in; at half that time
        // the buttons still are not.
        wait(1.5f);
        return privacy;
    }
    bool storedAnswered() const {
        // A separate store object on the same folder reads what has been written there, not what
        // the shared instance holds in memory.
        return engine::UserDefault(dataDir_).getBoolForKey(settings::kDataPrivacyScreenShown, false);
    }
};

TEST_F(SplashAndPrivacyTest, SplashFadesInAndOutThenLeadsToThePrivacyQuestionAtFourSeconds) {
    BrondelSplash* splash = runSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getLogo()->getOpacity(), 0);
    EXPECT_EQ(splash->getRing()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(splash->getRing()->getRotation(), -90.0f);
    // About 1.6 s in, the fade-in is over: the ring has turned from -90 degrees to 0 and stands at
    // its normal size.
    wait(1.6f);
    EXPECT_EQ(splash->getLogo()->getOpacity(), 255);
    EXPECT_EQ(splash->getRing()->getOpacity(), 255);
    EXPECT_NEAR(splash->getRing()->getRotation(), 0.0f, 0.01f);
    EXPECT_NEAR(splash->getRing()->getScale(), 1.0f, 0.001f);
    // About 3.1 s in, the logo has faded out and the ring has grown to 1.5, but the splash is
    // still running. One more second passes the four-second mark, where the next scene takes over.
    wait(1.5f);
    EXPECT_EQ(splash->getLogo()->getOpacity(), 0);
    EXPECT_NEAR(splash->getRing()->getScale(), 1.5f, 0.001f);
    EXPECT_EQ(dynamic_cast<DataPrivacyScene*>(director_->getRunningScene()), nullptr);
    wait(1.0f);
    EXPECT_NE(dynamic_cast<DataPrivacyScene*>(director_->getRunningScene()), nullptr);
}

TEST_F(SplashAndPrivacyTest, OnceAnsweredTheSplashLeadsToTheTitleWithItsLogoAtTheCentre) {
    // Stored before the splash runs, so that it finds the question already answered.
    engine::UserDefault::getInstance()->setBoolForKey(settings::kDataPrivacyScreenShown, true);
    runSplash();
    wait(4.0f);
    auto* title = dynamic_cast<TitleSceneMobile*>(director_->getRunningScene());
    ASSERT_NE(title, nullptr);
    // Coming from the splash, the title has its logo at the centre; coming from the privacy screen
    // it does not.
    EXPECT_TRUE(title->isLogoAtCentre());
}

TEST_F(SplashAndPrivacyTest, PrivacyTextIsExactAndScrolledToItsTop) {
    DataPrivacyScene* privacy = runPrivacy();
    engine::LabelTTF* text = privacy->getTextLabel();
    ASSERT_NE(text, nullptr);
    // Neighbouring literals are joined, so the line breaks in this source are not in the text. The
    // double spaces after "that" and "person.", the blank lines and the last space are part of
    // what is compared.
    EXPECT_EQ(
        text->getString(),
        "Zeltrix is a small game financed by ads. In order to provide relevant\nand engaging ads, we would "
        "like "
        "transmit information about your\ndevice to our advertisement partner Vungle.\n\nWe do not collect "
        "any "
        "personal data such as your name, your address,\nemail, phone number or any other information that  "
        "could be used to\nidentify you as a person.  We believe in maintaining your privacy and\nyour right "
        "to "
        "remain anonymous.\n\nWould you like to see personalized or random ads?\n\n\n ");
    EXPECT_EQ(text->getOpacity(), 255);
    engine::ScrollView* scroll = privacy->getScrollView();
    const float viewHeight = scroll->getViewSize().height;
    EXPECT_FLOAT_EQ(viewHeight, 0.45f * 320.0f);
    ASSERT_GT(text->getContentSize().height, viewHeight) << "the text must need scrolling on this screen";
    // With the text's top in view the offset is negative: a text 200 high in the 144 high view
    // would stand at -56.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, viewHeight - text->getContentSize().height);
    EXPECT_FLOAT_EQ(privacy->getLogoContainer()->getPosition().y, 256.0f);
    for (engine::ControlButton* b :
         {privacy->getPersonalizedAdsButton(), privacy->getMoreInfoButton(), privacy->getRandomAdsButton()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getOpacity(), 255);
    }
    // 96 and 384 are 0.2 and 0.8 of the 480 wide design, so the two buttons lie evenly about the
    // middle.
    EXPECT_FLOAT_EQ(privacy->getPersonalizedAdsButton()->getPosition().x, 96.0f);
    EXPECT_FLOAT_EQ(privacy->getRandomAdsButton()->getPosition().x, 384.0f);
}

TEST_F(SplashAndPrivacyTest, ConsentButtonsSendTheAnswerStoreItAndLeaveForTheTitle) {
    for (bool personalised : {true, false}) {
        SCOPED_TRACE(personalised);
        AdStandIn ads;
        registerAdStandIn(ads);
        // The first round stores true, so without this the second round's check would pass whether
        // or not its tap stored anything.
        engine::UserDefault::getInstance()->setBoolForKey(settings::kDataPrivacyScreenShown, false);
        DataPrivacyScene* privacy = runPrivacy();
        // Drops the sounds recorded so far, leaving those of the tap alone for the comparison
        // below.
        playedEffects();
        tap(personalised ? privacy->getPersonalizedAdsButton() : privacy->getRandomAdsButton());
        EXPECT_EQ(ads.consents, std::vector<bool>{personalised});
        EXPECT_TRUE(storedAnswered()) << "stored at once";
        EXPECT_EQ(playedEffects(), (std::vector<std::string>{"round_pop_click1.wav"}));
        // The tap takes two frames and the screen is still there after them; the title comes
        // within the next 0.4 s.
        EXPECT_EQ(director_->getRunningScene(), privacy);
        wait(0.4f);
        auto* title = dynamic_cast<TitleSceneMobile*>(director_->getRunningScene());
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->isLogoAtCentre());
        engine::PlatformClassRegistry::getInstance().clear();
    }
}

TEST_F(SplashAndPrivacyTest, ButtonsTakePressesWhileStillFadingIn) {
    DataPrivacyScene* privacy = DataPrivacyScene::create();
    director_->runWithScene(privacy);
    wait(0.75f);
    ASSERT_NE(privacy->getMoreInfoButton(), nullptr);
    // Makes sure the tap falls within the fade. If the fade gets shorter, the wait above has to
    // follow, or the test no longer shows what it is for.
    ASSERT_LT(privacy->getMoreInfoButton()->getOpacity(), 255);
    tap(privacy->getMoreInfoButton());
    EXPECT_EQ(backend_->openedUrls().size(), 1u);
}

TEST_F(SplashAndPrivacyTest, MoreInfoOpensThePrivacyPageStoresTheAnswerAndStays) {
    AdStandIn ads;
    registerAdStandIn(ads);
    DataPrivacyScene* privacy = runPrivacy();
    tap(privacy->getMoreInfoButton());
    ASSERT_EQ(backend_->openedUrls().size(), 1u);
    const std::string url = backend_->openedUrls()[0];
    EXPECT_EQ(url, DataPrivacyScene::privacyPageUrl());
    const std::string scheme = "https://", path = "/privacy/zeltrix/";
    // The sizes are unsigned, so this must hold before the subtractions below; otherwise they
    // would wrap round.
    ASSERT_GT(url.size(), scheme.size() + path.size());
    EXPECT_EQ(url.substr(0, scheme.size()), scheme);
    EXPECT_EQ(url.substr(url.size() - path.size()), path);
    // What is left between scheme and path is checked only for its characters, so the host name is
    // free to change while the form of the address is not.
    const std::string host = url.substr(scheme.size(), url.size() - scheme.size() - path.size());
    EXPECT_EQ(host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-"),
              std::string::npos);
    EXPECT_TRUE(storedAnswered());
    // Asking for more information stores the flag but sends no consent either way.
    EXPECT_TRUE(ads.consents.empty());
    wait(1.0f);
    EXPECT_EQ(director_->getRunningScene(), privacy);
}

// A wide, short window (700 x 300 pixels) where most of the text lies below the view.
class PrivacyScrollingTest : public SplashAndPrivacyTest {
protected:
    // What one line of scrolling moves the text, in design units.
    static constexpr float kLine = 15.0f;

    // The design keeps the window's proportions, 480 by about 205.7 units, so both directions
    // scale alike.
    PrivacyScrollingTest() : SplashAndPrivacyTest({700, 300}, {480, 480.0f * 300.0f / 700.0f}) {}

    // The screen with its text at the top, the text's range of offsets and a page's scroll.
    void openPrivacy() {
        // These pointers belong to the running scene. A failed assertion in here returns from this
        // helper alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        privacy_ = runPrivacy();
        scroll_ = privacy_->getScrollView();
        ASSERT_NE(scroll_, nullptr);
        randomAds_ = privacy_->getRandomAdsButton();
        ASSERT_NE(randomAds_, nullptr);
        top_ = scroll_->minContainerOffset().y;
        end_ = scroll_->maxContainerOffset().y;
        // A page is a line shorter than the view, so the last line read stays in sight after a
        // page down.
        page_ = scroll_->getViewSize().height - kLine;
        ASSERT_FLOAT_EQ(offset(), top_) << "the top of the text first";
        // Leaves room for a line and a full page without reaching the end. The tests also expect a
        // second page down to stop at the end, so the text may not be longer than a line and two
        // pages.
        ASSERT_GT(end_ - top_, kLine + page_) << "the text must need more than a page of scrolling here";
    }
    float offset() const { return scroll_->getContentOffset().y; }
    engine::Node* focused() const { return privacy_->getFocus()->getFocusedNode(); }

    // This hides the base class's press() for touches within this fixture; tap() still uses that
    // one.
    void press(engine::KeyCode key) {
        backend_->injectKeyPressed(key);
        step();
        backend_->injectKeyReleased(key);
        step();
    }
    // Held for a while first: a held button scrolls once, as a held key does.
    void holdPad(engine::GamepadButton button) {
        backend_->injectGamepadButtonPressed(0, button);
        step(30);
        backend_->injectGamepadButtonReleased(0, button);
        step();
    }
    // Negative steps move towards the end of the text, positive ones back to its top.
    void turnWheel(engine::Vec2 at, float steps) {
        const engine::Vec2 w = director_->designToWindow(at);
        backend_->injectMouseWheel(w.x, w.y, steps);
        step();
    }

    DataPrivacyScene* privacy_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    engine::ControlButton* randomAds_ = nullptr;
    float top_ = 0.0f;
    float end_ = 0.0f;
    float page_ = 0.0f;
};

TEST_F(PrivacyScrollingTest, KeysAndWheelScrollTheTextAndTheFocusStaysOnTheButtons) {
    ASSERT_NO_FATAL_FAILURE(openPrivacy());
    // Each press goes on from the offset before it. With a range of 120 and a page of 78, the
    // distances from the top would be 0, 15, 93, 120 (171 is past the end), 42 and 27.
    const std::pair<engine::KeyCode, float> keys[] = {
        {engine::KeyCode::Up, top_},  // already at the top
        {engine::KeyCode::Down, top_ + kLine},
        {engine::KeyCode::PageDown, top_ + kLine + page_},
        {engine::KeyCode::PageDown, end_},
        {engine::KeyCode::PageUp, end_ - page_},
        {engine::KeyCode::Up, end_ - page_ - kLine},
    };
    for (const auto& [key, expected] : keys) {
        press(key);
        EXPECT_NEAR(offset(), expected, 1e-3f) << engine::usKeyName(key);
        EXPECT_EQ(focused(), randomAds_) << engine::usKeyName(key);
    }

    // The middle of the view in world units, so the wheel turns over the text.
    const engine::Vec2 overText = scroll_->convertToWorldSpace(
        {0.5f * scroll_->getViewSize().width, 0.5f * scroll_->getViewSize().height});
    turnWheel(overText, -1.0f);
    EXPECT_NEAR(offset(), end_ - page_ - kLine + engine::ScrollView::kWheelStep, 1e-3f);
    turnWheel(worldPosition(randomAds_), 5.0f);
    EXPECT_NEAR(offset(), end_ - page_ - kLine + engine::ScrollView::kWheelStep, 1e-3f)
        << "the wheel over the buttons leaves the text";
    // Five steps back would go past the top, so the offset stops there.
    turnWheel(overText, 5.0f);
    EXPECT_FLOAT_EQ(offset(), top_);

    press(engine::KeyCode::Left);
    EXPECT_EQ(focused(), privacy_->getMoreInfoButton()) << "arrows still move the focus";
    EXPECT_FLOAT_EQ(offset(), top_);
}

TEST_F(PrivacyScrollingTest, PadUpAndDownScrollByALineTheShouldersByAPageAndLeftRightMoveTheFocus) {
    // The pad is connected before the screen opens.
    backend_->injectGamepadAdded(0);
    ASSERT_NO_FATAL_FAILURE(openPrivacy());
    using engine::GamepadButton;
    // As with the keys, each press goes on from the last. The second DpadDown comes at the end of
    // the text and must leave both the offset and the focus alone.
    const std::pair<GamepadButton, float> buttons[] = {
        {GamepadButton::DpadUp, top_},  // already at the top
        {GamepadButton::DpadDown, top_ + kLine},
        {GamepadButton::RightShoulder, top_ + kLine + page_},
        {GamepadButton::RightShoulder, end_},
        {GamepadButton::DpadDown, end_},  // already at the end
        {GamepadButton::LeftShoulder, end_ - page_},
        {GamepadButton::DpadUp, end_ - page_ - kLine},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        holdPad(buttons[i].first);
        // The number of the press is reported because the same button comes up more than once.
        EXPECT_NEAR(offset(), buttons[i].second, 1e-3f) << "press " << i;
        EXPECT_EQ(focused(), randomAds_) << "press " << i;
    }

    // The text stands between top and end here, so a scroll in either direction would show.
    const float before = offset();
    holdPad(GamepadButton::DpadLeft);
    EXPECT_EQ(focused(), privacy_->getMoreInfoButton());
    holdPad(GamepadButton::DpadRight);
    EXPECT_EQ(focused(), randomAds_);
    EXPECT_FLOAT_EQ(offset(), before) << "left and right leave the text";
}

}  // namespace
}  // namespace zeltrix
