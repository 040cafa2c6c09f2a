#pragma once

namespace Quarvel {

// The game's sound player: background music by mode, effects, and the pause of both
// while the app is in the background.
class QVSounds {
public:
    static QVSounds* shared();   // created on first use
    static void purge();
    void clear();

    // Pauses effects and music.
    void stopAll();
    // Resumes them as the stored on/off settings allow.
    void startAll();
    // Picks the background music of the current mode.
    void tick();

    bool isStopped() const { return stopped_; }
    unsigned getTickCount() const { return tickCount_; }

private:
    QVSounds() = default;
    QVSounds(const QVSounds&) = delete;
    QVSounds& operator=(const QVSounds&) = delete;

    bool stopped_ = false;
    unsigned tickCount_ = 0;
};

} // namespace Quarvel
