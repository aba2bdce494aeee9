// A frame of a running match drawn by the real match scene through SDL's software renderer:
// each curve's band shows its player's colour and its holes show the field beneath.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "model/Constants.h"
#include "model/Curve.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/sdl/SdlMatchFixture.h"
#include "scene/CurveGameScene.h"

namespace engine::test {
namespace {

using zeltrix::Section;

// Farther than this from the centre line of every solid section, a point's pixel is clear of
// every band (half the thickness, 1.75, and the pixel's own size). A head or tail dot lies
// inside the band of its section.
constexpr float kClearance = 3.0f;

float distanceToSection(Vec2 p, const Section& s) {
    const Vec2 a = s.end(), b = s.start();
    const Vec2 ab = b - a;
    const float length2 = ab.dot(ab);
    const float t = length2 > 0.0f ? std::clamp((p - a).dot(ab) / length2, 0.0f, 1.0f) : 0.0f;
    return p.distance(a + ab * t);
}

// One window pixel per design unit, as the fixture's window is the design size.
class MatchRenderingTest : public SdlMatchFixture {
protected:
    void SetUp() override {
        SdlMatchFixture::SetUp();
        resetEngineSingletons();
        useDirector(480, 320);
        FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
        zeltrix::RandomSeed::seedWith(31);
    }
    void TearDown() override {
        resetEngineSingletons();
        SdlMatchFixture::TearDown();
    }

    static Color4B pixelAt(const SdlFramePixels& p, Vec2 design) {
        return p.at(static_cast<int>(design.x), static_cast<int>(320.0f - design.y));
    }

    // Points well inside the border and outside the box of the points displays around the
    // centre (open or closed).
    static bool inOpenField(Vec2 p) {
        const Vec2 off = p - zeltrix::Constants::screenCenter(0.0f, 0.0f);
        const bool inside = std::abs(off.x) < 205.0f && std::abs(off.y) < 110.0f;
        const bool byTheDisplays = std::abs(off.x) < 125.0f && std::abs(off.y) < 80.0f;
        return inside && !byTheDisplays;
    }

    // Clear of every solid section of every curve but except's.
    bool clearOfBands(Vec2 p, const zeltrix::PlayerModel* except = nullptr) const {
        for (const auto& player : match_->getPlayers()) {
            if (player.get() == except) {
                continue;
            }
            for (const auto& s : player->playerCurve()->getSections()) {
                if (s->type() == Section::SOLID && distanceToSection(p, *s) < kClearance) {
                    return false;
                }
            }
        }
        return true;
    }

    // The middle of a solid section inside a run (so drawn by its strip), covered by no
    // other curve; the newest such one.
    std::optional<Vec2> bandPoint(const zeltrix::PlayerModel& player) const {
        const auto& sections = player.playerCurve()->getSections();
        for (std::size_t i = 1; i + 1 < sections.size(); ++i) {
            const Section& s = *sections[i];
            if (s.type() != Section::SOLID || sections[i + 1]->type() != Section::SOLID ||
                s.getLength() < 1.0f) {
                continue;
            }
            const Vec2 mid = (s.start() + s.end()) * 0.5f;
            if (inOpenField(mid) && clearOfBands(mid, &player)) {
                return mid;
            }
        }
        return std::nullopt;
    }

    // A point of a hole that no band comes near, looked for every half unit along the
    // hole's sections.
    std::optional<Vec2> holePoint(const zeltrix::PlayerModel& player) const {
        for (const auto& s : player.playerCurve()->getSections()) {
            if (s->type() != Section::HOLE) {
                continue;
            }
            const int steps = static_cast<int>(s->getLength() / 0.5f);
            for (int k = 0; k <= steps; ++k) {
                const float t = steps == 0 ? 0.0f : static_cast<float>(k) / static_cast<float>(steps);
                const Vec2 p = s->end() + (s->start() - s->end()) * t;
                if (inOpenField(p) && clearOfBands(p)) {
                    return p;
                }
            }
        }
        return std::nullopt;
    }

    RefPtr<zeltrix::CurveGameScene> match_;
};

TEST_F(MatchRenderingTest, BandsShowTheirPlayersColoursAndHolesShowTheField) {
    const auto e = zeltrix::PLAYER_TYPE_EASY_CPU;
    match_ = zeltrix::CurveGameScene::create(e, e, e, e, 10, 5, 5, {});
    ASSERT_NE(match_.get(), nullptr);
    director_->runWithScene(match_);
    frames(1);
    // The field as it is drawn with no curve on it, for the holes to be compared with.
    for (const auto& player : match_->getPlayers()) {
        ASSERT_TRUE(player->playerCurve()->isEmpty());
    }
    const SdlFramePixels field = frame();

    match_->startNewRoundButtonTouched(match_->getStartNewRoundButton()->getButton());
    frames(4 * 60 + 10);
    ASSERT_EQ(match_->getGameLogic()->getState(), zeltrix::GAME_STATE_PLAYING);

    // Play until every curve has a band and a hole to look at, checking the frame that
    // shows the model as it stands.
    const std::size_t players = match_->getPlayers().size();
    std::vector<std::optional<Vec2>> bands(players), holes(players);
    auto found = [&] {
        for (std::size_t i = 0; i < players; ++i) {
            bands[i] = bandPoint(*match_->getPlayers()[i]);
            holes[i] = holePoint(*match_->getPlayers()[i]);
            if (!bands[i] || !holes[i]) {
                return false;
            }
        }
        return true;
    };
    for (int second = 0; second < 30 && !found(); ++second) {
        frames(60);
    }
    for (std::size_t i = 0; i < players; ++i) {
        ASSERT_TRUE(bands[i]) << "no band point on curve " << i;
        ASSERT_TRUE(holes[i]) << "no hole point on curve " << i;
    }

    const SdlFramePixels shown = frame();
    for (std::size_t i = 0; i < players; ++i) {
        const auto& player = match_->getPlayers()[i];
        const Color4B colour(zeltrix::Constants::colorForPlayer(player->getPlayerNumber()), 255);
        SCOPED_TRACE("player " + std::to_string(i) + " band at (" + std::to_string(bands[i]->x) + ", " +
                     std::to_string(bands[i]->y) + "), hole at (" + std::to_string(holes[i]->x) + ", " +
                     std::to_string(holes[i]->y) + ")");
        EXPECT_TRUE(near(pixelAt(shown, *bands[i]), colour));
        // Under the band lay the field, which is not the player's colour.
        EXPECT_FALSE(near(pixelAt(field, *bands[i]), colour, 40));
        EXPECT_TRUE(near(pixelAt(shown, *holes[i]), pixelAt(field, *holes[i])));
        EXPECT_FALSE(near(pixelAt(shown, *holes[i]), colour, 40));
    }
}

}  // namespace
}  // namespace engine::test
