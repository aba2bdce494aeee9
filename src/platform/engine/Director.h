#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/NotingEventSink.h"
#include "platform/engine/RedrawPolicy.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class InputRouter;
class Renderer;
class Scheduler;

// The process-wide director: scene stack, frame loop, design resolution and the services
// every node reaches (scheduler, actions, input, renderer).
//
// Frames: stepFrame(elapsed) runs, in order, the functions queued by performInMainThread,
// the backend's input events, the per-frame steps (scheduler, then actions) in steps of at
// most 1/60 s — a longer frame is split, at most four steps, the rest of the time dropped —
// the scene changes requested meanwhile, drawing (which a calm scene may skip, see
// RedrawPolicy), and the autorelease pool drain. While
// paused the steps are skipped but frames are still drawn; while the animation is stopped
// mainLoop only runs the queue and input.
//
// Scene stack: changes requested inside a frame are queued and applied after the frame's
// steps, in order; outside a frame they apply at once. A pushed scene enters at once; the
// covered one exits (it is neither stepped nor touched until it is on top again). With a
// cross-fade the covered scene keeps being drawn over the new one, fading out, and new
// touches are ignored until the fade ends; the new scene's onEnterTransitionDidFinish comes
// at the end of the fade. Popping exits the top scene and re-enters the one below.
//
// Design resolution: show-all, the design area scaled uniformly into the window and
// centred (letterboxed). Window pixels have y down, design points y up. Without a backend
// the window is the design size.
class Director {
public:
    static constexpr float kMaxStep = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 4;

    static Director* getInstance();
    // Tears the director down (scenes, pending changes, the pool drained) so the next
    // getInstance() starts fresh. For tests.
    static void resetInstance();
    // The director if one exists; never makes one.
    static Director* instanceIfExists();

    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend_; }

    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::zero(); }
    // The window in pixels (the design size without a backend).
    Size getFrameSize() const;
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    float getContentScaleFactor() const { return contentScale_; }
    Vec2 designToWindow(Vec2 p) const;
    Vec2 windowToDesign(Vec2 windowPixel) const;
    // designToWindow as an affine transform (y flipped), read once per frame.
    Transform designToWindowTransform() const;
    // Window pixels per design unit.
    float windowScale() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void pushScene(Scene* scene, float crossFadeSeconds);
    // Popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    // A push or pop asked for and not yet applied (they apply between frames).
    bool hasPendingSceneChange() const { return !pending_.empty(); }
    Scene* getRunningScene() const;
    // A node drawn over every scene (and over cross-fades), running from now on whatever
    // scene runs; nullptr takes it away. Held by the director.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }
    std::size_t sceneStackSize() const { return stack_.size(); }
    bool isInTransition() const { return static_cast<bool>(fadingOut_); }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }
    Renderer& getRenderer() { return *renderer_; }
    // Turns the backend's window-pixel input into design-point input.
    BackendEventSink& getEventSink();

    // The frame interval of our own wait; 0: uncapped. A backend whose presents wait for the
    // display's refresh paces frames instead (see FramePacer).
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    void setClearColor(Color4B color) { clearColor_ = color; }

    // Safe from any thread; runs at the start of the next frame on the main thread.
    void performInMainThread(std::function<void()> function);

    // One frame of elapsedSeconds (see above).
    void stepFrame(float elapsedSeconds);
    // Reads the backend's clock: when the pacer says a frame is due, steps one frame with the
    // real elapsed time since the last one and returns true. While the
    // animation is stopped only the queue and input run. Without a backend does nothing.
    bool mainLoop();
    // Seconds until the next frame is due (0 when due now).
    double timeUntilNextFrame() const;
    std::uint64_t frameCount() const { return frames_; }
    // Frames drawn and presented: fewer than frameCount while a calm scene draws its ambient
    // animation at a lower rate.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // Called for the backend's background and foreground events (the application sets them).
    void setLifecycleHandlers(std::function<void()> enteredBackground,
                              std::function<void()> enteredForeground);

private:
    friend class InputRouter;
    Director();
    ~Director();

    struct SceneChange {
        enum class Kind { Run, Replace, Push, Pop, PopToRoot } kind;
        RefPtr<Scene> scene;
        float fade = 0.0f;
    };
    void request(SceneChange change);
    void applyChanges();
    void apply(const SceneChange& change);
    // The running scene off the stack: it leaves the stage and drops its actions and steps.
    void removeRunningScene();
    void replaceRunningScene(const RefPtr<Scene>& scene);
    void pushOverRunningScene(const RefPtr<Scene>& scene, float fadeSeconds);
    // The last scene popped ends the run.
    void popRunningScene();
    void popToRoot();
    void finishTransition();
    void advanceTransition(float dt);
    void runQueue();
    void pollInput();
    void drawFrame();

    Backend* backend_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputRouter> input_;
    NotingEventSink notedInput_;
    RedrawPolicy redraw_;
    std::uint64_t sceneChanges_ = 0;
    std::uint64_t sceneChangesDrawn_ = 0;

    Size designSize_{480.0f, 320.0f};
    float contentScale_ = 1.0f;
    std::vector<RefPtr<Scene>> stack_;
    std::deque<SceneChange> pending_;
    bool inFrame_ = false;
    bool applying_ = false;
    RefPtr<Scene> fadingOut_;
    RefPtr<Node> overlay_;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;

    float animationInterval_ = 1.0f / 60.0f;
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    double lastFrameTime_ = -1.0;
    FramePacer pacer_;
    bool presented_ = true;
    std::uint64_t frames_ = 0;
    std::uint64_t framesDrawn_ = 0;
    Color4B clearColor_{0, 0, 0, 255};

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;

    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
};

}  // namespace engine
