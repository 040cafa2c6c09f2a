#include "View/Dlg/QVChatDlg.h"

#include "Platform/Core/Ref.h"
#include "View/UI/QVChatUI.h"

namespace Quarvel {

namespace {
QVChatDlg* instance = nullptr;
}

QVChatDlg* QVChatDlg::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<QVChatDlg>();
        instance->retain();
    }
    return instance;
}

void QVChatDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

platform::Node* QVChatDlg::createDialog() {
    // The panel's list arrives with the dialogs of its own screen; the root holds it.
    return platform::Node::create();
}

void QVChatDlg::onCloseDialog() {
    QVChatUI::shared()->setUIVisible(true);
}

} // namespace Quarvel
