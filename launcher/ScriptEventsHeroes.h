#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// "relaunch": the game starts again onto the player's base as the server keeps it, as a
// new launch of the app would.
EventState runRelaunch(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
// "heroes N": the own base holds N heroes (within 2 s of frames).
std::string checkHeroes(const std::vector<std::string>& args);
EventState runHeroes(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// The shown building menu's own button of that click code (the hero altar's entrance, 1),
// clicked as a finger would; false when the menu has no such button of its own.
bool clickOwnMenuButton(int code);

} // namespace quarvel_launcher
