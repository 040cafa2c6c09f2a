#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "ScriptEvents.h"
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

    // Before the game starts: a script that begins with "seed FILE" plays on a device that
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
    // An expectation on the screen: done once HOLDS has stood for kSettleFrames frames in a
    // row, so that a dialog or member that changes a frame or two after the action (a box
    // opened on the server's answer, a dialog closing) is seen before the line passes;
    // pending while younger than LIMIT, failed with FAILURE once older and not holding.
    EventState settle(bool holds, double elapsed, double limit, std::string& why, const std::string& failure);
    const std::string& serverAddress() const { return server_; }
    // The line being run is logged as this text instead of as written (text typed into a
    // password field stays out of the log); for the line under way only.
    void logLineAs(const std::string& text) { loggedAs_ = text; }
    // The game requests the server saw in the run, counted by "mod/act" in name order
    // ("base/load 2, base/save 5"); "none" when it saw none, "" when it does not answer.
    std::string requestsSeen() const;
    // A control exchange with the loopback server: POST with a body, else GET.
    bool serverExchange(const std::string& path, const std::string* body, std::string* answer) const;
    // No request in flight or queued, and no base change or pre-save request waiting.
    static bool idle();
    // What keeps the game from idle; empty when idle.
    static std::string busyWith();
    // The dialog in front: the top visible dialog on the dialog layer, or one standing
    // on the running scene.
    static Quarvel::QVUIDialog* topDialog();
    // Every open dialog, bottom to top: those of the dialog layer (also one hidden while
    // another covers it), then those shown standing on the running scene (drawn over the
    // layers).
    static std::vector<Quarvel::QVUIDialog*> dialogStack();
    // The class names of the stack, bottom to top, joined by blanks; "none" for no dialog.
    static std::string dialogStackNames();
    // The floating tips shown since the last action of the script began (an expectation,
    // a wait or an advance is no action): a tip from before it does not answer for it.
    std::vector<std::string> tipsSinceLastAction() const;
    // Every tip shown so far, with the line of the action it followed.
    struct ShownTip {
        std::string text;
        int line;      // the script line of that action; 0 before the first
        long action;   // its index among the lines; -1 before the first
    };
    const std::vector<ShownTip>& shownTips() const { return tips_; }
    // "@NAME[:ROW]": the top dialog's member, else one of the tooltips and pop-ups over
    // it, else of the mode's HUD; with ROW, the member NAME of that row's cell of the
    // first table on screen there (the row scrolled into sight first).
    static platform::Node* findNamed(const std::string& reference);
    // Where findNamed() looks first and the names it may take there, for a script that
    // named another: "in QVMsgDlg, which has btn1, btn2, ..." for the front dialog, else
    // "on the screen, which has ..." for the pop-ups and the mode's HUD on the screen. For
    // a REFERENCE with a row: how many rows the table there has.
    static std::string namesInFront(const std::string& reference = "");
    // "@NAME" or "@NAME:ROW" into the name and the row (-1 without one); false when the
    // reference is not of that form.
    static bool splitReference(const std::string& reference, std::string& name, long& row);
    static void tapAt(const platform::Vec2& gl);
    static platform::Vec2 centreOf(const platform::Node* node);
    // The node tree and the dialogs, for "dump".
    static std::string dump();

private:
    // Notes the tips that came onto the tip layer since the last look.
    void watchTips();

    std::vector<ScriptLine> lines_;
    std::string server_;
    size_t index_ = 0;
    double elapsed_ = 0;
    bool failed_ = false;
    std::string failure_;
    size_t passed_ = 0;
    int heldFrames_ = 0;               // the frames in a row the line's expectation has held
    long lastAction_ = -1;             // the index of the last action begun; -1: none yet
    bool watchesRequests_ = false;     // a line expects no request: each action notes the server's count
    std::deque<std::string> onLayer_;   // the tip layer's texts at the last look
    std::vector<ShownTip> tips_;
    std::string loggedAs_;              // the line under way as the log shows it; empty: as written
};

// The class name of a dialog without its namespace; "none" for null.
std::string dialogName(const Quarvel::QVUIDialog* dialog);

// Whether any member, at any depth, of the JSON record equals the value (numbers and
// texts compared as text).
bool fieldMatches(Quarvel::QVData* record, const std::string& name, const std::string& value);

} // namespace quarvel_launcher
