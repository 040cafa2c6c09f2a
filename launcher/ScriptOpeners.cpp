#include "ScriptOpeners.h"

#include <cstdlib>

#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"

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

} // namespace

const std::vector<ScriptOpener>& scriptOpeners() {
    static const std::vector<ScriptOpener> openers = {
        {"QVUnionFlagDlg", "", &openUnionFlag},
        {"QVUnionBattleDlg", "", &openUnionBattle},
        {"QVRegisterNewDlg", "", &openRegistration},
        {"QVModifyPasswordDlg", "", &openPasswordChange},
        {"QVSelectTypeDlg", "TYPE (1 bind, 2 change account)", &openLogin},
        {"QVServerListDlg", "", &openServerList},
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
