#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// The events of the dialog flows: typing into a text field, the dialog stack, tips,
// stored settings and secrets, the clocks, the web page and the openers of what play
// cannot reach. Rows of scriptEvents(); the expectations take the words after "expect".

// "type @NAME TEXT": the edit box at the front dialog's member NAME gets TEXT one
// character at a time, each a text change, as a keyboard types it.
std::string checkType(const std::vector<std::string>& args);
EventState runType(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "open NAME [ARG]": a row of scriptOpeners().
std::string checkOpen(const std::vector<std::string>& args);
EventState runOpen(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "clock +S": the clocks move S seconds on, with no frame run.
std::string checkClock(const std::vector<std::string>& args);
EventState runClock(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "web navigate URL", "web finish URL": the page in the web view in front goes to the
// address, or ends loading it.
std::string checkWeb(const std::vector<std::string>& args);
EventState runWeb(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "expect dialogs A B ...|none": the visible dialogs, bottom to top, are exactly those.
std::string checkExpectDialogs(const std::vector<std::string>& args);
EventState runExpectDialogs(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// "expect tip KEY": a tip showing the text (or the key's text) came since the last action.
EventState runExpectTip(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// "expect setting KEY VALUE": the game's stored setting holds VALUE ("" for none).
EventState runExpectSetting(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// "expect protected KEY": the protected store holds a value for KEY and the plain
// settings neither the key nor the value.
EventState runExpectProtected(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// A text written in a script is the whole shown text, or a language key whose text is the
// whole shown text (each "%d", "%s", ... of the key's text standing for any part).
bool textEquals(const std::string& shown, const std::string& wanted);
// A text written in a script is a part of the shown text, or the text of the language key
// is.
bool textContains(const std::string& shown, const std::string& wanted);

} // namespace quarvel_launcher
