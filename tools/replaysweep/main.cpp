// The replay sweep by hand: the seeded battles of the test sweep (tests/support/ReplaySweep.h)
// for any range of seeds, one after another in this process, each recorded and replayed at
// 1x, 2x and 4x and compared frame by frame with the full state hash and on its result.
//
//   qvreplaysweep FIRST COUNT [--hashes FILE]
//
// One line per seed on stdout: "seed S ok ..." with what the battle held (frames, the
// input codes recorded, its longest frame, retreat, power short, walked in, squads held
// back, the end result), or "seed S PARTED" followed by the report (the first differing
// frame and its fields with both values). With --hashes, one line per seed and run with
// the digest of its frame hashes ("seed S attack N DIGEST", "seed S replay4x N DIGEST"),
// to compare two builds' hash sequences. Exits with 1 when a seed parted, 2 on bad
// arguments.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "support/ReplaySweep.h"
#include "support/ScratchFolder.h"

using testsupport::ReplaySweep;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qvreplaysweep FIRST COUNT [--hashes FILE]\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int count = std::atoi(argv[2]);
    FILE* hashes = nullptr;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hashes" && i + 1 < argc) {
            hashes = std::fopen(argv[++i], "w");
            if (!hashes) {
                std::fprintf(stderr, "qvreplaysweep: cannot write %s\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "qvreplaysweep: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (count < 1) {
        std::fprintf(stderr, "qvreplaysweep: COUNT must be 1 or more\n");
        return 2;
    }
    platform::LogBuffer::setEchoToStderr(std::getenv("QV_SWEEP_LOG") != nullptr);
    testsupport::useRunFolders();
    ReplaySweep::startProcess();
    int parted = 0;
    for (int seed = first; seed < first + count; ++seed) {
        const ReplaySweep::Battle battle = ReplaySweep::draw(seed);
        ReplaySweep::Run recorded;
        std::vector<ReplaySweep::Run> replays;
        const std::vector<std::string> failures = ReplaySweep::sweep(seed, &recorded, &replays);
        const std::set<int> codes(recorded.codes.begin(), recorded.codes.end());
        std::string codeText;
        for (int code : codes) codeText += (codeText.empty() ? "" : ",") + std::to_string(code);
        std::printf("seed %d %s frames %d codes %s longest %d ms retreat %d short-of-power %d walked-in %d "
                    "held-back %zu stars %d destruction %d %%\n",
                    seed, failures.empty() ? "ok" : "PARTED", recorded.frames, codeText.c_str(), recorded.longestFrame,
                    codes.count(9) ? 1 : 0, battle.shortOfPower ? 1 : 0, battle.walkIn ? 1 : 0, battle.heldBack.size(),
                    recorded.stars, recorded.percent);
        for (const std::string& line : failures) std::printf("  %s\n", line.c_str());
        std::fflush(stdout);
        if (!failures.empty()) ++parted;
        if (hashes) {
            std::fprintf(hashes, "seed %d attack %zu %016" PRIx64 "\n", seed, recorded.hashes.size(),
                         ReplaySweep::digest(recorded.hashes));
            const int speeds[] = {1, 2, 4};
            for (size_t r = 0; r < replays.size() && r < 3; ++r) {
                std::fprintf(hashes, "seed %d replay%dx %zu %016" PRIx64 "\n", seed, speeds[r], replays[r].hashes.size(),
                             ReplaySweep::digest(replays[r].hashes));
            }
            std::fflush(hashes);
        }
    }
    if (hashes) std::fclose(hashes);
    std::printf("qvreplaysweep: %d of %d seeds parted\n", parted, count);
    return parted == 0 ? 0 : 1;
}
