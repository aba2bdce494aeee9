/*
 * Follows sound calls from the AudioEngine to a recording device that the backend supplies, and
 * checks which of them arrive and with what path. The sound files are written into the fixture's
 * folder, so that short names have something to resolve to. The other cases take the device away,
 * make it unavailable, or let it refuse a file; the engine must then stay quiet and answer 0 for a
 * play. Calling end() unloads what was loaded and forgets failed loads.
 */
#include <gtest/gtest.h>

#include "VisualFixture.h"
#include "platform/engine/AudioEngine.h"

using namespace engine;

using AudioEngineTest = VisualTest;

TEST_F(AudioEngineTest, NamesResolveThroughTheSearchPathsAndEffectsLoadOnce) {
    // write() returns the full path, which is compared below with the path the device was given
    // for the short name.
    const std::string click = dir_.write("medium/round_pop_click1.wav", "wav");
    const std::string music = dir_.write("medium/music-title-scene.m4a", "m4a");
    AudioEngine* audio = AudioEngine::getInstance();
    RecordingAudioDevice& device = backend_.recordedAudio();

    audio->preloadEffect("round_pop_click1.wav");
    const int channel = audio->playEffect("round_pop_click1.wav", false, 1.0f, 0.0f, 0.5f);
    EXPECT_NE(channel, 0);
    audio->playEffect("round_pop_click1.wav");
    const auto loads = device.callsNamed("loadEffect");
    // One preload and two plays share a single load.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].path, click);
    const auto plays = device.callsNamed("playEffect");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].loop);
    // This is the last argument of the first play, passed on unchanged.
    EXPECT_FLOAT_EQ(plays[0].value, 0.5f);

    // Volume is capped at 1, so 1.5 reads back as 1.
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->playBackgroundMusic("music-title-scene.m4a", true);
    EXPECT_EQ(device.currentMusic(), music);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Starts the record afresh, so the empty lists below speak for the missing names alone: a name
    // that resolves to no file stops before the device.
    device.clearCalls();
    EXPECT_EQ(audio->playEffect("missing.wav"), 0);
    audio->playBackgroundMusic("missing.m4a");
    EXPECT_TRUE(device.callsNamed("loadEffect").empty());
    EXPECT_TRUE(device.callsNamed("playMusic").empty());

    audio->end();
    // The device loaded one effect, so one is unloaded; the missing one left nothing behind.
    EXPECT_EQ(device.callsNamed("unloadEffect").size(), 1u);
}

TEST(AudioEngineWithoutDevice, EveryCallIsAHarmlessNoOp) {
    // The device is reached through the director, so with none there is no device. The engine is a
    // local one for the same reason: this case uses no fixture and no shared state.
    Director::resetInstance();
    AudioEngine audio;
    audio.preloadBackgroundMusic("music.m4a");
    audio.playBackgroundMusic("music.m4a", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.preloadEffect("click.wav");
    EXPECT_EQ(audio.playEffect("click.wav"), 0);
    audio.stopEffect(3);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.end();
    EXPECT_EQ(Director::instanceIfExists(), nullptr) << "asking for the device makes no director";
}

TEST_F(AudioEngineTest, DeviceThatCouldNotOpenLeavesEveryCallSilent) {
    dir_.write("medium/round_pop_click1.wav", "wav");
    dir_.write("medium/music-title-scene.m4a", "m4a");
    RecordingAudioDevice& device = backend_.recordedAudio();
    // Set before the engine's first call, so no sound has been loaded or played when the device
    // turns out to be unavailable.
    device.setAvailable(false);
    AudioEngine* audio = AudioEngine::getInstance();

    testing::internal::CaptureStderr();
    audio->preloadBackgroundMusic("music-title-scene.m4a");
    audio->playBackgroundMusic("music-title-scene.m4a", true);
    audio->setBackgroundMusicVolume(0.3f);
    audio->preloadEffect("round_pop_click1.wav");
    EXPECT_EQ(audio->playEffect("round_pop_click1.wav"), 0);
    // Even a name with no file must add no line to stderr here.
    audio->playEffect("missing.wav");
    audio->pauseAllEffects();
    audio->stopEffect(1);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->end();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the device says once that it is silent";
    // Both files exist, so it is the unavailable device and not a failed lookup that keeps these
    // calls back.
    EXPECT_TRUE(device.calls().empty());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f) << "kept for a later device";
}

TEST_F(AudioEngineTest, SoundTheDeviceCannotLoadIsTriedOnceAndPlaysNothing) {
    const std::string click = dir_.write("medium/round_pop_click1.wav", "not a wav");
    RecordingAudioDevice& device = backend_.recordedAudio();
    // Takes the full path, since that is what the engine hands to the device.
    device.failLoadsOf(click);
    AudioEngine* audio = AudioEngine::getInstance();

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("round_pop_click1.wav"), 0);
    }
    // The first play tries the load and fails; the other two are answered from the remembered
    // failure.
    EXPECT_EQ(device.callsNamed("loadEffect").size(), 1u);
    EXPECT_TRUE(device.callsNamed("playEffect").empty());
    audio->end();
    EXPECT_TRUE(device.callsNamed("unloadEffect").empty()) << "nothing was loaded";
    // After end() the file is tried again, as a new device might read it.
    audio->playEffect("round_pop_click1.wav");
    // The calls were not cleared, so this is the one failed load from before end() plus one new
    // try.
    EXPECT_EQ(device.callsNamed("loadEffect").size(), 2u);
}
