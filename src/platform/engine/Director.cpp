/*
 * Runs the main loop, steps and draws the running scene, and swaps scenes on a stack. mainLoop()
 * waits until the pacer says a frame is due and hands the elapsed time to stepFrame(), which ends
 * in drawFrame(). The public scene calls only fill pending_ through request(); applyChanges()
 * empties it, at once or, when inFrame_ is set, after the steps of the current frame. A cross-fade
 * lives in fadingOut_ from pushOverRunningScene() until finishTransition(), which the next scene
 * change also forces.
 */
#include "platform/engine/Director.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ActionManager.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/InputRouter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) {
        g_director = new Director;
    }
    return g_director;
}

Director* Director::instanceIfExists() {
    return g_director;
}

void Director::resetInstance() {
    if (!g_director) {
        return;
    }
    // g_director stays set while the destructor runs, so exit callbacks that ask for the instance
    // get this director and not a new one.
    delete g_director;
    g_director = nullptr;
}

// notedInput_ wraps *input_, so input_ has to be declared before it in the class: members are
// built in declaration order, whatever the order of this list.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<Renderer>()),
      input_(std::make_unique<InputRouter>(*this)),
      notedInput_(*input_) {}

Director::~Director() {
    // Scenes go while the services their nodes unregister from still exist.
    setOverlay(nullptr);
    pending_.clear();
    if (fadingOut_) {
        fadingOut_.reset();
    }
    while (!stack_.empty()) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        if (top->isRunning()) {
            top->onExitTransitionDidStart();
            top->onExit();
        }
        top->cleanup();
    }
    AutoreleasePool::shared().drain();
}

void Director::setBackend(Backend* backend) {
    backend_ = backend;
    // -1 marks that there is no previous frame, so a time read from the old backend's clock is not
    // subtracted from the new one's.
    lastFrameTime_ = -1.0;
    pacer_.setDisplayRefresh(backend ? backend->vsyncRefreshSeconds() : 0.0);
}

void Director::setAnimationInterval(float seconds) {
    animationInterval_ = seconds;
    pacer_.setInterval(seconds);
}

BackendEventSink& Director::getEventSink() {
    return *input_;
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width > 0.0f && height > 0.0f) {
        designSize_ = {width, height};
    }
}

Size Director::getFrameSize() const {
    if (backend_) {
        const Size s = backend_->windowPixelSize();
        // A window that reports no area counts as the design size, which keeps windowScale() above
        // zero for the division in windowToDesign().
        if (s.width > 0.0f && s.height > 0.0f) {
            return s;
        }
    }
    return designSize_;
}

float Director::windowScale() const {
    const Size frame = getFrameSize();
    // The smaller ratio wins so that the whole design area fits: a 960x720 window over a 480x320
    // design gives min(2, 2.25) = 2.
    return std::min(frame.width / designSize_.width, frame.height / designSize_.height);
}

Vec2 Director::designToWindow(Vec2 p) const {
    const Size frame = getFrameSize();
    const float s = windowScale();
    // The bars take half of what is left over. With a 960x720 window over a 480x320 design, oy =
    // (720 - 640) / 2 = 40, so design (0, 0) lands at (0, 680) and (0, 320) at (0, 40).
    const float ox = (frame.width - designSize_.width * s) * 0.5f;
    const float oy = (frame.height - designSize_.height * s) * 0.5f;
    return {ox + p.x * s, oy + (designSize_.height - p.y) * s};
}

Transform Director::designToWindowTransform() const {
    const Size frame = getFrameSize();
    const float s = windowScale();
    const float ox = (frame.width - designSize_.width * s) * 0.5f;
    const float oy = (frame.height - designSize_.height * s) * 0.5f;
    // Multiplies out to the formula of designToWindow(): y' = oy + height * s - y * s. Change the
    // two together, or drawing and point conversion drift apart.
    Transform t;
    t.a = s;
    t.d = -s;
    t.tx = ox;
    t.ty = oy + designSize_.height * s;
    return t;
}

Vec2 Director::windowToDesign(Vec2 w) const {
    const Size frame = getFrameSize();
    const float s = windowScale();
    const float ox = (frame.width - designSize_.width * s) * 0.5f;
    const float oy = (frame.height - designSize_.height * s) * 0.5f;
    return {(w.x - ox) / s, designSize_.height - (w.y - oy) / s};
}

void Director::runWithScene(Scene* scene) {
    if (scene) {
        request({SceneChange::Kind::Run, scene});
    }
}
void Director::replaceScene(Scene* scene) {
    if (scene) {
        request({SceneChange::Kind::Replace, scene});
    }
}
void Director::pushScene(Scene* scene) {
    pushScene(scene, 0.0f);
}
void Director::pushScene(Scene* scene, float crossFadeSeconds) {
    if (scene) {
        request({SceneChange::Kind::Push, scene, std::max(0.0f, crossFadeSeconds)});
    }
}
void Director::popScene() {
    request({SceneChange::Kind::Pop, nullptr});
}
void Director::popToRootScene() {
    request({SceneChange::Kind::PopToRoot, nullptr});
}

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::request(SceneChange change) {
    pending_.push_back(std::move(change));
    if (!inFrame_) {
        applyChanges();
    }
}

void Director::applyChanges() {
    // A scene callback may ask for another change while one is being applied. The inner call
    // returns here and the outer loop picks the request up, so one change is finished before the
    // next starts.
    if (applying_) {
        return;
    }
    applying_ = true;
    while (!pending_.empty()) {
        SceneChange change = std::move(pending_.front());
        pending_.pop_front();
        apply(change);
        ++sceneChanges_;
    }
    applying_ = false;
}

namespace {
void leave(Scene* scene) {
    if (!scene->isRunning()) {
        return;
    }
    scene->onExitTransitionDidStart();
    scene->onExit();
}
void enter(Scene* scene, bool finishNow) {
    scene->onEnter();
    if (finishNow) {
        scene->onEnterTransitionDidFinish();
    }
}
}  // namespace

void Director::apply(const SceneChange& change) {
    // A fade still running is cut short first, so its scene gets onEnterTransitionDidFinish()
    // before it can be told to leave, and touches are enabled again.
    finishTransition();
    using Kind = SceneChange::Kind;
    switch (change.kind) {
        case Kind::Run:
        case Kind::Replace:
            replaceRunningScene(change.scene);
            break;
        case Kind::Push:
            pushOverRunningScene(change.scene, change.fade);
            break;
        case Kind::Pop:
            popRunningScene();
            break;
        case Kind::PopToRoot:
            popToRoot();
            break;
    }
}

void Director::removeRunningScene() {
    // Needs a non-empty stack. The reference keeps the scene alive through its callbacks, by which
    // time getRunningScene() already returns the scene below or null.
    RefPtr<Scene> old = stack_.back();
    stack_.pop_back();
    leave(old);
    old->cleanup();
}

void Director::replaceRunningScene(const RefPtr<Scene>& scene) {
    if (!stack_.empty()) {
        removeRunningScene();
    }
    stack_.push_back(scene);
    enter(scene, true);
}

void Director::pushOverRunningScene(const RefPtr<Scene>& scene, float fadeSeconds) {
    const bool fade = fadeSeconds > 0.0f && !stack_.empty();
    if (!stack_.empty()) {
        // Left but not cleaned up, because a later pop enters it again.
        leave(stack_.back());
    }
    if (fade) {
        // Must be read before the push below, while back() is still the covered scene.
        fadingOut_ = stack_.back();
        fadeDuration_ = fadeSeconds;
        fadeElapsed_ = 0.0f;
        dispatcher_->setTouchEnabled(false);
    }
    stack_.push_back(scene);
    enter(scene, !fade);
}

void Director::popRunningScene() {
    if (stack_.empty()) {
        return;
    }
    removeRunningScene();
    if (stack_.empty()) {
        end();
    } else {
        enter(stack_.back(), true);
    }
}

void Director::popToRoot() {
    if (stack_.size() <= 1) {
        return;
    }
    removeRunningScene();
    // The scenes between were left when they were covered.
    while (stack_.size() > 1) {
        RefPtr<Scene> covered = stack_.back();
        stack_.pop_back();
        covered->cleanup();
    }
    enter(stack_.back(), true);
}

void Director::finishTransition() {
    if (!fadingOut_) {
        return;
    }
    fadingOut_.reset();
    dispatcher_->setTouchEnabled(true);
    if (Scene* top = getRunningScene()) {
        top->onEnterTransitionDidFinish();
    }
}

void Director::advanceTransition(float dt) {
    if (!fadingOut_) {
        return;
    }
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
        finishTransition();
    }
}

void Director::startAnimation() {
    animating_ = true;
    // The time spent stopped is not handed to the next frame.
    lastFrameTime_ = -1.0;
    pacer_.restart();
}

void Director::performInMainThread(std::function<void()> function) {
    if (!function) {
        return;
    }
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(function));
}

void Director::setLifecycleHandlers(std::function<void()> enteredBackground,
                                    std::function<void()> enteredForeground) {
    onBackground_ = std::move(enteredBackground);
    onForeground_ = std::move(enteredForeground);
}

void Director::runQueue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    // Run without the lock, so a queued function can itself call performInMainThread(); what it
    // adds waits for the next runQueue().
    for (auto& f : batch) {
        f();
    }
}

void Director::pollInput() {
    if (backend_) {
        // The events pass through notedInput_ on their way to input_, which lets stepFrame() see
        // that input arrived and count it as activity.
        backend_->pollEvents(notedInput_);
    }
}

void Director::stepFrame(float elapsedSeconds) {
    // A callback may step a frame from within a frame. The inner one leaves scene changes and the
    // pool drain to the outer one, which may still be using those scenes and objects.
    const bool nested = inFrame_;
    inFrame_ = true;
    runQueue();
    pollInput();
    if (!paused_) {
        float remaining = std::max(0.0f, elapsedSeconds);
        // 0.02 s runs as 1/60 s and about 0.0033 s; 0.1 s runs as four full steps and drops the
        // last 0.033 s. A fade advances by the same steps, so it also halts while paused.
        for (int i = 0; i < kMaxStepsPerFrame && remaining > 0.0f; ++i) {
            // Within a tolerance a remainder counts as a full step, so 1/30 s gives two.
            const float step = remaining <= kMaxStep * 1.0001f ? remaining : kMaxStep;
            remaining -= step;
            scheduler_->update(step);
            actionManager_->update(step);
            advanceTransition(step);
        }
    }
    if (!nested) {
        inFrame_ = false;
        applyChanges();
    }
    const Scene* top = getRunningScene();
    const bool activity = notedInput_.takeNoted() || sceneChanges_ != sceneChangesDrawn_ || fadingOut_;
    sceneChangesDrawn_ = sceneChanges_;
    presented_ = redraw_.shouldDraw(std::max(0.0f, elapsedSeconds),
                                    top ? top->getAmbientFrameInterval() : 0.0f, activity);
    if (presented_) {
        drawFrame();
        ++framesDrawn_;
        TextureCache::getInstance()->frameDrawn();
    }
    ++frames_;
    if (!nested) {
        AutoreleasePool::shared().drain();
    }
}

void Director::drawFrame() {
    Renderer& r = *renderer_;
    r.beginFrame(designToWindowTransform());
    if (Scene* top = getRunningScene()) {
        top->visit(r, Transform::identity());
    }
    if (fadingOut_) {
        // The covered scene lies over the new one and fades out.
        r.setFadeFactor(1.0f - std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f));
        fadingOut_->visit(r, Transform::identity());
        r.setFadeFactor(1.0f);
    }
    if (overlay_) {
        overlay_->visit(r, Transform::identity());
    }
    r.endFrame(backend_, clearColor_);
}

void Director::setOverlay(Node* overlay) {
    // Holds the new node before the old one is let go, as both may be the same node; that one then
    // exits, is cleaned up and enters again.
    RefPtr<Node> keep(overlay);
    if (overlay_) {
        overlay_->onExit();
        overlay_->cleanup();
    }
    overlay_ = keep;
    if (overlay_) {
        overlay_->onEnter();
    }
}

double Director::timeUntilNextFrame() const {
    return backend_ ? pacer_.timeUntilDue(backend_->now()) : 0.0;
}

bool Director::mainLoop() {
    if (!backend_) {
        return false;
    }
    if (!animating_) {
        runQueue();
        pollInput();
        return false;
    }
    const double now = backend_->now();
    if (pacer_.timeUntilDue(now) > 1e-9) {
        return false;
    }
    pacer_.frameStarted(now, presented_);
    if (lastFrameTime_ < 0.0) {
        // The first frame counts as one interval long. With an interval of 0 its elapsed time is 0
        // and no steps run.
        lastFrameTime_ = now - animationInterval_;
    }
    const double elapsed = now - lastFrameTime_;
    lastFrameTime_ = now;
    stepFrame(static_cast<float>(elapsed));
    return true;
}

}  // namespace engine
