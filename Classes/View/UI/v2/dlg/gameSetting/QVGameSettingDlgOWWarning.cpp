/*
 * Two dialogs that guard the overwriting of an account during device linking. The warning shows
 * the level and name of the account that takes over, and its OK button leads, depending on
 * warningMode, either to page 13 of the settings panel or to the second dialog. That one asks for
 * a localized word: its input field passes each text change back to the dialog, which enables the
 * confirm button only while the text matches, and a click then closes it and starts the relink.
 * Both dialogs are shared instances kept in file-level pointers until their purge() runs.
 */
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlgOWWarning.h"

#include <cstring>

#include "Foundation/QVLanguage.h"
#include "Game/QVAccount.h"
#include "Model/QVAccountModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"

namespace Quarvel {

namespace {
// Each pointer owns one reference, given up in the matching purge(). After that the next shared()
// builds a fresh dialog.
QVGameSettingDlgOWWarning* warningInstance = nullptr;
QVGameSettingDlgOWConfirm* confirmInstance = nullptr;

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// A null node or one of another type is skipped silently, because the cast then yields null. A
// layout without the label therefore loses only its text.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void title(platform::Node* node, const char* key) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, game(key), 0.9f, 0.75f, false);
    }
}

} // namespace

// --- the warning ------------------------------------------------------------------------------

const char* const QVGameSettingDlgOWWarning::kMemberNames[] = {"lblTitle", "lblContent", "btnOK", "btnCancel"};
// Must equal the number of names above, since the constructor passes array and count separately.
const int QVGameSettingDlgOWWarning::kMemberCount = 4;

QVGameSettingDlgOWWarning* QVGameSettingDlgOWWarning::shared() {
    if (!warningInstance) {
        warningInstance = create();
        // create() hands back an autoreleased object, so without this retain the static pointer
        // would dangle once the pool drains.
        warningInstance->retain();
    }
    return warningInstance;
}

QVGameSettingDlgOWWarning* QVGameSettingDlgOWWarning::create() {
    auto* dialog = new QVGameSettingDlgOWWarning();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

void QVGameSettingDlgOWWarning::purge() {
    if (!warningInstance) return;
    warningInstance->removeFromParent();
    platform::releaseAndNull(warningInstance);
}

QVGameSettingDlgOWWarning::QVGameSettingDlgOWWarning() {
    declareMembers(kMemberNames, kMemberCount, QVMemberCheck::KIND_BY_PREFIX);
}

void QVGameSettingDlgOWWarning::openDialog(bool withOverlay) {
    // Counts requests, so opening a dialog that is already on show counts as well.
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

platform::Node* QVGameSettingDlgOWWarning::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVGameSettingDlgOWWarning", kLayoutFile);
    return root;
}

void QVGameSettingDlgOWWarning::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    QVAccount* account = QVAccount::shared();
    // The account's ulevel and uname must be filled in before this runs, as the text is built from
    // their values at this moment. The arguments have to keep the order of "%d%s": the number
    // first, then the name.
    setText(memberNamed("lblTitle"), game("link_to_device_overwrite_warning_tittle"));
    // The level and the name of the account that takes over, not the player's own.
    setText(memberNamed("lblContent"), QVLanguage::shared()->getText("link_to_device_overwrite_warning_content_android",
                                                                     "%d%s", account->ulevel, account->uname.c_str()));
    title(memberNamed("btnOK"), "btn_ok");
    title(memberNamed("btnCancel"), "btn_cancel");
}

void QVGameSettingDlgOWWarning::onEnter() {
    QVUIDialog::onEnter();
    // A new button needs both a listener here and a branch in onTouchClick, which tells the
    // buttons apart by comparing node pointers.
    addTouchEventListener(memberNamed("btnOK"), -1);
    addTouchEventListener(memberNamed("btnCancel"), -1);
}

void QVGameSettingDlgOWWarning::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == memberNamed("btnOK")) {
        onBtnOKClicked();
    } else if (node == memberNamed("btnCancel")) {
        onBtnCancelClicked();
    }
}

void QVGameSettingDlgOWWarning::onBtnOKClicked() {
    // The calls below may take this dialog off its parent and drop the last other reference. The
    // extra one keeps the object alive for the getParent() test.
    retain();
    if (warningMode == 1) {
        QVGameSettingDlg* panel = QVGameSettingDlg::shared();
        // Set before the panel is touched: a running panel switches to this page through
        // changeContent(), while one that is not running is opened with the page already chosen.
        panel->page = 13;
        if (panel->isRunning()) {
            panel->changeContent();
        } else {
            panel->openDialog();
        }
    } else if (warningMode == 2) {
        QVGameSettingDlgOWConfirm::shared()->openDialog();
    }
    // Skipped when opening the other dialog has already detached this one. With a warningMode
    // other than 1 or 2, this closing step is all that OK does.
    if (getParent()) onCloseDialogActionCallBack();
    release();
}

void QVGameSettingDlgOWWarning::onBtnCancelClicked() { closeDialog(); }

void QVGameSettingDlgOWWarning::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    retain();
    // The base class goes first and may end in a button click that closes this dialog. The
    // getParent() test then keeps the same touch from closing the other dialogs too.
    QVUIElement::onTouchEnded(touch, event);
    if (touch && getParent() && outsideCentredBox(touch->getLocation(), kOverwriteBoxWidth, kOverwriteBoxHeight)) {
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    release();
}

// --- the word field ---------------------------------------------------------------------------

QVConfirmInputEditBox* QVConfirmInputEditBox::create(QVGameSettingDlgOWConfirm* owner) {
    auto* box = new QVConfirmInputEditBox();
    // Stored without a retain: the dialog holds a reference to the field, so one in the other
    // direction would form a cycle and neither would be freed.
    box->owner_ = owner;
    box->init();
    box->autorelease();
    return box;
}

void QVConfirmInputEditBox::editBoxTextChanged(platform::EditBox* box, const std::string& text) {
    QVEditBox::editBoxTextChanged(box, text);
    if (owner_) owner_->onConfirmEditBoxChanged(box, text);
}

// --- the typed confirmation -------------------------------------------------------------------

const char* const QVGameSettingDlgOWConfirm::kMemberNames[] = {"lblTitle", "lblTip1",    "lblTip2",  "lblLevel",
                                                               "lblName",  "imgConfirm", "btnClose", "btnConfirm"};
const int QVGameSettingDlgOWConfirm::kMemberCount = 8;

QVGameSettingDlgOWConfirm* QVGameSettingDlgOWConfirm::shared() {
    if (!confirmInstance) {
        // Unlike the warning, this object is not autoreleased: the reference from new is the one
        // purge() releases, and an additional retain here would leak it.
        confirmInstance = new QVGameSettingDlgOWConfirm();
        confirmInstance->init();
    }
    return confirmInstance;
}

void QVGameSettingDlgOWConfirm::purge() {
    if (!confirmInstance) return;
    confirmInstance->removeFromParent();
    platform::releaseAndNull(confirmInstance);
}

QVGameSettingDlgOWConfirm::QVGameSettingDlgOWConfirm() {
    declareMembers(kMemberNames, kMemberCount, QVMemberCheck::KIND_BY_PREFIX);
}

QVGameSettingDlgOWConfirm::~QVGameSettingDlgOWConfirm() {
    // The inner field has editBox_ as its delegate. Detaching it first avoids a call into a freed
    // object if the field outlives the wrapper.
    if (editBox_ && editBox_->editField) editBox_->editField->setDelegate(nullptr);
    platform::releaseAndNull(editBox_);
}

platform::Node* QVGameSettingDlgOWConfirm::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVGameSettingDlgOWConfirm", kLayoutFile);
    return root;
}

void QVGameSettingDlgOWConfirm::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    QVAccount* account = QVAccount::shared();
    addTouchEventListener(btnClose_, -1);
    addTouchEventListener(memberNamed("btnConfirm"), -1);
    if (auto* confirm = dynamic_cast<platform::ControlButton*>(memberNamed("btnConfirm"))) confirm->setEnabled(false);
    setText(memberNamed("lblTitle"), game("link_to_device_confirm_title"));
    // This affects only the wording of the first tip. An s1 without the domain selects the Android
    // text.
    const bool madeOnIOS = account->s1.find(kIOSMailDomain) != std::string::npos;
    setText(memberNamed("lblTip1"), game(madeOnIOS ? "link_to_device_confirm_tip1_androidloginios"
                                                   : "link_to_device_confirm_tip1_android"));
    // Kept in a member so that the word shown in the second tip and the word compared while typing
    // are the same string, whatever the language.
    confirmWord = game("link_to_device_confirm");
    setText(memberNamed("lblTip2"), QVLanguage::shared()->getText("link_to_device_confirm_tip2", "%s", confirmWord.c_str()));
    setText(memberNamed("lblLevel"), std::to_string(account->ulevel));
    setText(memberNamed("lblName"), account->uname);
    // The field is built once and retained. If this method runs again, it is only emptied below.
    if (!editBox_) {
        platform::assignRetained(editBox_, QVConfirmInputEditBox::create(this));
        editBox_->arrangeToNode(memberNamed("imgConfirm"), 0, 0, 0, 0);
        if (platform::EditBox* field = editBox_->editField) {
            field->setFontName("Arial-BoldMT");
            field->setFontSize(22);
            // The confirmation word of every language has to fit in this limit, or it could not be
            // typed in full and the button would stay disabled.
            field->setMaxLength(50);
            field->setInputMode(platform::EditBox::SINGLE_LINE);
            field->setReturnType(platform::EditBox::DONE);
            field->setDelegate(editBox_);
        }
    }
    if (editBox_->editField) editBox_->editField->setText("");
    title(memberNamed("btnConfirm"), "btn_ok");
}

void QVGameSettingDlgOWConfirm::onConfirmEditBoxChanged(platform::EditBox*, const std::string& text) {
    // Byte for byte: no trimming, no case folding. A later change that breaks the word
    // disables the button again.
    if (auto* confirm = dynamic_cast<platform::ControlButton*>(memberNamed("btnConfirm"))) {
        // With the word "Yes", the inputs "yes" and "Yes " both leave the button disabled. The
        // empty() test matters when the text lookup gives an empty word, which would otherwise
        // match an empty field.
        confirm->setEnabled(!confirmWord.empty() && text == confirmWord);
    }
}

void QVGameSettingDlgOWConfirm::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        closeDialog();
        return;
    }
    auto* confirm = dynamic_cast<platform::ControlButton*>(memberNamed("btnConfirm"));
    // The button may be missing and confirm null, but node is not null here, so the first test
    // returns before isEnabled() is reached. The second ignores clicks while the word is not
    // matched.
    if (node != confirm || !confirm->isEnabled()) return;
    retain();
    closeDialog();
    // Without a code the relink carries no "scode"; its answer restarts the game, and a
    // refusal only shows a message.
    QVAccountModel::shared()->relink("");
    release();
}

bool QVGameSettingDlgOWConfirm::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    // A touch on the input field that the base class did not claim is let go, so that the field
    // can receive it. Any other touch is claimed while the dialog is visible, even on empty space,
    // which keeps it from what lies below.
    if (!claimed && touch && editBox_ && QVTouchEventUtils::hitTest(editBox_, touch)) return false;
    return isVisible();
}

void QVGameSettingDlgOWConfirm::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    retain();
    QVUIElement::onTouchEnded(touch, event);
    if (touch && getParent() && outsideCentredBox(touch->getLocation(), kOverwriteBoxWidth, kOverwriteBoxHeight)) {
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    release();
}

} // namespace Quarvel
