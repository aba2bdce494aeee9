#include <SDL.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "menus/AppDelegate.h"
#include "menus/BrondelSplash.h"
#include "menus/DataPrivacyScene.h"
#include "menus/GameOptionsScene.h"
#include "menus/TitleSceneMobile.h"
#include "platform/engine/Application.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelBMFont.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/UserDefault.h"
#include "platform/sdl/HeldFrameBackend.h"
#include "platform/sdl/SdlTestSupport.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/CurveGameScene.h"

namespace engine::test {
namespace {

using namespace zeltrix;

// A window started at one size and, when the second differs, resized to it before the
// scenes are shown. Filling large windows is what SDL's software renderer spends its time
// on (a 4K start drawing every frame took minutes on a busy machine), so most cases have
// their frames held back and only the audited one drawn; the common desktop sizes draw
// every frame, as the game does.
struct WindowCase {
    int startWidth;
    int startHeight;
    int width;
    int height;
    bool drawsEveryFrame = false;
};

std::string nameOf(const WindowCase& c) {
    std::string name = std::to_string(c.startWidth) + "x" + std::to_string(c.startHeight);
    if (c.width != c.startWidth || c.height != c.startHeight) {
        name += "_resized_" + std::to_string(c.width) + "x" + std::to_string(c.height);
    }
    return name;
}

struct SceneCase {
    const char* name;
    std::function<Scene*()> make;
    // No two texts outside scroll views overlap.
    bool textsApart = true;
};

const SceneCase kScenes[] = {
    {"splash", [] { return BrondelSplash::scene(); }},
    {"consent", [] { return static_cast<Scene*>(DataPrivacyScene::create()); }},
    {"title", [] { return static_cast<Scene*>(TitleSceneMobile::create(false)); }},
    {"options",
     [] {
         return static_cast<Scene*>(GameOptionsScene::create(PLAYER_TYPE_HUMAN, PLAYER_TYPE_EASY_CPU,
                                                             PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE));
     }},
    {"match",
     [] {
         return static_cast<Scene*>(CurveGameScene::create(
             PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN, 10, 5, 5, {}));
     }},
    {"leave dialog", [] { return static_cast<Scene*>(BackToMainMenuScene::create()); }},
};

// The node's content box in window pixels.
Rect windowBox(const Node& node, const Director& director) {
    const Size box = node.getContentSize();
    float minX = 1e9f;
    float minY = 1e9f;
    float maxX = -1e9f;
    float maxY = -1e9f;
    for (const Vec2 corner :
         {Vec2(0, 0), Vec2(box.width, 0), Vec2(0, box.height), Vec2(box.width, box.height)}) {
        const Vec2 p = director.designToWindow(node.convertToWorldSpace(corner));
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1.0f;  // rounding of the letterbox
    return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
           inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Walks the shown labels of a scene after a frame and names every one that was not drawn,
// lies (partly) outside the window or overlaps another; text in a scroll view must lie in
// its view, which must lie in the window.
class LabelAudit {
public:
    LabelAudit(Director& director, std::string where, bool textsApart)
        : director_(director), where_(std::move(where)), textsApart_(textsApart) {
        const Size frame = director.getFrameSize();
        window_ = Rect(0, 0, frame.width, frame.height);
        for (const Renderer::Command& c : director.getRenderer().commands()) {
            drawn_.push_back(c.texture);
        }
    }

    // view: the scroll view's area in window pixels that clips node, or none.
    void walk(const Node& node, std::optional<Rect> view = std::nullopt) {
        if (!node.isVisible()) {
            return;
        }
        if (const auto* scroll = dynamic_cast<const ScrollView*>(&node)) {
            view = windowBox(*scroll, director_);
            if (!inside(*view, window_)) {
                faults_.push_back(where_ + ": a scroll view reaches outside the window");
            }
        }
        if (const auto* label = dynamic_cast<const LabelTTF*>(&node)) {
            audit(*label, label->getString(), view,
                  label->getTexture() != nullptr ? label->getTexture()->getId() : kNoTexture);
        } else if (const auto* bitmap = dynamic_cast<const LabelBMFont*>(&node)) {
            audit(*bitmap, bitmap->getString(), view, std::nullopt);
        }
        for (const Node* child : node.getChildren()) {
            walk(*child, view);
        }
    }

    const std::vector<std::string>& faults() const { return faults_; }

private:
    // texture: the label's own texture (kNoTexture when it has none), or none for labels
    // drawn from shared pages.
    void audit(const Node& label, const std::string& text, const std::optional<Rect>& view,
               std::optional<TextureId> texture) {
        if (text.empty() || label.getDisplayedOpacity() == 0) {
            return;
        }
        if (texture && *texture == kNoTexture) {
            fault(text, "has no texture");
            return;
        }
        if (texture && std::find(drawn_.begin(), drawn_.end(), *texture) == drawn_.end()) {
            fault(text, "was not drawn");
        }
        const Rect box = windowBox(label, director_);
        if (!view && textsApart_) {
            for (const auto& [other, otherBox] : shownText_) {
                if (overlaps(box, otherBox)) {
                    fault(text, "overlaps \"" + other.substr(0, 30) + "\"");
                }
            }
            shownText_.emplace_back(text, box);
        }
        const bool shown = view ? overlaps(box, *view) : inside(box, window_);
        if (!shown) {
            std::ostringstream at;
            at << "lies at " << box.minX() << ", " << box.minY() << " to " << box.maxX() << ", "
               << box.maxY();
            fault(text, at.str());
        }
    }
    void fault(const std::string& text, const std::string& what) {
        faults_.push_back(where_ + ": \"" + text.substr(0, 30) + "\" " + what);
    }

    const Director& director_;
    std::string where_;
    bool textsApart_;
    Rect window_;
    std::vector<TextureId> drawn_;
    std::vector<std::pair<std::string, Rect>> shownText_;
    std::vector<std::string> faults_;
};

// The real start-up handler on a hidden window, then every scene run in turn.
class SceneTextSweepTest : public SdlDirectorFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        width_ = GetParam().startWidth;
        height_ = GetParam().startHeight;
        SdlDirectorFixture::SetUp();
        UserDefault::getInstance()->setDirectory((dir_ / "data").string() + "/");
        FileUtils::getInstance()->setSearchPaths({});
        // The dummy display is 1024 x 768, to which the backend fits a new window; the
        // window grows past it once it is there, before the game starts.
        SDL_Window* window = SDL_GetWindowFromID(backend_->windowId());
        SDL_SetWindowSize(window, width_, height_);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        delegate_ = std::make_unique<AppDelegate>(ZELTRIX_TEST_RESOURCES);
        if (!GetParam().drawsEveryFrame) {
            heldFrames_ = std::make_unique<HeldFrameBackend>(*backend_);
        }
        application_ = std::make_unique<Application>(
            *delegate_, heldFrames_ ? static_cast<Backend&>(*heldFrames_) : *backend_);
        ASSERT_TRUE(application_->launch());
        director_ = Director::getInstance();
        if (GetParam().width != width_ || GetParam().height != height_) {
            SDL_SetWindowSize(window, GetParam().width, GetParam().height);
            frames(1);
        }
    }
    void TearDown() override {
        application_.reset();
        resetEngineSingletons();
        heldFrames_.reset();
        delegate_.reset();
        SdlDirectorFixture::TearDown();
    }

    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<HeldFrameBackend> heldFrames_;
    std::unique_ptr<Application> application_;
};

TEST_P(SceneTextSweepTest, EveryShownLabelIsDrawnInsideTheWindowClearOfTheOthers) {
    const Size frame = director_->getFrameSize();
    ASSERT_EQ(frame.width, GetParam().width);
    ASSERT_EQ(frame.height, GetParam().height);
    for (const SceneCase& scene : kScenes) {
        const std::uint64_t refusedBefore = backend_->rejectedDraws();
        director_->replaceScene(scene.make());
        // 1.7 s, past every fade-in and fly-in.
        for (int i = 0; i < 25; ++i) {
            director_->stepFrame(4.0f / 60.0f);
        }
        if (heldFrames_) {
            ASSERT_TRUE(heldFrames_->presentLastFrame());
        }
        LabelAudit audit(*director_, scene.name, scene.textsApart);
        audit.walk(*director_->getRunningScene());
        for (const std::string& f : audit.faults()) {
            ADD_FAILURE() << f;
        }
        EXPECT_EQ(backend_->rejectedDraws(), refusedBefore) << scene.name << ": SDL refused draws";
    }
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, SceneTextSweepTest,
    ::testing::Values(WindowCase{320, 240, 320, 240}, WindowCase{500, 333, 500, 333},
                      WindowCase{560, 373, 560, 373}, WindowCase{640, 480, 640, 480},
                      WindowCase{960, 640, 960, 640, true}, WindowCase{1280, 720, 1280, 720},
                      WindowCase{1366, 768, 1366, 768}, WindowCase{1920, 1080, 1920, 1080, true},
                      WindowCase{2560, 1440, 2560, 1440}, WindowCase{3840, 2160, 3840, 2160},
                      WindowCase{1280, 549, 1280, 549}, WindowCase{560, 900, 560, 900},
                      WindowCase{375, 667, 375, 667}, WindowCase{768, 1024, 768, 1024},
                      WindowCase{1080, 1920, 1080, 1920}, WindowCase{2160, 3840, 2160, 3840},
                      WindowCase{600, 600, 600, 600}, WindowCase{960, 640, 560, 373},
                      WindowCase{960, 640, 500, 333}, WindowCase{960, 640, 560, 900},
                      WindowCase{560, 373, 3840, 2160}, WindowCase{1920, 1080, 320, 240}),
    [](const ::testing::TestParamInfo<WindowCase>& param) { return nameOf(param.param); });

}  // namespace
}  // namespace engine::test
