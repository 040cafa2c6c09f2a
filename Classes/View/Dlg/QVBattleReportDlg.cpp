#include "View/Dlg/QVBattleReportDlg.h"

#include "Platform/Core/Ref.h"
#include "View/UI/QVChatUI.h"

namespace Quarvel {

namespace {
QVBattleReportDlg* instance = nullptr;
}

QVBattleReportDlg* QVBattleReportDlg::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<QVBattleReportDlg>();
        instance->retain();
    }
    return instance;
}

void QVBattleReportDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

platform::Node* QVBattleReportDlg::createDialog() {
    // The panel's list arrives with the dialogs of its own screen; the root holds it.
    return platform::Node::create();
}

void QVBattleReportDlg::onCloseDialog() {
    QVChatUI::shared()->setUIVisible(true);
}

} // namespace Quarvel
