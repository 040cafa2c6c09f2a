/*
 * Binds the nodes of the price box and handles its two corner buttons. Close asks the facade to
 * close all dialogs, while return closes this box alone. Either can arrive as a touch or through a
 * control selector, and both routes do the same. The price, text and pay button are only bound
 * here; subclasses give them content and behaviour.
 */
#include "View/Dlg/QVCostMsgDlg.h"

#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
const platform::Color4B kOutline(0, 0, 0, 255);
} // namespace

const char* const QVCostMsgDlg::kMemberNames[] = {"lblTitle",    "btnClose",   "btnReturn",    "lblDesc",
                                                  "nodeCredits", "lblCredits", "btnCredits",   "btnDetermine",
                                                  "grpCard",     "imgCard",    "btnCardSpeed"};
const int QVCostMsgDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

platform::Node* QVCostMsgDlg::createDialog() { return read(kLayoutFile, this, this, 0, 0, false); }

bool QVCostMsgDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    // The base sees each name first, whatever the target. Its result is dropped, which is why the
    // last line has to report "btnClose" as handled.
    QVUIDialog::onAssignLayoutMember(target, memberName, node);
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    QV_KVT_MEMBER("lblDesc", lblDesc);
    QV_KVT_MEMBER("nodeCredits", nodeCredits);
    QV_KVT_MEMBER("lblCredits", lblCredits);
    QV_KVT_MEMBER("btnCredits", btnCredits);
    QV_KVT_MEMBER("btnDetermine", btnDetermine);
    QV_KVT_MEMBER("grpCard", grpCard);
    QV_KVT_MEMBER("imgCard", imgCard);
    QV_KVT_MEMBER("btnCardSpeed", btnCardSpeed);
    return memberName == "btnClose";
}

void QVCostMsgDlg::initUIReadOver() {
    fitCornerButton(btnClose_);
    fitCornerButton(btnReturn);
    // Return is shown only while the dialog manager reports that it is not empty.
    if (btnReturn) btnReturn->setVisible(!QVDialogManager::shared()->dialogEmpty());
    addTouchEventListener(btnClose_, -1);
    addTouchEventListener(btnReturn, -1);
    QVUIDialog::initUIReadOver();
    if (lblTitle) lblTitle->enableOutline(kOutline, 2);
    if (lblCredits) lblCredits->enableOutline(kOutline, 2);
}

// A subclass that overrides this without calling it has to handle both corner buttons itself.
void QVCostMsgDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        QVUIFacade::shared()->closeAllDialogs(false);
    } else if (node == btnReturn) {
        closeDialog();
    }
}

void QVCostMsgDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(false); }
void QVCostMsgDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

} // namespace Quarvel
