/*
 * Sends touches, keys, pad buttons and application events through the dispatcher and checks who
 * hears them, in what order and at which coordinates. Listeners append to a log that is compared
 * whole, so an extra or misplaced event fails a case as surely as a lost one. Calls on the
 * dispatcher act at once, while events injected into a headless backend wait for the next step or
 * tick. Cases that give the director a local backend take it away again before it goes out of
 * scope, as the director would otherwise be left with a dangling pointer.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Touch.h"

using namespace engine;

namespace {

// A listener on node that claims every touch inside the node's content and logs events.
TouchListener* logTouches(Node* node, const std::string& name, std::vector<std::string>* log) {
    auto* l = TouchListener::create();
    // The closures copy the name and the two pointers, so log must outlive the listener. A
    // listener that returns true here claims the touch and gets its later phases.
    l->onTouchBegan = [=](Touch* t, Event*) {
        // Converting first lets the test compare with the content size alone, wherever the node
        // stands; the edges count as inside.
        const Vec2 p = node->convertTouchToNodeSpace(t);
        const Size s = node->getContentSize();
        const bool inside = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
        log->push_back(name + (inside ? " claims" : " declines"));
        return inside;
    };
    l->onTouchMoved = [=](Touch* t, Event*) { log->push_back(name + " moved"); };
    l->onTouchEnded = [=](Touch*, Event*) { log->push_back(name + " ended"); };
    l->onTouchCancelled = [=](Touch*, Event*) { log->push_back(name + " cancelled"); };
    // Registering with a node ties the listener to it: the node's place in the drawing order
    // decides when it is asked, and removing the node removes the listener.
    Director::getInstance()->getEventDispatcher().addTouchListener(l, node);
    return l;
}

using Log = std::vector<std::string>;

// Gives the cases a running scene, which their listener nodes must be part of to receive events.
class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director_->runWithScene(Scene::create());
        scene_ = director_->getRunningScene();
    }
    EventDispatcher& dispatcher() { return director_->getEventDispatcher(); }
    Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(InputTest, TopmostNodeIsAskedFirstAndItsClaimGetsMovedAndEnded) {
    Log log;
    auto* back = LayerColor::create(Color4B(), 100, 100);
    auto* front = LayerColor::create(Color4B(), 50, 50);
    auto* behind = LayerColor::create(Color4B(), 100, 100);
    scene_->addChild(back, 0);
    scene_->addChild(front, 0);  // added later: drawn on top of back
    scene_->addChild(behind, -1);
    // Registered from the bottom up, the reverse of the order in which they are asked, so the
    // result cannot come from the order of registration.
    logTouches(behind, "behind", &log);
    logTouches(back, "back", &log);
    logTouches(front, "front", &log);
    // (75, 75) misses the 50 x 50 front node and hits the 100 x 100 one under it. The claim by
    // back ends the search, so behind, which also covers the point, logs nothing.
    dispatcher().touchBegan(1, 75, 75);  // outside front
    dispatcher().touchMoved(1, 76, 76);
    dispatcher().touchEnded(1, 76, 76);
    EXPECT_EQ(log, (Log{"front declines", "back claims", "back moved", "back ended"}));
    log.clear();
    dispatcher().touchBegan(2, 10, 10);
    dispatcher().touchCancelled(2, 10, 10);
    EXPECT_EQ(log, (Log{"front claims", "front cancelled"}));
}

TEST_F(InputTest, TouchLocationsTrackMovesAndUnclaimedTouchesAreForgotten) {
    Vec2 start, previous, now;
    auto* node = Node::create();
    scene_->addChild(node);
    auto* l = TouchListener::create();
    // Touch 1 is claimed and touch 2 is not, which makes the later move of touch 2 a test of what
    // gets through.
    l->onTouchBegan = [](Touch* t, Event*) { return t->getId() == 1; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher().addTouchListener(l, node);
    dispatcher().touchBegan(1, 1, 1);
    dispatcher().touchBegan(2, 5, 5);
    dispatcher().touchMoved(1, 2, 3);
    dispatcher().touchMoved(1, 4, 6);
    // Comes last on purpose: if it were delivered, it would overwrite the three values with those
    // of touch 2. As it is not, they still hold the start (1, 1), the point before (2, 3) and the
    // last point (4, 6).
    dispatcher().touchMoved(2, 9, 9);
    EXPECT_EQ(start, Vec2(1, 1));
    EXPECT_EQ(previous, Vec2(2, 3));
    EXPECT_EQ(now, Vec2(4, 6));
}

TEST_F(InputTest, ListenerNodeRemovedInsideItsCallbackIsSafeAndHearsNothingMore) {
    Log log;
    auto* a = LayerColor::create(Color4B(), 100, 100);
    auto* b = LayerColor::create(Color4B(), 100, 100);
    scene_->addChild(a);
    scene_->addChild(b);
    auto* l = TouchListener::create();
    // b was added last and lies on top, so it is asked first. It removes itself and a, and still
    // claims the touch.
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("b began");
        b->removeFromParent();
        a->removeFromParent();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log.push_back("b ended"); };
    dispatcher().addTouchListener(l, b);
    logTouches(a, "a", &log);
    dispatcher().touchBegan(1, 10, 10);
    // The end of the frame empties the autorelease pool, so the release below comes when the
    // claiming node no longer exists.
    step();  // frees both nodes
    dispatcher().touchEnded(1, 10, 10);
    EXPECT_EQ(log, (Log{"b began"}));
    // Both listeners went with their nodes, although neither was removed by name.
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(InputTest, TouchCallbackReplacingItselfFinishesAndItsSuccessorHearsTheNextPhase) {
    Log log;
    auto* node = LayerColor::create(Color4B(), 100, 100);
    scene_->addChild(node);
    auto* l = TouchListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Held by the closure only, longer than any small-string buffer: reading it after the
    // closure is gone is caught by AddressSanitizer.
    const std::string name(64, 'm');
    // The pointers to members let one loop set up both phases. The copy of phase in the closure
    // tells it which callback to replace.
    for (auto phase : {&TouchListener::onTouchMoved, &TouchListener::onTouchEnded}) {
        l->*phase = [l, phase, name, &log](Touch*, Event*) {
            // Overwrites the very function that is running, and the next line still reads the
            // captured name. The dispatcher therefore has to keep the running closure alive until
            // the call returns.
            l->*phase = [&log](Touch*, Event*) { log.push_back("successor"); };
            log.push_back(name.substr(0, 1));
        };
    }
    dispatcher().addTouchListener(l, node);
    dispatcher().touchBegan(1, 10, 10);
    dispatcher().touchMoved(1, 20, 20);
    dispatcher().touchMoved(1, 30, 30);
    dispatcher().touchEnded(1, 30, 30);
    dispatcher().touchBegan(2, 10, 10);
    dispatcher().touchEnded(2, 10, 10);
    // The first move runs the original and the second its successor. The end callback is replaced
    // on its own: the first touch's end logs "m", and the second touch, which never moves, ends on
    // the successor.
    EXPECT_EQ(log, (Log{"m", "successor", "m", "successor"}));
}

TEST_F(InputTest, KeyPadAndTouchBeganCallbacksReplacingThemselvesFinish) {
    Log log;
    auto* node = LayerColor::create(Color4B(), 100, 100);
    scene_->addChild(node);
    // Captured strings longer than any small-string buffer: reading one after its closure
    // is gone is caught by AddressSanitizer.
    const std::string name(64, 'm');
    auto* t = TouchListener::create();
    // Declining leaves touch 1 unclaimed, so the same id can begin anew in the second round.
    t->onTouchBegan = [t, name, &log](Touch*, Event*) {
        // The comma operator logs first and then yields false, the value a touch callback has to
        // return.
        t->onTouchBegan = [&log](Touch*, Event*) { return log.push_back("touch successor"), false; };
        log.push_back("touch " + name.substr(0, 1));
        return false;
    };
    dispatcher().addTouchListener(t, node);
    auto* k = KeyboardListener::create();
    k->onKeyPressed = [k, name, &log](KeyCode, Event*) {
        k->onKeyPressed = [&log](KeyCode, Event*) { log.push_back("key successor"); };
        log.push_back("key " + name.substr(0, 1));
    };
    dispatcher().addKeyboardListener(k, node);
    auto* g = GamepadListener::create();
    g->onButtonPressed = [g, name, &log](int, GamepadButton, Event*) {
        g->onButtonPressed = [&log](int, GamepadButton, Event*) { log.push_back("pad successor"); };
        log.push_back("pad " + name.substr(0, 1));
    };
    dispatcher().addGamepadListener(g, node);
    // Round one runs the three originals, each of which puts its successor in place; round two
    // runs the successors. Nothing is released in between, and the second press is still
    // delivered.
    for (int round = 0; round < 2; ++round) {
        dispatcher().touchBegan(1, 10, 10);
        dispatcher().keyPressed(KeyCode::Space);
        dispatcher().gamepadButtonPressed(0, GamepadButton::A);
    }
    EXPECT_EQ(log, (Log{"touch m", "key m", "pad m", "touch successor", "key successor", "pad successor"}));
}

TEST_F(InputTest, KeysReachRunningListenersAndFocusLossReleasesHeldKeys) {
    // Declared before the listeners' log, and on the stack: the director holds a plain pointer to
    // it until the reset at the end.
    HeadlessBackend backend({480, 320}, "/tmp");
    director_->setBackend(&backend);
    std::vector<std::string> log;
    auto* k = KeyboardListener::create();
    k->onKeyPressed = [&](KeyCode key, Event*) { log.push_back("down " + std::to_string(int(key))); };
    k->onKeyReleased = [&](KeyCode key, Event*) { log.push_back("up " + std::to_string(int(key))); };
    auto* node = Node::create();
    scene_->addChild(node);
    dispatcher().addKeyboardListener(k, node);
    auto* g = GamepadListener::create();
    g->onButtonPressed = [&](int pad, GamepadButton, Event*) { log.push_back("pad " + std::to_string(pad)); };
    dispatcher().addGamepadListener(g, node);
    backend.injectKeyPressed(KeyCode::Escape);
    backend.injectGamepadButtonPressed(2, GamepadButton::A);
    // Escape is still held, so losing the focus makes up its release and the log ends with "up 1".
    // The held pad button adds no line, since this listener sets no release callback.
    backend.injectFocusLost();
    // The three injected events are delivered here, in the order they were injected.
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "pad 2", "up 1"}));
    director_->setBackend(nullptr);
}

TEST_F(InputTest, UnpluggingAPadOrLosingFocusReleasesThePadButtonsStillHeld) {
    HeadlessBackend backend({480, 320}, "/tmp");
    director_->setBackend(&backend);
    Log log;
    // Builds a label such as "1:" followed by the button's number, so that the pad and the button
    // are compared together.
    auto name = [](int pad, GamepadButton button) {
        return std::to_string(pad) + ":" + std::to_string(int(button));
    };
    auto* g = GamepadListener::create();
    g->onButtonPressed = [&](int pad, GamepadButton b, Event*) { log.push_back("down " + name(pad, b)); };
    g->onButtonReleased = [&](int pad, GamepadButton b, Event*) { log.push_back("up " + name(pad, b)); };
    g->onDisconnected = [&](int pad) { log.push_back("gone " + std::to_string(pad)); };
    auto* node = Node::create();
    scene_->addChild(node);
    dispatcher().addGamepadListener(g, node);

    const auto a = GamepadButton::A, shoulder = GamepadButton::LeftShoulder, b = GamepadButton::B;
    backend.injectGamepadButtonPressed(1, a);
    backend.injectGamepadButtonPressed(1, shoulder);
    backend.injectGamepadButtonPressed(2, b);
    // Leaves pad 1 holding the shoulder button alone and pad 2 holding B, the state the following
    // checks start from.
    backend.injectGamepadButtonReleased(1, a);
    step();
    // Drops the lines of the presses above, so the next comparison shows what the removal alone
    // causes.
    log.clear();
    // Only what pad 1 still holds is released, before its removal; pad 2 keeps its button.
    backend.injectGamepadRemoved(1);
    step();
    // The order matters to a listener: it hears the button go up while it still knows the pad, and
    // then that the pad is gone.
    EXPECT_EQ(log, (Log{"up " + name(1, shoulder), "gone 1"}));
    log.clear();
    backend.injectFocusLost();
    // The first loss already released B, so the second finds nothing held and must not report it
    // again.
    backend.injectFocusLost();
    step();
    EXPECT_EQ(log, (Log{"up " + name(2, b)}));
    // A pad plugged in again starts with nothing held.
    log.clear();
    // The first removal released the shoulder button and forgot it, so this one reports the pad
    // and no button.
    backend.injectGamepadRemoved(1);
    step();
    EXPECT_EQ(log, (Log{"gone 1"}));
    director_->setBackend(nullptr);
}

// One window size with a design point and the pixel it should land on. Design y grows upward and
// window y downward, so the design's (0, 0) is at the bottom of the picture.
struct Letterbox {
    Size window;
    Vec2 design;
    Vec2 pixel;
};

class LetterboxMapping : public EngineTest, public ::testing::WithParamInterface<Letterbox> {};

// The picture keeps its shape at the smaller of the two ratios and is centred. For 1280 x 640
// these are 2.67 and 2, so it is 960 wide with bars of (1280 - 960) / 2 = 160. For 960 x 1000 the
// scale is again 2, the height 640 and the bars 180, which puts the design's top edge at pixel y =
// 180.
TEST_P(LetterboxMapping, MapsDesignPointsToWindowPixelsAndBack) {
    HeadlessBackend backend(GetParam().window, "/tmp");
    director_->setBackend(&backend);
    const Vec2 px = director_->designToWindow(GetParam().design);
    EXPECT_NEAR(px.x, GetParam().pixel.x, 1e-3f);
    EXPECT_NEAR(px.y, GetParam().pixel.y, 1e-3f);
    // Starts from the computed pixel, so this checks that the two mappings undo each other.
    const Vec2 back = director_->windowToDesign(px);
    EXPECT_NEAR(back.x, GetParam().design.x, 1e-3f);
    EXPECT_NEAR(back.y, GetParam().design.y, 1e-3f);
    director_->setBackend(nullptr);
}

// Design 480 × 320 (3:2).
INSTANTIATE_TEST_SUITE_P(
    ShowAll, LetterboxMapping,
    ::testing::Values(Letterbox{{960, 640}, {0, 0}, {0, 640}},  // exact fit, y flipped
                      Letterbox{{960, 640}, {480, 320}, {960, 0}},
                      Letterbox{{1280, 640}, {0, 0}, {160, 640}},      // wider: bars left and right
                      Letterbox{{960, 1000}, {240, 160}, {480, 500}},  // taller: bars top and bottom
                      Letterbox{{960, 1000}, {0, 320}, {0, 180}}));

TEST_F(InputTest, BackendTouchesArriveInDesignPoints) {
    HeadlessBackend backend({1280, 640}, "/tmp");
    director_->setBackend(&backend);
    Vec2 seen;
    auto* node = Node::create();
    scene_->addChild(node);
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = t->getLocation();
        return true;
    };
    dispatcher().addTouchListener(l, node);
    // 160 is the left bar, and the 20 pixels after it make 10 points at scale 2. 40 pixels above
    // the bottom of the window make 20 points, so the listener sees (10, 20).
    backend.injectTouchBegan(7, 160 + 20, 640 - 40);
    step();
    EXPECT_NEAR(seen.x, 10, 1e-3f);
    EXPECT_NEAR(seen.y, 20, 1e-3f);
    director_->setBackend(nullptr);
}

TEST(HeadlessBackendTest, TextureSizeComesFromThePngHeaderAndBadFilesAreInvalid) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zeltrix-core-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   1,   2,    0,    0,    0,    48, 8, 6, 0,  0,   0};
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before it is loaded.
    std::ofstream(dir / "a.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(dir / "bad.png") << "not a png at all, but long enough";
    HeadlessBackend backend({480, 320}, dir.string());
    const TextureInfo t = backend.loadTexture((dir / "a.png").string());
    EXPECT_TRUE(t.valid());
    EXPECT_EQ(t.pixelWidth, 258);
    EXPECT_EQ(t.pixelHeight, 48);
    EXPECT_FALSE(backend.loadTexture((dir / "bad.png").string()).valid());
    EXPECT_FALSE(backend.loadTexture((dir / "missing.png").string()).valid());
    // Two lines are as wide as the longer one and higher than one: the text is compared with "ab"
    // for width and with "cdef" for height.
    const TextureInfo text = backend.createTextTexture({"f.ttf", 20, "ab\ncdef"});
    EXPECT_GT(text.pixelWidth, backend.createTextTexture({"f.ttf", 20, "ab"}).pixelWidth);
    EXPECT_GT(text.pixelHeight, backend.createTextTexture({"f.ttf", 20, "cdef"}).pixelHeight);
    // The folder was passed without a slash at its end, so the backend adds it and callers can
    // append a file name directly.
    EXPECT_EQ(backend.preferencesDirectory().back(), '/');
    std::filesystem::remove_all(dir);
}

namespace {
// Counts the calls of each lifecycle hook. Launching also starts a scene, so that the director has
// something to run.
struct CountingDelegate : ApplicationDelegate {
    int launched = 0, background = 0, foreground = 0;
    bool applicationDidFinishLaunching() override {
        ++launched;
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
};
}  // namespace

TEST_F(EngineTest, ApplicationLaunchesOnceRoutesLifecycleAndStopsOnQuit) {
    HeadlessBackend backend({480, 320}, "/tmp");
    CountingDelegate delegate;
    Application app(delegate, backend);
    EXPECT_TRUE(app.launch());
    // A second launch also reports success but leaves the delegate alone, so its count stays at 1.
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(delegate.launched, 1);
    backend.injectEnteredBackground();
    backend.injectEnteredForeground();
    // 0.02 s is longer than a sixtieth. The tick below first delivers both injected lifecycle
    // events, then presents a single frame.
    backend.advanceClock(0.02);
    EXPECT_TRUE(app.tick());
    EXPECT_EQ(delegate.background, 1);
    EXPECT_EQ(delegate.foreground, 1);
    EXPECT_EQ(backend.framesPresented(), 1u);
    backend.injectQuit();
    backend.advanceClock(0.02);
    // A false result is how the loop that calls tick learns that it should stop.
    EXPECT_FALSE(app.tick());
}
