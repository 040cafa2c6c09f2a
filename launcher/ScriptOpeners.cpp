#include "ScriptOpeners.h"

#include <cstdlib>

#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"

namespace quarvel_launcher {

namespace {

bool openUnionFlag(const std::string&, std::string&) {
    Quarvel::QVUnionFlagDlg::shared()->openDialog();
    return true;
}

bool openUnionBattle(const std::string&, std::string&) {
    Quarvel::QVUnionBattleDlg::shared()->openDialog();
    return true;
}

// The settings panel at a page: the link pages but 12 have no way in.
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

// The shared overwrite warning in its mode: 1 leads to the panel's page 13, 2 to the typed word.
bool openOverwriteWarning(const std::string& arg, std::string& why) {
    const int mode = arg.empty() ? 2 : std::atoi(arg.c_str());
    if (mode != 1 && mode != 2) {
        why = "no warning mode " + arg;
        return false;
    }
    Quarvel::QVGameSettingDlgOWWarning::shared()->warningMode = mode;
    Quarvel::QVGameSettingDlgOWWarning::shared()->openDialog();
    return true;
}

// The account dialogs are opened from the account information dialog, which is not drawn yet.
bool openRegistration(const std::string&, std::string&) {
    Quarvel::QVRegisterNewDlg::create()->openDialog();
    return true;
}

bool openPasswordChange(const std::string&, std::string&) {
    Quarvel::QVModifyPasswordDlg::create()->openDialog();
    return true;
}

bool openLogin(const std::string& arg, std::string& why) {
    if (arg != "1" && arg != "2") {
        why = "the login's type is 1 (bind) or 2 (change account)";
        return false;
    }
    Quarvel::QVSelectTypeDlg* dialog = Quarvel::QVSelectTypeDlg::create();
    dialog->selectType = std::atoi(arg.c_str());
    dialog->openDialog();
    return true;
}

bool openServerList(const std::string&, std::string&) {
    Quarvel::QVServerListDlg::create()->openDialog();
    return true;
}

// The gold mine's login confirmation of a type (1 to 5): the bubble's tap that raises type 5
// does not reach the bubble in the launcher's scene.
bool openGoldMineConfirm(const std::string& arg, std::string& why) {
    const int type = std::atoi(arg.c_str());
    if (type < 1 || type > 5) {
        why = "the confirmation's type is 1 to 5";
        return false;
    }
    Quarvel::QVGoldMineManager::shared()->showLoginFBConfirm(type);
    return true;
}

} // namespace

const std::vector<ScriptOpener>& scriptOpeners() {
    static const std::vector<ScriptOpener> openers = {
        {"QVUnionFlagDlg", "", &openUnionFlag},
        {"QVUnionBattleDlg", "", &openUnionBattle},
        {"QVGameSettingDlg", "PAGE", &openSettingsPage},
        {"QVGameSettingDlgOWWarning", "MODE", &openOverwriteWarning},
        {"QVRegisterNewDlg", "", &openRegistration},
        {"QVModifyPasswordDlg", "", &openPasswordChange},
        {"QVSelectTypeDlg", "TYPE (1 bind, 2 change account)", &openLogin},
        {"QVServerListDlg", "", &openServerList},
        {"QVGoldMineManager", "TYPE (a login confirmation, 1 to 5)", &openGoldMineConfirm},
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
