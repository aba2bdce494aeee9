/*
 * Gives the match tests a headless engine, recorded sounds and events, and short builders for
 * curves and players. MatchTest::SetUp() hooks the audio device and the EventRecorder into engine
 * singletons, so game events posted during a case land in recorder_ in order, and TearDown() has
 * to undo this before the fixture's members go. The curve builder takes its points tail first,
 * because each section is added at the front of the curve.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "model/Curve.h"
#include "model/GameEvents.h"
#include "model/PlayerModel.h"
#include "model/Section.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RecordingAudioDevice.h"
#include "platform/engine/Ref.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::test {

inline const std::vector<std::string>& allPlayerAndGameEvents() {
    static const std::vector<std::string> names = {
        EVENT_GAME_STARTED,          EVENT_GAME_ROUND_STARTED, EVENT_GAME_ROUND_ENDED,
        EVENT_GAME_FINISHED,         EVENT_PLAYER_HITS_SELF,   EVENT_PLAYER_HITS_OTHER_PLAYER,
        EVENT_PLAYER_HITS_HEAD_HEAD, EVENT_PLAYER_HITS_WALL,   EVENT_PLAYER_PASSED_HOLE,
        EVENT_PLAYER_GAINED_POINT,
    };
    return names;
}

// Records the names of the game events in the order they are posted.
class EventRecorder : public engine::Ref {
public:
    // Each observer captures this as a raw pointer, so the destructor has to remove them all.
    // events and objects grow together: objects[k] is the object posted with events[k], kept as a
    // plain pointer.
    EventRecorder() {
        for (const auto& name : allPlayerAndGameEvents()) {
            engine::NotificationCenter::getInstance()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    events.push_back(name);
                    objects.push_back(object);
                },
                name);
        }
    }
    ~EventRecorder() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }
    void clear() {
        events.clear();
        objects.clear();
    }

    std::vector<std::string> events;
    std::vector<engine::Ref*> objects;
};

// A curve through the points, tail first: section i runs from points[i] (its end) to
// points[i + 1] (its start), so the last pair is the head. types[i] is section i's type
// (all SOLID when empty).
inline boost::shared_ptr<Curve> curveThrough(const std::vector<engine::Vec2>& points,
                                             const std::vector<Section::SectionType>& types = {}) {
    auto curve = boost::make_shared<Curve>();
    // Writing i + 1 < size() copes with an empty list, where size() - 1 would wrap around; fewer
    // than two points give an empty curve. A non-empty types needs one entry per section, so three
    // points need two.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Section::SectionType type = types.empty() ? Section::SOLID : types[i];
        curve->addSectionAtFront(boost::make_shared<Section>(points[i + 1], points[i], type));
    }
    return curve;
}

// Points from `from` to `to`, `step` apart, both ends included.
inline std::vector<engine::Vec2> pointsAlong(engine::Vec2 from, engine::Vec2 to, float step) {
    const float length = from.distance(to);
    // Rounding to whole pieces makes step approximate: length 10 with step 3 gives 3 pieces of
    // 3.33. The minimum of one piece keeps the division below valid when both ends coincide.
    const int pieces = std::max(1, static_cast<int>(std::lround(length / step)));
    std::vector<engine::Vec2> points;
    for (int i = 0; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        points.push_back(from + (to - from) * t);
    }
    return points;
}

inline boost::shared_ptr<PlayerModel> playingPlayer(PlayerNumber number, boost::shared_ptr<Curve> curve,
                                                    float speed = 36.0f) {
    auto player = boost::make_shared<PlayerModel>(number, std::move(curve), speed, 10.0f);
    // Set here because a waiting player neither moves nor gains points.
    player->changePlayerStateTo(PlayerModel::PLAYING);
    return player;
}

// A fresh 480 x 320 engine without a backend per case, the sounds recorded, and every game
// event recorded in order.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds_.write("player_died_2.wav", "RIFF");
        engine::FileUtils::getInstance()->setSearchPaths({sounds_.path()});
        engine::AudioEngine::getInstance()->setAudioDevice(&audio_);
        recorder_ = new EventRecorder();
    }
    void TearDown() override {
        // The recorder goes first, since its destructor unregisters through the NotificationCenter
        // singleton.
        recorder_->release();
        engine::test::resetEngineSingletons();
    }

    std::size_t deathSounds() const {
        std::size_t n = 0;
        for (const auto& call : audio_.callsNamed("playEffect")) {
            // Counts a call only if the path ends in the right file name, the sound is not looped
            // and the value is exactly 1.
            n += call.path.ends_with("player_died_2.wav") && !call.loop && call.value == 1.0f ? 1 : 0;
        }
        return n;
    }

    engine::test::HeadlessEngine harness_{{.backend = false}};
    // Refers into harness_ and so has to be declared after it: members are built in the order of
    // their declaration.
    const TempDir& sounds_ = harness_.folder();
    engine::RecordingAudioDevice audio_;
    EventRecorder* recorder_ = nullptr;
};

}  // namespace zeltrix::test
