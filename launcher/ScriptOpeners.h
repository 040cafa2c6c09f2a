#pragma once

#include <string>
#include <vector>

namespace quarvel_launcher {

// What "open NAME [ARG]" can open: a dialog or panel that play cannot reach (nothing in
// the game opens it, or its button is kept hidden), by name. One row per dialog; open
// answers whether it opened, and why not. What a button opens is played through it.
struct ScriptOpener {
    const char* name;
    const char* arg;   // what ARG means, "" when the row takes none
    bool (*open)(const std::string& arg, std::string& why);
};

const std::vector<ScriptOpener>& scriptOpeners();
const ScriptOpener* findScriptOpener(const std::string& name);

} // namespace quarvel_launcher
