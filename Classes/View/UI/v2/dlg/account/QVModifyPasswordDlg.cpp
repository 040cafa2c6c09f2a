/*
 * Collects and checks the entries for a password change, and, in QVRegisterNewDlg, for a new
 * account on the same layout. initUIReadOver sets the title and the e-mail text, and onEnter then
 * lays input fields over placeholders; the registration dialog hides the e-mail text in the first
 * step so that the second makes an e-mail field. On submit, check looks for missing or differing
 * entries, acceptsEmailAndPassword tests their form, and QVAccountModel gets the request. Local
 * failures and server answers share one set of codes, which errorKey turns into texts.
 */
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"

#include "Game/QVAccount.h"
#include "Platform/Core/Log.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/UI/v2/dlg/account/QVAccountDlgParts.h"

namespace Quarvel {

using namespace accountdlg;

namespace {
constexpr int kDialogType = 47;
// The order fixes the index used for fields_ and placeholders_ throughout: 0 e-mail, 1 old
// password, 2 new password, 3 its repetition.
const char* const kPlaceholders[4] = {"imgEmail", "imgOldPwd", "imgNewPwd", "imgReNewPwd"};
} // namespace

const char* const QVModifyPasswordDlg::kMemberNames[] = {
    "lblTitle",       "btnClose",          "btnReturn",      "lblTip",         "lblErrorMsg",      "grpEmail",
    "lblEmail",       "txtEmail",          "grpOldPassWord", "lblOldPassWord", "lblNewPassWord",   "lblReNewPassWord",
    "imgEmail",       "imgOldPwd",         "imgNewPwd",      "imgReNewPwd",    "grpForgetPassword", "lblSubmit",
    "lblForgetPassword", "btnSubmit",      "btnForgetPassword"};
const int QVModifyPasswordDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// The result is autoreleased, so the caller must not release it and has to open or retain it
// straight away.
QVModifyPasswordDlg* QVModifyPasswordDlg::create() {
    auto* dialog = new QVModifyPasswordDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

QVModifyPasswordDlg::QVModifyPasswordDlg() {
    dialogType_ = kDialogType;
    declareMembers(kMemberNames, kMemberCount);
    addCornerSelectors<QVModifyPasswordDlg>();
}

QVModifyPasswordDlg::~QVModifyPasswordDlg() {
    // Fields and placeholders were each retained in makeFieldOnce; entries never made are still
    // null.
    for (QVEditBox*& field : fields_) platform::releaseAndNull(field);
    for (platform::Node*& placeholder : placeholders_) platform::releaseAndNull(placeholder);
}

platform::Node* QVModifyPasswordDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVModifyPasswordDlg", kLayoutFile);
    return root;
}

void QVModifyPasswordDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    for (const char* name : {"lblTitle", "txtEmail", "lblSubmit", "lblForgetPassword", "lblErrorMsg"}) {
        outline(member(name));
    }
    setText(member("lblTitle"), game("modify_password"));
    std::string email = QVAccount::shared()->s1;
    if (email.empty()) email = deviceEmail();
    show(member("txtEmail"), true);
    setText(member("txtEmail"), email);
    // The e-mail field may not exist yet at this point, in which case the call does nothing.
    if (!email.empty()) setFieldText(fields_[0], email);
    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
}

// Makes a field at most once, so that entering the dialog again keeps what was typed. Without a
// placeholder it leaves the entry null, and fieldText later reads that as empty.
void QVModifyPasswordDlg::makeFieldOnce(int index) {
    if (fields_[index]) return;
    platform::Node* place = member(kPlaceholders[index]);
    if (!place) return;
    // Retained before makeField, since the new field takes the placeholder's place in the tree and
    // could otherwise drop its last reference.
    platform::assignRetained(placeholders_[index], place);
    // Index 0 gets the e-mail keyboard, 50 characters and readable text; the three password fields
    // get 16 characters and hidden input.
    const bool email = index == 0;
    platform::assignRetained(fields_[index], makeField(place, email ? platform::EditBox::EMAIL_ADDRESS
                                                                  : platform::EditBox::SINGLE_LINE,
                                                       email ? 50 : 16, !email));
}

void QVModifyPasswordDlg::onEnter() {
    QVUIDialog::onEnter();
    show(member("lblTip"), false);
    for (const char* name : {"btnSubmit", "btnForgetPassword"}) {
        platform::Node* button = member(name);
        // The control's own touch handling is turned off and the listener goes on its parent, so
        // taps on the surrounding node count too. onTouchClick therefore accepts either node.
        if (auto* control = dynamic_cast<platform::ControlButton*>(button)) control->setTouchEnabled(false);
        if (button && button->getParent()) addTouchEventListener(button->getParent(), -1);
    }
    platform::Node* text = member("txtEmail");
    // The address is either shown as text or typed into a field, not both. Password fields are
    // made in both dialogs, even where their row is hidden afterwards.
    if (!text || !text->isVisible()) makeFieldOnce(0);
    for (int i = 1; i < 4; ++i) makeFieldOnce(i);
    setText(member("lblEmail"), game("email"));
    setText(member("lblOldPassWord"), game("old_password"));
    setText(member("lblNewPassWord"), game("new_password"));
    setText(member("lblReNewPassWord"), game("re_password"));
    setText(member("lblForgetPassword"), game("forget_password"));
    setText(member("lblSubmit"), game("submit"));
}

// Returns false over an input field so that the edit box receives the touch. Fields that were
// never made or have no parent are passed over.
bool QVModifyPasswordDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    if (!claimed && touch) {
        for (QVEditBox* field : fields_) {
            if (field && field->getParent() && QVTouchEventUtils::hitTest(field->editField, touch)) return false;
        }
    }
    return isVisible();
}

// Reads the address from the source that matches the display: the account while the text is
// visible, the typed field otherwise.
std::string QVModifyPasswordDlg::getInputEmail() const {
    platform::Node* text = member("txtEmail");
    if (text && text->isVisible()) return QVAccount::shared()->s1;
    return fieldText(fields_[0]);
}

// Returns the code of the first failure, or 0. Hidden rows are not checked, which is how
// registration gets by without an old password. For example, "abc" repeated as "abd" gives 3,
// while an empty new password gives 28 before the two are compared.
int QVModifyPasswordDlg::check() const {
    platform::Node* emailRow = member("grpEmail");
    platform::Node* oldRow = member("grpOldPassWord");
    if (emailRow && emailRow->isVisible() && getInputEmail().empty()) return 26;
    if (oldRow && oldRow->isVisible() && fieldText(fields_[1]).empty()) return 30;
    const std::string password = fieldText(fields_[2]);
    if (password.empty()) return 28;
    if (password != fieldText(fields_[3])) return 3;
    return 0;
}

// Codes 27, 31 and 32 are not returned by check; they can only come in through the callbacks.
// Codes without a text give "", not null, so callers may read the first character.
const char* QVModifyPasswordDlg::errorKey(int code) {
    switch (code) {
        case 3: return "password_dif";
        case 26: return "input_email_tip";
        case 27: return "email_existed";
        case 28: return "input_password";
        case 30: return "input_old_password";
        case 31: return "wrong_password";
        case 32: return "no_account";
        default: return "";
    }
}

void QVModifyPasswordDlg::renderErrorMsg(int code) {
    const char* key = errorKey(code);
    if (!isRunning()) {
        // The dialog closed before the server answered: the player still hears why.
        if (*key) tip(key);
        return;
    }
    // A code without a text, such as 0, clears the message left by an earlier attempt.
    setText(member("lblErrorMsg"), *key ? game(key) : "");
}

// Both callbacks go by the code alone and ignore the first argument.
void QVModifyPasswordDlg::modifyPassWordCallback(QV_ACCOUNT_REP, int code) { renderErrorMsg(code); }
void QVModifyPasswordDlg::registerAccountCallback(QV_ACCOUNT_REP, int code) { renderErrorMsg(code); }

// Tests the address first, so only one message shows when both are wrong. Passing clears the
// label, which keeps an old error from standing there while the request is under way.
bool QVModifyPasswordDlg::acceptsEmailAndPassword(const std::string& email, const std::string& password) {
    if (!QVAccountModel::checkEmail(email)) {
        setText(member("lblErrorMsg"), game("error_format"));
        return false;
    }
    if (!QVAccountModel::checkPassword(password)) {
        setText(member("lblErrorMsg"), game("password_error"));
        return false;
    }
    setText(member("lblErrorMsg"), "");
    return true;
}

// Missing entries are reported before wrong formats. The old password is sent as typed, without
// the format test, and the server judges it.
void QVModifyPasswordDlg::onSubmit() {
    const int code = check();
    if (code > 0) {
        renderErrorMsg(code);
        return;
    }
    const std::string email = getInputEmail();
    // A new password follows the same rule as at registration.
    const std::string password = fieldText(fields_[2]);
    if (!acceptsEmailAndPassword(email, password)) return;
    QVAccountModel::shared()->modifyPassWord(email, fieldText(fields_[1]), password, this,
                                             [this](QV_ACCOUNT_REP result, int answerCode) {
                                                 modifyPassWordCallback(result, answerCode);
                                             });
}

void QVModifyPasswordDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // Either button may be missing from the layout; the null tests below keep getParent from being
    // called on it.
    platform::Node* submit = member("btnSubmit");
    platform::Node* forget = member("btnForgetPassword");
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (submit && (node == submit || node == submit->getParent())) {
        onSubmit();
    } else if (forget && (node == forget || node == forget->getParent())) {
        QVAccountModel::shared()->forgetPassword();
    }
}

void QVModifyPasswordDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }
void QVModifyPasswordDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

// --- registration -----------------------------------------------------------------------------

QVRegisterNewDlg* QVRegisterNewDlg::create() {
    auto* dialog = new QVRegisterNewDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

// The base version shows "txtEmail" and sets the other title, so both corrections come after it.
// Hiding the text here, before onEnter, is what makes the base create field 0.
void QVRegisterNewDlg::initUIReadOver() {
    QVModifyPasswordDlg::initUIReadOver();
    setText(member("lblTitle"), game("register_account"));
    show(member("txtEmail"), false);
}

// The base call comes first because the steps below move and fill the fields it makes, and because
// it hides "lblTip", which registration needs.
void QVRegisterNewDlg::onEnter() {
    QVModifyPasswordDlg::onEnter();
    show(member("lblTip"), true);
    show(member("lblErrorMsg"), true);
    show(member("grpEmail"), true);
    show(member("grpOldPassWord"), false);
    show(member("grpForgetPassword"), false);
    platform::Node* emailRow = member("grpEmail");
    platform::Node* oldRow = member("grpOldPassWord");
    // With the old-password row at y 300 and the e-mail row at y 240, the e-mail row ends up at
    // 300. swapped_ limits this to once, as a second entry would swap the rows back.
    if (emailRow && oldRow && !swapped_) {
        // The e-mail row takes the first row's place.
        const platform::Vec2 first = oldRow->getPosition();
        oldRow->setPosition(emailRow->getPosition());
        emailRow->setPosition(first);
        swapped_ = true;
        // The field was laid out before its row moved, so its editor is placed again from the
        // retained placeholder.
        if (fields_[0]) fields_[0]->reSetEditorPosition(placeholders_[0], 0, 0);
    }
    const std::string email = deviceEmail();
    // Fills the field now that it exists; an empty device address leaves the text as it is.
    if (!email.empty()) setFieldText(fields_[0], email);
    setText(member("lblTip"), game("password_tip"));
    setText(member("lblEmail"), game("email"));
    setText(member("lblNewPassWord"), game("password"));
    setText(member("lblReNewPassWord"), game("re_password"));
    setText(member("lblTitle"), game("register_account"));
}

// The dialog closes only after both tests have passed, so refused input stays on screen to be
// corrected. A later server error then reaches the player as a tip through renderErrorMsg.
void QVRegisterNewDlg::onSubmit() {
    const int code = check();
    if (code > 0) {
        renderErrorMsg(code);
        return;
    }
    // The texts are copied out before closeDialog, so the request does not depend on the fields
    // afterwards.
    const std::string email = fieldText(fields_[0]);
    const std::string password = fieldText(fields_[2]);
    if (!acceptsEmailAndPassword(email, password)) return;
    retain();   // closing drops the dialog layer's reference
    closeDialog();
    QVAccountModel::shared()->registerAccount(email, password, this, [this](QV_ACCOUNT_REP result, int answerCode) {
        registerAccountCallback(result, answerCode);
    });
    // Can destroy the dialog, so it has to remain the last statement.
    release();
}

} // namespace Quarvel
