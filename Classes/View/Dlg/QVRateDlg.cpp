/*
 * Turns the inherited cost box into a question with one button. initUIReadOver hides the credit
 * parts and sets the texts, and a click on btnDetermine runs through onTouchClick to
 * onBtnDetermine, which acts and closes.
 */
#include "View/Dlg/QVRateDlg.h"

#include "Foundation/QVLanguage.h"
#include "Game/QVLoginUser.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"
#include "Foundation/QVRateSupport.h"

namespace Quarvel {

namespace {
std::string text(const char* key) { return QVLanguage::shared()->getGame(key); }
} // namespace

QVRateDlg* QVRateDlg::create() {
    auto* dialog = new QVRateDlg();
    // A dialog whose init fails has no other owner yet, so it is deleted directly. A good one is
    // autoreleased: the caller must add it to a parent or retain it to keep it.
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void QVRateDlg::initUIReadOver() {
    QVCostMsgDlg::initUIReadOver();
    for (platform::Node* node : {static_cast<platform::Node*>(nodeCredits), grpCard,
                                 static_cast<platform::Node*>(lblCredits), static_cast<platform::Node*>(btnCredits)}) {
        if (node) node->setVisible(false);
    }
    if (lblTitle) lblTitle->setString(text("rate_lable"));
    if (lblDesc) lblDesc->setString(text("rate_tip"));
    if (btnDetermine) btnDetermine->setVisible(true);
    QVUIFacade::setButtonTitle(btnDetermine, text("btn_open"), 0.9f, 0.75f, false);
    addTouchEventListener(btnDetermine, -1);
}

void QVRateDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnDetermine) {
        onBtnDetermine();
        return;
    }
    QVCostMsgDlg::onTouchClick(node, touch);
}

void QVRateDlg::onBtnDetermine() {
    // The flag below is set whatever the player does next, as no outcome of this call is looked
    // at.
    QVRateSupport::rateApp();
    // Travels with the next base save.
    QVLoginUser::shared()->setConfig("Rated", 1);
    closeDialog();
}

} // namespace Quarvel
