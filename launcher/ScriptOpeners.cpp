#include "ScriptOpeners.h"

#include <cstdlib>

#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

namespace quarvel_launcher {

// What play cannot reach, and only that: every dialog a button of the game opens is played
// through that button (the union's flag picker and battle from the union information, the
// account dialogs from the account information), so a script shows the way a player takes.

namespace {

// The settings panel at a page: the device-linking pages (a code shown on the old device,
// typed on the new one) lie behind the panel's link button, which the panel keeps hidden
// and deaf, so they have no way in from play.
bool openSettingsPage(const std::string& arg, std::string& why) {
    const int page = arg.empty() ? 1 : std::atoi(arg.c_str());
    if (page < 1 || page > 17) {
        why = "no settings page " + arg;
        return false;
    }
    Quarvel::QVGameSettingDlg::shared()->page = page;
    Quarvel::QVGameSettingDlg::shared()->openDialog();
    return true;
}

// The shared overwrite warning in mode 1, which leads to the panel's page 13 and which
// nothing in play opens; mode 2, the typed word, comes with the start-up account check and
// the change of account.
bool openOverwriteWarning(const std::string& arg, std::string& why) {
    const int mode = arg.empty() ? 1 : std::atoi(arg.c_str());
    if (mode != 1) {
        why = "the warning's mode is 1 (play opens mode 2 at the start-up account check and the change of account)";
        return false;
    }
    Quarvel::QVGameSettingDlgOWWarning::shared()->warningMode = mode;
    Quarvel::QVGameSettingDlgOWWarning::shared()->openDialog();
    return true;
}

// The gold mine's login confirmations that nothing in play raises: 3 (the green picks) and
// 4. The build list raises 1, the gold mine's menu 2 and the gift bubble 5 ("tap-bubble").
bool openGoldMineConfirm(const std::string& arg, std::string& why) {
    const int type = std::atoi(arg.c_str());
    if (type != 3 && type != 4) {
        why = "the confirmation's type is 3 or 4 (play raises 1 from the build list, 2 from the gold mine's menu, 5 "
              "from the gift bubble)";
        return false;
    }
    Quarvel::QVGoldMineManager::shared()->showLoginFBConfirm(type);
    return true;
}

} // namespace

const std::vector<ScriptOpener>& scriptOpeners() {
    static const std::vector<ScriptOpener> openers = {
        {"QVGameSettingDlg", "PAGE", &openSettingsPage},
        {"QVGameSettingDlgOWWarning", "[1] (the mode)", &openOverwriteWarning},
        {"QVGoldMineManager", "TYPE (a login confirmation, 3 or 4)", &openGoldMineConfirm},
    };
    return openers;
}

const ScriptOpener* findScriptOpener(const std::string& name) {
    for (const ScriptOpener& opener : scriptOpeners()) {
        if (name == opener.name) return &opener;
    }
    return nullptr;
}

} // namespace quarvel_launcher
