#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// The union centre's union button of building ID: the join dialog for a player in no
// union, the information dialog otherwise.
std::string checkUnionMenu(const std::vector<std::string>& args);
EventState runUnionMenu(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// Types TEXT into the text field laid over member NAME of the front dialog.
std::string checkType(const std::vector<std::string>& args);
EventState runType(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// Taps island N of the union battle, or the scout or attack button of its box.
std::string checkIsland(const std::vector<std::string>& args);
EventState runIsland(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// Taps member NAME of row N of a list in the front dialog (union, flag and gift rows).
std::string checkCell(const std::vector<std::string>& args);
EventState runCell(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// Opens a dialog whose opener the game does not draw yet: the union information dialog's
// flag picker (QVUnionFlagDlg) and union battle (QVUnionBattleDlg).
std::string checkOpen(const std::vector<std::string>& args);
EventState runOpen(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

} // namespace quarvel_launcher
