// Plays a launcher script inside a test, on the frame clock.
#pragma once

#include <string>
#include <vector>

#include "Platform/Scene/Director.h"
#include "ScriptReader.h"
#include "ScriptRunner.h"

namespace testsupport {

// Reads the script and plays it frame by frame (at most 400 frames of 25 ms) to its end:
// the runner's failure, "error: " and the reader's error, or "" when every line held.
inline std::string playScript(const std::string& text) {
    std::vector<quarvel_launcher::ScriptLine> lines;
    std::string error;
    if (!quarvel_launcher::ScriptReader::read(text, lines, error)) return "error: " + error;
    quarvel_launcher::ScriptRunner runner(lines, "");
    for (int frames = 0; runner.beforeFrame(0.025) && frames < 400; ++frames) {
        platform::Director::shared().mainLoop(0.025f);
    }
    return runner.failed() ? runner.failure() : "";
}

} // namespace testsupport
