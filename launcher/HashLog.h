#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarvel_launcher {

// The battle's state hash at the end of every battle frame of each recording ("attack")
// and playback ("replay") of the run, one "KIND FRAME HASH" line each, so that an attack
// and its replay can be compared frame for frame. Off until opened.
class HashLog {
public:
    // Starts writing to the file (made anew); false with the reason when it cannot.
    static bool open(const std::string& path, std::string& error);
    static void close();
    static bool isOpen();
    // Closes the file and forgets the hashes of the run.
    static void reset();

    // What the replay manager reports at the end of each battle frame: frame 0 begins a new
    // recording (or playback), whose earlier hashes are dropped; a frame out of turn is
    // not kept. Written to the file while it is open.
    static void frame(bool recording, int index);

    // The hashes of the last recording and of the last playback, by frame.
    static const std::vector<uint64_t>& lastAttack();
    static const std::vector<uint64_t>& lastReplay();
    // "N of M frames agree" for the last playback against the last recording, or "no
    // replay" / "no attack".
    static std::string agreement();

    // The state hash of the battle now: every unit's recording index, type, life, energy,
    // position, state and weapon target, in the unit manager's order.
    static uint64_t battleHash(bool recording);
};

} // namespace quarvel_launcher
