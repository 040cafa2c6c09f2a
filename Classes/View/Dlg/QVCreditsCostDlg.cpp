/*
 * Asks for confirmation before credits are spent and calls the stored handler when the credits
 * button is touched. setup() stores the content, and initUIReadOver() later copies it into the
 * labels. A static list tracks the boxes that are open: create() adds each one, and onExit() or
 * the destructor takes it out.
 */
#include "View/Dlg/QVCreditsCostDlg.h"

#include <algorithm>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {

namespace {
std::vector<QVCreditsCostDlg*>& opened() {
    static std::vector<QVCreditsCostDlg*> dialogs;   // not retained: each leaves the list as it goes
    return dialogs;
}
// Harmless when the dialog is no longer listed, so onExit() and the destructor can both call it.
void forget(QVCreditsCostDlg* dialog) {
    auto& list = opened();
    list.erase(std::remove(list.begin(), list.end(), dialog), list.end());
}
const platform::Color4B kOutline(0, 0, 0, 255);
} // namespace

QVCreditsCostDlg* QVCreditsCostDlg::create() {
    auto* dialog = new QVCreditsCostDlg();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    opened().push_back(dialog);
    return dialog;
}

QVCreditsCostDlg::~QVCreditsCostDlg() { forget(this); }

// Has to run before the layout is read, since the labels are written only in initUIReadOver().
void QVCreditsCostDlg::setup(const std::string& title, const std::string& text, int credits, platform::Ref* target,
                             Handler handler) {
    title_ = title;
    text_ = text;
    credits_ = credits;
    target_ = target;
    handler_ = handler;
}

void QVCreditsCostDlg::setBtnLabel(const std::string& label) {
    buttonLabel_ = label;
    // Before the layout is read there is no button and the label is only stored; initUIReadOver()
    // then replaces it, so a caller's own label has to be set after that.
    if (btnCredits) QVCommUtil::setButtonTitle(btnCredits, label);
}

void QVCreditsCostDlg::initUIReadOver() {
    QVCostMsgDlg::initUIReadOver();
    if (btnCardSpeed) btnCardSpeed->setVisible(false);
    if (btnDetermine) btnDetermine->setVisible(false);
    if (imgCard) imgCard->setVisible(false);
    addTouchEventListener(btnCredits, -1);
    if (lblTitle) lblTitle->setString(title_);
    if (lblDesc) lblDesc->setString(text_);
    if (lblCredits) lblCredits->setString(std::to_string(credits_));
    // The empty key's text: no title until the caller gives one.
    setBtnLabel(QVLanguage::shared()->get("", nullptr, "game"));
    if (lblTitle) lblTitle->enableOutline(kOutline, 2);
    if (lblDesc) lblDesc->enableOutline(kOutline, 2);
}

void QVCreditsCostDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // Closing the box or running the handler may drop the last reference, and members are still
    // used afterwards.
    retain();
    if (node == btnClose_ || node == btnReturn) {
        closeDialog();
    } else if (node == btnCredits) {
        // The handler spends the credits; the box neither checks nor charges them.
        if (target_ && handler_) (target_->*handler_)(nullptr);
        // The handler may already have closed the box.
        if (getParent()) closeDialog();
    }
    release();
}

void QVCreditsCostDlg::onExit() {
    QVCostMsgDlg::onExit();
    forget(this);
}

const std::vector<QVCreditsCostDlg*>& QVCreditsCostDlg::getOpened() { return opened(); }

void QVCreditsCostDlg::clearOpened() {
    std::vector<QVCreditsCostDlg*> old;
    // The list is emptied first because removing a dialog can lead to forget(), which would
    // otherwise erase from the vector being walked.
    old.swap(opened());
    for (QVCreditsCostDlg* dialog : old) dialog->removeFromParent();
}

} // namespace Quarvel
