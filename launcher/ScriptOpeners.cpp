#include "ScriptOpeners.h"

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

} // namespace

const std::vector<ScriptOpener>& scriptOpeners() {
    static const std::vector<ScriptOpener> openers = {
        {"QVUnionFlagDlg", "", &openUnionFlag},
        {"QVUnionBattleDlg", "", &openUnionBattle},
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
