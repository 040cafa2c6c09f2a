/*
 * Shows the tutorial's attack result with a single way out, the button that closes the dialog and
 * switches to build mode.
 */
#include "View/Dlg/QVAttackResultInTutorialDlg.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVModeManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"

namespace Quarvel {

QVAttackResultInTutorialDlg* QVAttackResultInTutorialDlg::create() {
    auto* dialog = new QVAttackResultInTutorialDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

QVAttackResultInTutorialDlg::QVAttackResultInTutorialDlg() {
    // Registered by address in the constructor, so the binding exists before create() calls init()
    // and createDialog() can check the pointer after reading the layout.
    addMemberVariable("btnGoBack", &btnGoBack_);
}

platform::Node* QVAttackResultInTutorialDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    if (!btnGoBack_) platform::logAssert("btnGoBack", __FUNCTION__, __LINE__);
    return root;
}

void QVAttackResultInTutorialDlg::onEnter() {
    QVUIDialog::onEnter();
    // The title needs a real control button, while the touch listener below is added for a node of
    // whatever kind.
    if (auto* button = dynamic_cast<platform::ControlButton*>(btnGoBack_)) {
        QVCommUtil::setButtonTitle(button, QVLanguage::shared()->get("btn_returnhome", nullptr, "game"));
    }
    addTouchEventListener(btnGoBack_, -1);
}

void QVAttackResultInTutorialDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    // Only the way home: the base dialog's close button is not this box's.
    if (!node || node != btnGoBack_) return;
    // Keeps the dialog alive through closeDialog() and the mode switch, which might otherwise
    // release it midway.
    retain();
    closeDialog();
    QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
    release();
}

} // namespace Quarvel
