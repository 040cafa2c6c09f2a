/*
 * Runs the e-mail login form from its first drawing to the server's answer. The caller sets
 * selectType and the plain-login flag before opening, since initUIReadOver and onEnter choose
 * texts, buttons and row positions from them. A click on the submit row leads to submit, which
 * stops at the first form error, then at a malformed address, and only then hands the address and
 * password to the shared account model. The answer comes back through loginCallback to
 * renderErrorMsg, the same method that shows the form errors, so local and server codes share one
 * table of texts.
 */
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"

#include "Platform/Core/Log.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/UI/v2/dlg/account/QVAccountDlgParts.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"

namespace Quarvel {

using namespace accountdlg;

namespace {
constexpr int kDialogType = 48;
} // namespace

const char* const QVSelectTypeDlg::kMemberNames[] = {
    "lblTitle",  "btnClose",     "btnReturn",    "lblMsg",       "lblEmail",     "lblPwd",     "imgEmail",
    "imgPwd",    "lblSubmit",    "lblForgetPwd", "lblRegister",  "btnSubmit",    "btnForgetPwd", "btnRegister"};
const int QVSelectTypeDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVSelectTypeDlg* QVSelectTypeDlg::create() {
    auto* dialog = new QVSelectTypeDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

QVSelectTypeDlg::QVSelectTypeDlg() {
    dialogType_ = kDialogType;
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVSelectTypeDlg>();
}

// The fields and their placeholders were retained in onEnter, so each is given back here. The loop
// takes the array entries by reference so that the null is written to the entry itself.
QVSelectTypeDlg::~QVSelectTypeDlg() {
    platform::releaseAndNull(emailBox_);
    platform::releaseAndNull(passwordBox_);
    for (platform::Node*& placeholder : placeholders_) platform::releaseAndNull(placeholder);
}

platform::Node* QVSelectTypeDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVSelectTypeDlg", kLayoutFile);
    return root;
}

// Sets the texts of the bind form first, then lets forLogin_ overwrite some of them, so the flag
// must be set before the layout is read. The title is not final yet: onEnter replaces it when
// selectType is 1 or 2.
void QVSelectTypeDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
    for (const char* name : {"lblTitle", "lblSubmit", "lblRegister", "lblForgetPwd"}) outline(member(name));
    setText(member("lblEmail"), game("account"));
    setText(member("lblPwd"), game("password"));
    setText(member("lblTitle"), game("bind_account"));
    setText(member("lblSubmit"), game("btn_ok"));
    setText(member("lblForgetPwd"), game("forget_password"));
    setText(member("lblRegister"), game("register_account"));
    if (forLogin_) {
        setText(member("lblSubmit"), game("btn_ok"));
        setText(member("lblTitle"), game("login_account"));
        setText(member("lblMsg"), game("login_restrict_tip4"));
        for (const char* name : {"btnRegister", "btnForgetPwd", "lblForgetPwd", "lblRegister"}) show(member(name), false);
    } else {
        setText(member("lblSubmit"), game("submit"));
        setText(member("lblTitle"), game("bind_account"));
        setText(member("lblMsg"), "");
    }
}

void QVSelectTypeDlg::onEnter() {
    QVUIDialog::onEnter();
    // The touch goes to the button's parent, so that the whole row can be clicked. The control's
    // own touch handling is switched off, and onTouchClick therefore accepts the parent as well as
    // the button.
    for (const char* name : {"btnSubmit", "btnRegister", "btnForgetPwd"}) {
        platform::Node* button = member(name);
        if (auto* control = dynamic_cast<platform::ControlButton*>(button)) control->setTouchEnabled(false);
        if (button && button->getParent()) addTouchEventListener(button->getParent(), -1);
    }
    // The loop above has just registered these two rows as well. Plain login hides only the
    // buttons and labels, not their parents, so the rows have to be unregistered or they would
    // still be listening.
    if (forLogin_) {
        for (const char* name : {"btnRegister", "btnForgetPwd"}) {
            platform::Node* button = member(name);
            if (button && button->getParent()) removeTouchEventListener(button->getParent());
        }
    }
    // Type 0 keeps the title that initUIReadOver chose.
    if (selectType == 1) setText(member("lblTitle"), game("bind_account"));
    else if (selectType == 2) setText(member("lblTitle"), game("link_to_device_change_account"));
    platform::Node* reg = member("btnRegister");
    // Registration is offered neither when changing the account nor in plain login. The label
    // follows the button, and is hidden too if the layout has no such button.
    show(reg, selectType != 2 && !forLogin_);
    show(member("lblRegister"), reg && reg->isVisible());
    platform::Node* forget = member("btnForgetPwd");
    if (forget && forget->getParent()) {
        platform::Node* row = forget->getParent();
        // With the register button gone in type 2, the forgotten-password row moves to x 512;
        // otherwise it stands at 368. Its height is kept from the layout.
        row->setPosition(selectType == 2 ? 512 : 368, row->getPosition().y);
    }
    // Each field is made only while its pointer is null, so entering the scene again keeps what
    // the player typed and does not put the device's address back over it.
    if (!emailBox_) {
        if (platform::Node* place = member("imgEmail")) {
            platform::assignRetained(placeholders_[0], place);
            platform::assignRetained(emailBox_, makeField(place, platform::EditBox::EMAIL_ADDRESS, 50, false));
            setFieldText(emailBox_, deviceEmail());
        }
    }
    if (!passwordBox_) {
        if (platform::Node* place = member("imgPwd")) {
            platform::assignRetained(placeholders_[1], place);
            platform::assignRetained(passwordBox_, makeField(place, platform::EditBox::SINGLE_LINE, 16, true));
        }
    }
}

// A touch that no listener claimed but that lies on one of the edit fields is refused here, which
// leaves it to the field. Every other touch is claimed as long as the dialog is visible, including
// one that hit nothing.
bool QVSelectTypeDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    if (!claimed && touch) {
        for (QVEditBox* box : {emailBox_, passwordBox_}) {
            if (box && box->editField && QVTouchEventUtils::hitTest(box->editField, touch)) return false;
        }
    }
    return isVisible();
}

// The address is looked at first: with both fields empty the result is 26 and the player is asked
// for the account, and the password is asked for only after that is filled in.
int QVSelectTypeDlg::check() const {
    if (fieldText(emailBox_).empty()) return 26;
    if (fieldText(passwordBox_).empty()) return 28;
    return 0;
}

// Takes the codes of check (26, 28) as well as those of the server's answer. A code without a
// text, 0 included, gives an empty string and never null, so renderErrorMsg can test the first
// character.
const char* QVSelectTypeDlg::errorKey(int code) {
    switch (code) {
        case 2: return "wrong_password";
        case 3:
        case 33: return "no_account";
        case 26: return "input_account";
        case 28: return "input_password";
        default: return "";
    }
}

void QVSelectTypeDlg::renderErrorMsg(int code) {
    const char* key = errorKey(code);
    if (!isRunning()) {
        // The dialog closed before the server answered: the player still hears why.
        if (*key) tip(key);
        return;
    }
    setText(member("lblMsg"), *key ? game(key) : "");
}

// Only the code matters to the form. A code of 0 has no text and so empties the message line.
void QVSelectTypeDlg::loginCallback(QV_ACCOUNT_REP, int code) { renderErrorMsg(code); }

// Nothing is sent until both fields are filled and the address passes the model's format check.
// The message line is emptied before sending, so an old error does not stand there while the
// answer is awaited.
void QVSelectTypeDlg::submit() {
    const int code = check();
    if (code > 0) {
        renderErrorMsg(code);
        return;
    }
    const std::string email = fieldText(emailBox_);
    if (!QVAccountModel::checkEmail(email)) {
        setText(member("lblMsg"), game("error_format"));
        return;
    }
    setText(member("lblMsg"), "");
    QVAccountModel* model = QVAccountModel::shared();
    // The mode is written before the login call. Any selectType other than 1 or 2 leaves the
    // model's mode as it was.
    if (selectType == 1 || selectType == 2) model->mode = selectType;
    model->login(email, fieldText(passwordBox_), this,
                 [this](QV_ACCOUNT_REP result, int answerCode) { loginCallback(result, answerCode); });
}

void QVSelectTypeDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // True for the button or for its parent, the node that onEnter registered. A member missing
    // from the layout matches nothing.
    auto isButton = [this, node](const char* name) {
        platform::Node* button = member(name);
        return button && (node == button || node == button->getParent());
    };
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (isButton("btnSubmit")) {
        submit();
    } else if (isButton("btnForgetPwd")) {
        QVAccountModel::shared()->forgetPassword();
    } else if (isButton("btnRegister")) {
        QVRegisterNewDlg::create()->openDialog();
    }
}

// Close takes down all open dialogs, while return closes this one alone.
void QVSelectTypeDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }
void QVSelectTypeDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

} // namespace Quarvel
