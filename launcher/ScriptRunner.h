#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "ScriptReader.h"

namespace platform {
class Node;
}
namespace Quarvel {
class QVData;
class QVUIDialog;
}

namespace quarvel_launcher {

// Plays a script's events against the running game, one frame at a time: before each
// frame the launcher calls beforeFrame, which runs events until one needs frames (an
// advance, a wait, an expectation on the server that waits for idle). The run ends when
// the last event is done, or at the first failed event, which names its line.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptLine> lines, std::string serverAddress);

    // Before the game starts: a script that begins with "seed NAME" plays on a device that
    // has played as that player before, so the seed's device settings are stored first.
    void prepareDevice();
    // Runs what can run now; false when the script is over (passed or failed).
    bool beforeFrame(double frameSeconds);
    bool finished() const { return index_ >= lines_.size() || failed_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    int passed() const { return static_cast<int>(passed_); }
    size_t size() const { return lines_.size(); }

    // --- what the events use ---
    const std::string& serverAddress() const { return server_; }
    // A control exchange with the loopback server: POST with a body, else GET.
    bool serverExchange(const std::string& path, const std::string* body, std::string* answer) const;
    // No request in flight or queued, and no base change or pre-save request waiting.
    static bool idle();
    // What keeps the game from idle; empty when idle.
    static std::string busyWith();
    // The dialog in front: the top visible dialog on the dialog layer, or one standing
    // on the running scene.
    static Quarvel::QVUIDialog* topDialog();
    // "@NAME[:ROW]": the top dialog's member, else one of the tooltips and pop-ups over
    // it, else of the mode's HUD; with ROW, the member NAME of that row's cell of the
    // first table on screen there (the row scrolled into sight first).
    static platform::Node* findNamed(const std::string& reference);
    // "@NAME" or "@NAME:ROW" into the name and the row (-1 without one); false when the
    // reference is not of that form.
    static bool splitReference(const std::string& reference, std::string& name, long& row);
    static void tapAt(const platform::Vec2& gl);
    static platform::Vec2 centreOf(const platform::Node* node);
    // The node tree and the dialogs, for "dump".
    static std::string dump();

private:
    std::vector<ScriptLine> lines_;
    std::string server_;
    size_t index_ = 0;
    double elapsed_ = 0;
    bool failed_ = false;
    std::string failure_;
    size_t passed_ = 0;
};

// Whether any member, at any depth, of the JSON record equals the value (numbers and
// texts compared as text).
bool fieldMatches(Quarvel::QVData* record, const std::string& name, const std::string& value);

} // namespace quarvel_launcher
