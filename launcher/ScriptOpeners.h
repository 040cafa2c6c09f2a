#pragma once

#include <string>
#include <vector>

namespace quarvel_launcher {

// What "open NAME [ARG]" can open: a dialog or panel that play cannot reach yet (its
// opener is not built, or it stands behind a vendor screen), by name. One row per dialog;
// open answers whether it opened, and why not.
struct ScriptOpener {
    const char* name;
    const char* arg;   // what ARG means, "" when the row takes none
    bool (*open)(const std::string& arg, std::string& why);
};

const std::vector<ScriptOpener>& scriptOpeners();
const ScriptOpener* findScriptOpener(const std::string& name);

} // namespace quarvel_launcher
