#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/RTSBattleHash.h"
#include "Engine/RTSBattleHashLog.h"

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
    // Keeps the hashes of each recording and playback without writing them anywhere, so
    // that a script can ask whether the replay agreed with its attack. Without fields the
    // recording's frames keep their hashes alone (cheaper), and a replay that parts is
    // told the frame but not the fields.
    static void watch(bool keepFields = true);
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
    // The last playback played every frame of the last recording and each frame's hash
    // is the recorded one.
    static bool agreedOnEveryFrame();
    // For the last playback that parted from its recording: the first frame that
    // differs and the fields it differs in, with the recorded and the replayed value
    // ("frame 2611: unit 57/mover/moveModel endX: -993 (attack) vs -1170.26 (replay)");
    // empty while they agree. Logged when it is found, too.
    static const std::vector<std::string>& lastDifference();

    // The last recording's frames as kept (fields too unless watched without), and the
    // keys its fields are named by: to tell two recordings of one battle apart.
    static Quarvel::RTSBattleHashLog attackLog();
    static const Quarvel::RTSBattleHash::Keys& keys();

    // The battle's full state hash now (QVReplayManager::battleHash).
    static uint64_t battleHash(bool recording);
};

} // namespace quarvel_launcher
