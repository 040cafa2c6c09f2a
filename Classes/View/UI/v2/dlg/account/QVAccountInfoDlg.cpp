/*
 * Shows the player's account, base name, user id and server, and carries out the actions behind
 * its buttons. initUIReadOver fills the texts, makes the name box and registers touch listeners;
 * onEnter refreshes the account buttons and social marks, and onTouchClick routes each tap by
 * comparing node pointers. Naming has two routes: while the name is still the user id, onSaveBtn
 * sends a free user/save request, and afterwards preRename reveals a credits button whose tap runs
 * doRename through the store. Both routes put the wanted name in the static newName before they
 * ask, and meet in changeNameSuccess, which reads it back. nameAction_ holds what "btnChangeName"
 * does at the moment, so its title and this pointer must change together.
 */
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"

#include <cstring>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStringUtil.h"
#include "Foundation/QVWordFilter.h"
#include "Game/QVAccount.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVFriendManager.h"
#include "Model/QVGoogleChannel.h"
#include "Model/QVStore.h"
#include "Model/QVTalkingDataModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"
#include "View/UI/v2/dlg/account/QVSelectTypeDlg.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"

namespace Quarvel {

namespace {
constexpr int kTipStyle = 1003;
// user/save answers a name another player holds with this code.
constexpr int kNameTaken = 56;

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// dynamic_cast yields null for a null node as well as for another kind of node, so a member absent
// from the layout is skipped without a check at the call.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

// Like setText, does nothing for a missing node or one that is not a ControlButton.
void title(platform::Node* node, const char* key) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, game(key), 0.9f, 0.75f, false);
    }
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void tip(const char* key) { QVUIFacade::shared()->addScrollTip(game(key).c_str(), kTipStyle); }

} // namespace

// Every member, its kind told by its prefix: "lbl" labels, "btn" buttons, "img" sprites.
const char* const QVAccountInfoDlg::kMemberNames[] = {
    "lblTitle",     "btnReturn",   "lblAccount",  "lblAccountValue", "btnChangeAccount", "btnChangePwd",
    "imgFaceBook",  "imgGoogle",   "lblBaseId",   "lblBaseIdValue",  "imgCancel",        "lblName",
    "lblNameInput", "btnRandom",   "btnChangeName", "lblRenameTip",  "nodeCredits",      "imgName",
    "lblCredits",   "btnCredits",  "lblServer",   "lblServerValue",  "btnChangeServer",  "lblPersent",
    "btnClose"};
const int QVAccountInfoDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// Shared by all instances and kept until the next attempt or purge. It holds the name being asked
// for, which becomes the player's name only in changeNameSuccess.
std::string QVAccountInfoDlg::newName;

QVAccountInfoDlg* QVAccountInfoDlg::shared() { return QVDialogSingleton<QVAccountInfoDlg>::shared(); }

void QVAccountInfoDlg::purge() {
    QVDialogSingleton<QVAccountInfoDlg>::purge();
    newName.clear();
}

QVAccountInfoDlg* QVAccountInfoDlg::create() {
    return QVDialogSingleton<QVAccountInfoDlg>::made(new QVAccountInfoDlg());
}

QVAccountInfoDlg::QVAccountInfoDlg() {
    declareMembers(kMemberNames, kMemberCount, QVMemberCheck::KIND_BY_PREFIX);
    // Has to follow declareMembers, which would otherwise go by the "img" prefix and expect a
    // sprite here.
    setMemberKind("imgName", QVMemberKind::NODE);   // a plain placeholder node
    addCornerSelectors<QVAccountInfoDlg>();
}

// Balances the assignRetained in initUIReadOver; the box may also be null when the layout was
// never read.
QVAccountInfoDlg::~QVAccountInfoDlg() { platform::releaseAndNull(nameBox_); }

platform::Node* QVAccountInfoDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVAccountInfoDlg", kLayoutFile);
    return root;
}

void QVAccountInfoDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

// Compares text, so user id 4711 with the name "4711" counts as unnamed. The answer changes as
// soon as setPlayerName stores another name, which is why callers ask again instead of keeping the
// result.
bool QVAccountInfoDlg::hasDefaultName() {
    return QVGameWorld::shared()->getPlayerName() == std::to_string(QVLoginUser::shared()->getUserId());
}

// The listener sits on the mark's parent, so taps arrive with the parent as their node.
// Registration and onTouchClick both go through this method to agree on that node; null means
// there is no mark to tap.
platform::Node* QVAccountInfoDlg::googleHolder() const {
    platform::Node* mark = member("imgGoogle");
    return mark ? mark->getParent() : nullptr;
}

platform::Node* QVAccountInfoDlg::facebookHolder() const {
    platform::Node* mark = member("imgFaceBook");
    return mark ? mark->getParent() : nullptr;
}

// An absent box reads as an empty name, which checkedName then refuses.
std::string QVAccountInfoDlg::typedName() const {
    return nameBox_ && nameBox_->editField ? nameBox_->editField->getText() : std::string();
}

void QVAccountInfoDlg::setTypedName(const std::string& name) {
    if (nameBox_ && nameBox_->editField) nameBox_->editField->setText(name);
}

// Puts the dialog in its resting state. Parts that depend on data are hidden first and shown again
// only when the data supports them, so a repeated call leaves nothing over from an earlier state.
void QVAccountInfoDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    setText(member("lblRenameTip"), game("save"));
    show(member("lblRenameTip"), false);
    show(member("lblNameInput"), false);
    show(member("nodeCredits"), false);
    setText(member("lblTitle"), game("account_man"));
    setText(member("lblAccount"), game("account"));
    setText(member("lblAccountValue"), "");
    setText(member("lblName"), game("name_label"));
    setText(member("lblBaseId"), game("baseId_lable"));
    setText(member("lblServer"), game("server_label"));
    setText(member("lblPersent"), game("privacy_tos"));
    title(member("btnChangeServer"), "changeServerBtn_label");

    // Made on the first call only; a later call reuses the retained box and just resets its text
    // below.
    if (!nameBox_) {
        platform::assignRetained(nameBox_, QVEditBox::create());
        nameBox_->arrangeToNode(member("imgName"), 8, 28, 0, 0);
        auto* caption = dynamic_cast<platform::Label*>(member("lblName"));
        // The box copies the font of the "lblName" caption. The cast drops any fraction of the
        // size, so 22.5 becomes 22.
        if (nameBox_->editField && caption) {
            nameBox_->editField->setFontName(caption->getSystemFontName());
            nameBox_->editField->setFontSize(static_cast<int>(caption->getSystemFontSize()));
        }
    }
    setTypedName(QVGameWorld::shared()->getPlayerName());

    // An unnamed base skips the rename step: preRename turns the button straight into "save" and
    // leaves the text set above in the box. A named base gets a button that only starts a rename,
    // with the random and clear controls hidden until then.
    if (hasDefaultName()) {
        preRename();
    } else {
        show(member("imgCancel"), false);
        show(member("btnRandom"), false);
        show(member("btnChangeName"), true);
        title(member("btnChangeName"), "rename_btn");
        nameAction_ = &QVAccountInfoDlg::preRename;
    }

    QVLoginUser* user = QVLoginUser::shared();
    if (!user->getPlatformUserId().empty()) setText(member("lblBaseIdValue"), std::to_string(user->getUserId()));

    // All three server parts start hidden, so a user without server data sees none of them.
    show(member("btnChangeServer"), false);
    show(member("lblServerValue"), false);
    show(member("lblServer"), false);
    if (QVData* server = user->getServer()) {
        // The label needs both properties: code "7" and name "North" show as "7.North". With
        // either one missing the row stays hidden.
        if (server->hasProperty("code") && server->hasProperty("name")) {
            show(member("lblServer"), true);
            show(member("lblServerValue"), true);
            setText(member("lblServerValue"),
                    std::string(server->getString("code")) + "." + server->getString("name"));
        }
        // Judged apart from the label, so the button can appear even when code or name is missing.
        if (server->getBoolean("status")) show(member("btnChangeServer"), true);
    }

    for (const char* name : {"lblTitle", "lblAccountValue", "lblBaseIdValue", "lblNameInput", "lblRenameTip",
                             "lblCredits", "lblServerValue"}) {
        if (auto* label = dynamic_cast<platform::Label*>(member(name))) {
            QVUIFacade::createStroke(label, 2, platform::Color3B(0, 0, 0));
        }
    }

    // Each node listed here needs a matching branch in onTouchClick, or its taps have no effect.
    for (const char* name : {"imgCancel", "btnChangeAccount", "btnChangePwd", "btnChangeName", "btnChangeServer",
                             "btnRandom", "btnCredits", "lblPersent"}) {
        addTouchEventListener(member(name), -1);
    }
    if (QVGlobals::isFACEBOOK() && facebookHolder()) addTouchEventListener(facebookHolder(), -1);
    if (platform::Node* google = member("imgGoogle")) {
        // On other channels the mark is hidden, and onEnter and onGooglePlusLogined leave a hidden
        // mark alone. On "googleplay" it starts grey, the state in which a tap starts the sign-in.
        if (QVGlobals::getChannel() != "googleplay") {
            google->setVisible(false);
        } else {
            google->setGrey(true);
            if (googleHolder()) {
                platform::log("addTouchEventListener for Google+");
                addTouchEventListener(googleHolder(), -1);
            }
        }
    }

    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
}

// Refreshes what may have changed since the layout was read: the social ids and the bound account.
// A mark is grey while its id is empty.
void QVAccountInfoDlg::onEnter() {
    QVUIDialog::onEnter();
    if (platform::Node* facebook = member("imgFaceBook")) {
        if (!QVGlobals::isFACEBOOK()) {
            facebook->setVisible(false);
        } else {
            facebook->setGrey(QVFriendManager::shared()->getMyFaceBookID().empty());
        }
    }
    if (platform::Node* google = member("imgGoogle")) {
        // The visibility test respects the channel decision made in initUIReadOver.
        if (google->isVisible()) google->setGrey(QVGoogleChannel::shared()->getGooglePlusId().empty());
    }
    platform::Node* change = member("btnChangeAccount");
    platform::Node* password = member("btnChangePwd");
    title(change, "link_to_device_change_account");
    title(password, "modify_password");
    // Both buttons are hidden first; the branches below bring back the ones that apply.
    show(change, false);
    show(password, false);
    const std::string& bound = QVAccount::shared()->s1;
    // With a bound account the change and password buttons stand side by side at x 580 and 770.
    // Without one there is no password to change, so the first button moves to 770, into the free
    // place, and is retitled for registration. onTouchClick repeats this test to open the dialog
    // that fits the title.
    if (!bound.empty()) {
        setText(member("lblAccountValue"), bound);
        show(change, true);
        show(password, true);
        if (change) change->setPositionX(kChangeAccountX);
        if (password) password->setPositionX(kChangePwdX);
    } else {
        setText(member("lblAccountValue"), "");
        show(change, true);
        if (change) change->setPositionX(kChangePwdX);
        title(change, "register_account");
    }
}

// Decides whether the dialog keeps a touch or lets it through to the name box. The base class is
// asked first, so a registered button lying over the box still gets its tap.
bool QVAccountInfoDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    platform::Node* change = member("btnChangeName");
    // The name can be edited during a paid rename, when "btnChangeName" is hidden, or while the
    // base is unnamed. At other times a touch on the box stays with the dialog and the text cannot
    // be edited.
    const bool naming = (change && !change->isVisible()) || hasDefaultName();
    if (!claimed && touch && naming && nameBox_ && QVTouchEventUtils::hitTest(nameBox_, touch)) {
        return false;   // the name box takes it
    }
    // While visible, the dialog claims touches that hit nothing, which keeps them from what lies
    // beneath.
    return isVisible();
}

// Holder nodes may be null, but they cannot match by accident because a null node has already
// returned.
void QVAccountInfoDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == googleHolder()) {
        platform::log("google+ login");
        platform::Node* google = member("imgGoogle");
        // Grey stands for "not signed in", so tapping a coloured mark starts nothing.
        if (google && google->isGrey() && google->isVisible()) QVDevice::invoke(101);
    } else if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (node == facebookHolder()) {
        QVFriendManager::shared()->logoutFB("bindAccount");
    } else if (node == member("btnChangeAccount")) {
        // Must stay the same test as in onEnter, since the button's title was chosen there.
        if (!QVAccount::shared()->s1.empty()) {
            QVSelectTypeDlg* login = QVSelectTypeDlg::create();
            login->selectType = 2;
            login->openDialog();
        } else {
            QVRegisterNewDlg::create()->openDialog();
        }
    } else if (node == member("btnChangePwd")) {
        QVModifyPasswordDlg::create()->openDialog();
    } else if (node == member("btnChangeName")) {
        (this->*nameAction_)();
    } else if (node == member("btnCredits")) {
        // Confirms the paid rename. The button sits with "nodeCredits", which preRename shows only
        // for a base that already has a name.
        doRename();
    } else if (node == member("btnChangeServer")) {
        QVServerListDlg::create()->openDialog(true);
    } else if (node == member("btnRandom")) {
        // Changes only the text in the box; nothing is sent until the player saves or pays.
        setTypedName(QVGameWorld::shared()->getRandomName());
    } else if (node == member("imgCancel")) {
        setTypedName("");
    } else if (node == member("lblPersent")) {
        QVDevice::showWebDialog(QVGlobals::getServerPath(nullptr) + "/tos.php", "", 0, "");
    }
}

// The close button leaves the whole stack of dialogs, while the return button below closes just
// this one and uncovers the one before it.
void QVAccountInfoDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVAccountInfoDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }

// Prepares naming. In the free case "btnChangeName" stays and becomes the save button; in the paid
// case it gives way to the credits button. Both cases end with the box and its random and clear
// controls shown.
void QVAccountInfoDlg::preRename() {
    if (hasDefaultName()) {
        show(member("btnChangeName"), true);
        title(member("btnChangeName"), "save");
        nameAction_ = &QVAccountInfoDlg::onSaveBtn;
    } else {
        show(member("btnChangeName"), false);
        show(member("nodeCredits"), true);
        // Kept so that checkedName can refuse an unchanged name before any credits are spent. The
        // free case does not set it: it starts empty, so any name typed there differs from it.
        currentName = QVGameWorld::shared()->getPlayerName();
        // The price is for display, 0 when the store has no "ALIASC" entry; doRename passes no
        // price to the store.
        QVConfigs::STORE_ITEM_DATA* entry = QVConfigs::shared()->getStoreConfig("ALIASC");
        setUpCreditCost(dynamic_cast<platform::ControlButton*>(member("btnCredits")),
                        dynamic_cast<platform::Label*>(member("lblCredits")), "", entry ? entry->price : 0, true);
        // The old name is cleared for typing; updateName puts the player's name back after a
        // success.
        setTypedName("");
    }
    show(member("btnRandom"), true);
    show(member("imgName"), true);
    show(member("imgCancel"), true);
}

// Hands out the name after replaceEdit, and callers may use it only when the result is true. With
// the limit of 13, six double-width characters (12) pass and seven (14) are refused, as are 13
// ASCII letters. An empty name has length 0, so it gets past the first test and is caught by the
// second.
bool QVAccountInfoDlg::checkedName(std::string& name) const {
    name = QVCommUtil::replaceEdit(typedName());
    if (QVStringUtil::getComplexLength(name.c_str()) >= kNameTooLong) {
        tip("name_too_long");
        return false;
    }
    if (name.empty()) {
        tip("tip2");
        return false;
    }
    // An unchanged name is refused without a message.
    return name != currentName;
}

void QVAccountInfoDlg::onSaveBtn() {
    std::string name;
    if (checkedName(name)) saveNameToHost(name);
}

// Sends the free naming request. The word filter runs after the length and empty checks, so its
// result is tested for empty again; in that case nothing is sent and no message appears.
void QVAccountInfoDlg::saveNameToHost(const std::string& name) {
    newName = QVWordFilter::shared()->filterWord(name);
    if (newName.empty()) return;
    QVLoginUser* user = QVLoginUser::shared();
    auto* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "user");
    request->set("act", "save");
    request->set("userid", user->getUserId());
    request->set("baseid", user->getBaseId());
    request->set("name", newName);
    QVGateway::shared()->send(request, nullptr, this, &QVAccountInfoDlg::saveFinished);
    // Gives up the reference that new created; it must come after send, which still needs the
    // object.
    request->release();
}

// A missing answer changes nothing and the button stays in save mode. An answer without "code"
// counts as -1 and so ends in the general error tip, never as a success.
void QVAccountInfoDlg::saveFinished(QVData* answer) {
    if (!answer) return;
    const int code = answer->hasProperty("code") ? answer->getInteger("code") : -1;
    if (code == 0) {
        changeNameSuccess();
    } else if (code == kNameTaken) {
        tip("name_already_exists");
    } else {
        tip("Error");
    }
}

// Buys a rename through the store. The credits button is disabled for the length of the call so
// that a second tap cannot order twice.
void QVAccountInfoDlg::doRename() {
    std::string name;
    if (!checkedName(name)) return;
    newName = QVWordFilter::shared()->filterWord(name);
    auto* credits = dynamic_cast<platform::ControlButton*>(member("btnCredits"));
    if (credits) credits->setEnabled(false);
    // Must be reset before the call, because the store may call back before rename returns;
    // resetting it later would wipe out that answer.
    renameAnswered_ = false;
    retain();   // the store may close every dialog (too few credits)
    QVStore::shared()->rename(newName, this, [this](int, void*) { callBackAdapter(); });
    // A refused purchase (too few credits, a cooldown) never calls back: the button is
    // given back so that the player can try again.
    if (!renameAnswered_ && credits) credits->setEnabled(true);
    // May destroy the dialog if the store closed it, so no member may be touched after this line.
    release();
}

// Reached when the store calls back. It sets renameAnswered_ so that doRename leaves the button
// alone, then joins the route shared with free naming.
void QVAccountInfoDlg::callBackAdapter() {
    renameAnswered_ = true;
    if (auto* credits = dynamic_cast<platform::ControlButton*>(member("btnCredits"))) credits->setEnabled(true);
    QVTalkingDataModel::shared()->changeNameRecord();
    changeNameSuccess();
}

// The stored name has to change first: updateName asks hasDefaultName and refills the box from
// that same stored name.
void QVAccountInfoDlg::changeNameSuccess() {
    QVGameWorld::shared()->setPlayerName(newName);
    QVUIManager::shared()->update();
    updateName();
}

// Returns the dialog to the resting state of a named base, as initUIReadOver sets it up. If the
// name still equals the user id it returns at once, which leaves the free save button in place.
void QVAccountInfoDlg::updateName() {
    if (hasDefaultName()) return;
    show(nameBox_, true);
    setTypedName(QVGameWorld::shared()->getPlayerName());
    show(member("btnRandom"), false);
    show(member("imgCancel"), false);
    show(member("nodeCredits"), false);
    show(member("lblRenameTip"), false);
    show(member("btnChangeName"), true);
    title(member("btnChangeName"), "rename_btn");
    nameAction_ = &QVAccountInfoDlg::preRename;
}

// Counts each sign-in, even when the mark is hidden. Clearing the grey also stops further taps
// from starting another sign-in.
void QVAccountInfoDlg::onGooglePlusLogined() {
    ++googlePlusLogins_;
    platform::Node* google = member("imgGoogle");
    if (google && google->isVisible()) google->setGrey(false);
}

} // namespace Quarvel
