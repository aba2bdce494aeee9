#include <gtest/gtest.h>

#include "menus/BrondelSplash.h"
#include "menus/DataPrivacyScene.h"
#include "menus/MenusTestSupport.h"
#include "menus/StoredSettings.h"
#include "menus/TitleSceneMobile.h"

namespace zeltrix {
namespace {

class SplashAndPrivacyTest : public testing::MenusTest {
protected:
    BrondelSplash* runSplash() {
        engine::Scene* scene = BrondelSplash::scene();
        director_->runWithScene(scene);
        step();
        return dynamic_cast<BrondelSplash*>(scene->getChildren().at(0));
    }
    DataPrivacyScene* runPrivacy() {
        DataPrivacyScene* privacy = DataPrivacyScene::create();
        director_->runWithScene(privacy);
        wait(1.5f);
        return privacy;
    }
    bool storedAnswered() const {
        return engine::UserDefault(dataDir_).getBoolForKey(settings::kDataPrivacyScreenShown, false);
    }
};

TEST_F(SplashAndPrivacyTest, SplashFadesInAndOutThenLeadsToThePrivacyQuestionAtFourSeconds) {
    BrondelSplash* splash = runSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getLogo()->getOpacity(), 0);
    EXPECT_EQ(splash->getRing()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(splash->getRing()->getRotation(), -90.0f);
    wait(1.6f);
    EXPECT_EQ(splash->getLogo()->getOpacity(), 255);
    EXPECT_EQ(splash->getRing()->getOpacity(), 255);
    EXPECT_NEAR(splash->getRing()->getRotation(), 0.0f, 0.01f);
    EXPECT_NEAR(splash->getRing()->getScale(), 1.0f, 0.001f);
    wait(1.5f);
    EXPECT_EQ(splash->getLogo()->getOpacity(), 0);
    EXPECT_NEAR(splash->getRing()->getScale(), 1.5f, 0.001f);
    EXPECT_EQ(dynamic_cast<DataPrivacyScene*>(director_->getRunningScene()), nullptr);
    wait(1.0f);
    EXPECT_NE(dynamic_cast<DataPrivacyScene*>(director_->getRunningScene()), nullptr);
}

TEST_F(SplashAndPrivacyTest, OnceAnsweredTheSplashLeadsToTheTitleWithItsLogoAtTheCentre) {
    engine::UserDefault::getInstance()->setBoolForKey(settings::kDataPrivacyScreenShown, true);
    runSplash();
    wait(4.0f);
    auto* title = dynamic_cast<TitleSceneMobile*>(director_->getRunningScene());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isLogoAtCentre());
}

TEST_F(SplashAndPrivacyTest, PrivacyTextIsExactAndScrolledToItsTop) {
    DataPrivacyScene* privacy = runPrivacy();
    engine::LabelTTF* text = privacy->getTextLabel();
    ASSERT_NE(text, nullptr);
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
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, viewHeight - text->getContentSize().height);
    EXPECT_FLOAT_EQ(privacy->getLogoContainer()->getPosition().y, 256.0f);
    for (engine::ControlButton* b :
         {privacy->getPersonalizedAdsButton(), privacy->getMoreInfoButton(), privacy->getRandomAdsButton()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getOpacity(), 255);
    }
    EXPECT_FLOAT_EQ(privacy->getPersonalizedAdsButton()->getPosition().x, 96.0f);
    EXPECT_FLOAT_EQ(privacy->getRandomAdsButton()->getPosition().x, 384.0f);
}

TEST_F(SplashAndPrivacyTest, ConsentButtonsSendTheAnswerStoreItAndLeaveForTheTitle) {
    for (bool personalised : {true, false}) {
        SCOPED_TRACE(personalised);
        AdStandIn ads;
        registerAdStandIn(ads);
        engine::UserDefault::getInstance()->setBoolForKey(settings::kDataPrivacyScreenShown, false);
        DataPrivacyScene* privacy = runPrivacy();
        playedEffects();
        tap(personalised ? privacy->getPersonalizedAdsButton() : privacy->getRandomAdsButton());
        EXPECT_EQ(ads.consents, std::vector<bool>{personalised});
        EXPECT_TRUE(storedAnswered()) << "stored at once";
        EXPECT_EQ(playedEffects(), (std::vector<std::string>{"round_pop_click1.wav"}));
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
    ASSERT_GT(url.size(), scheme.size() + path.size());
    EXPECT_EQ(url.substr(0, scheme.size()), scheme);
    EXPECT_EQ(url.substr(url.size() - path.size()), path);
    const std::string host = url.substr(scheme.size(), url.size() - scheme.size() - path.size());
    EXPECT_EQ(host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-"),
              std::string::npos);
    EXPECT_TRUE(storedAnswered());
    EXPECT_TRUE(ads.consents.empty());
    wait(1.0f);
    EXPECT_EQ(director_->getRunningScene(), privacy);
}

}  // namespace
}  // namespace zeltrix
