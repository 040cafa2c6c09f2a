#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The game's sound player: sound effects from "sounds/<name>.ogg", one looping background
// piece chosen by the game mode, the player's two switches (effects, music) kept in the
// stored settings, and the pause of all sound while the app is in the background.
class QVSounds : public platform::Ref {
public:
    // The stored switches hold the ON state: empty or "true" plays, anything else is off.
    static constexpr const char* kEffectsKey = "zu_mute_effects";
    static constexpr const char* kMusicKey = "zu_mute_bg_music";
    // The sound definition that lists the background pieces: 0 build (and every other
    // mode), 1 attack, 2 view.
    static constexpr const char* kBackgroundMusic = "snd_background_music";

    static QVSounds* shared();   // created and initialised on first use
    static void purge();
    // Stops every playing effect (a restart of the game).
    void clear();

    // Once: reads the sound definitions and takes the two switches from the settings.
    void init();
    // Plays "sounds/<name>.ogg" once, unless effects are off.
    void playFile(const std::string& name);
    // Per frame, unless music is off: starts the piece of the current mode when it is
    // not the current one.
    void tick();
    // Plays the background piece at that index, looping, in place of the one playing;
    // nothing when the list has no such piece.
    void startPlayMusicBak(int index);

    bool isEffectsOn() const;
    bool isBackgroundOn() const;
    // The switches of the settings panel; turning a sound on plays the click.
    void toggleEffects();
    void toggleBackgroudMusic();   // (spelled so)

    // Pauses effects and music (the app goes to the background).
    void stopAll();
    // Resumes them as the stored switches allow (the app comes back).
    void startAll();

    bool isMusicOff() const { return musicOff_; }
    bool isEffectsOff() const { return effectsOff_; }
    // The index of the piece last chosen, -1 before the first.
    int32_t getCurrentPiece() const { return currentPiece_; }
    // Frames ticked since the last clear.
    unsigned getTickCount() const { return tickCount_; }

private:
    QVSounds() = default;

    bool musicOff_ = false;
    bool effectsOff_ = false;
    bool initialised_ = false;
    int32_t currentPiece_ = -1;
    unsigned tickCount_ = 0;
};

} // namespace Quarvel
