#pragma once

// The game's menus and how they follow one another.
//
// The platform's start-up entry makes the one AppDelegate. At launch it fixes the design
// area (480 units wide, as high as the window's aspect ratio), picks the picture tier by
// the window's pixel height, preloads the sounds and runs the splash (BrondelSplash).
// After 4 s the splash replaces itself with the data-privacy question (DataPrivacyScene)
// until the player has answered it once, otherwise with the title (TitleSceneMobile),
// which is the root of the scene stack from then on. Players are chosen on the title by
// dragging bubbles into four seats (BubbleViewBar, BubbleSlotBar); its start button
// pushes the match options (GameOptionsScene), whose start button pushes the match
// through MatchLauncher. Leaving a match pops back to the title, whose entry may show an
// ad (VungleX); the title's back key ends the game. Every push cross-fades for 0.3 s.
// Everything here runs on the engine's main thread.

#include <memory>
#include <string>

#include "menus/ResourceTier.h"
#include "platform/engine/Application.h"

namespace engine {
class Director;
}

namespace zeltrix {

class AppDelegate : public engine::ApplicationDelegate {
public:
    // The sounds preloaded at launch, in order; the first is the background music.
    static constexpr const char* kPreloadedSounds[] = {
        "music-title-scene.m4a", "player_died_2.wav",    "initialized_new_round.wav", "button-sound.wav",
        "button-sound.wav",      "countdown.wav",        "countdown-finished.wav",    "curve_powerdown.wav",
        "curve_powerup.wav",     "round_pop_click1.wav", "short_whoosh1.wav"};
    static constexpr float kFrameInterval = 1.0f / 60.0f;
    // Pictures without which a player cannot get from the splash into a round: missing or
    // damaged one, the launch fails with a line naming it instead of leaving a screen stuck.
    static constexpr const char* kRequiredPictures[] = {
        "brondel.png",      "brondel-ring.png",       "random_ads.png", "bubble-slot.png",
        "start-button.png", "bubble-spritesheet.png", "start-round.png"};

    // resourcesRoot: the folder holding the tier folders ("" for bare tier names).
    explicit AppDelegate(std::string resourcesRoot = {});
    // Shuts the sound engine down.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    // Before launch: the sound starts off for this run, whatever is stored.
    void setStartMuted(bool muted) { startMuted_ = muted; }
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Design resolution and content scale from the director's window, and the tier folder
    // appended to the search paths. Returns what it chose.
    DesignResolution initResourceFolderAndAspectRatio(engine::Director& director) const;
    static void preloadSounds();
    // The first required picture found along no search folder; nullptr when all are there.
    static const char* missingRequiredPicture();
    // The first required picture the backend cannot make a texture of (empty, not a
    // picture, cut short); nullptr when all load.
    static const char* unreadableRequiredPicture();

private:
    std::string resourcesRoot_;
    bool startMuted_ = false;
};

// The platform's start-up entry: one debug line on the platform log when verbose, then a
// new handler in the process-wide owner, replacing (and destroying) the one held before.
AppDelegate& startUpApplication(const std::string& resourcesRoot, bool verbose = false);
// Destroys the handler held by the owner, if any.
void shutDownApplication();

}  // namespace zeltrix
