/*
 * Runs the settings panel: sound switches, links to account, notice and help pages, and the steps
 * for linking a device by code. The number in page is the panel's state: button handlers set it
 * and call changeContent, which fills the labels and shows one of six layout nodes, while
 * returnPage maps a page to the one before it. One device requests a code and counts down its
 * lifetime; the other has a typed code checked, sees the account found and confirms. The code's
 * start time and the checked code are static, and purge resets them.
 */
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"

#include <cstring>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Engine/QVSounds.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVAccount.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Model/QVAccountModel.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVDialogSingleton.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/account/QVModifyPasswordDlg.h"

namespace Quarvel {

namespace {
// Counts showFAQ calls; it lives outside the dialog and returns to 0 in purge().
unsigned faqCount = 0;

// Floating messages of the link pages.
constexpr int kTipStyle = 1003;
// The support pages live on the maker's content server, whose address is a setting
// (environment QV_SUPPORT_HOST, else SUPPORT_HOST= in the settings file).
constexpr const char* kSupportHostEnvironment = "QV_SUPPORT_HOST";
constexpr const char* kSupportHostSetting = "SUPPORT_HOST";
// Used by openSupport when neither the environment nor the settings file gives a host.
constexpr const char* kSupportHostDefault = "http://cdn.quarvel.example";

std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }
std::string game(const std::string& key) { return QVLanguage::shared()->get(key, nullptr, "game"); }

// Null nodes and nodes of another kind are passed over, so a member missing from the layout costs
// its text and nothing more.
void setText(platform::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) label->setString(text);
}

void title(platform::Node* node, const std::string& text) {
    if (auto* button = dynamic_cast<platform::ControlButton*>(node)) {
        QVUIFacade::setButtonTitle(button, text, 0.9f, 0.75f, false);
    }
}

void show(platform::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void outline(platform::Node* node) {
    if (auto* label = dynamic_cast<platform::Label*>(node)) {
        QVUIFacade::createStroke(label, 2, platform::Color3B(0, 0, 0));
    }
}

platform::ControlButton* button(platform::Node* node) { return dynamic_cast<platform::ControlButton*>(node); }

void enable(platform::Node* node, bool enabled) {
    if (platform::ControlButton* control = button(node)) control->setEnabled(enabled);
}

// False also for a null node or one that is not a button, so a missing button counts as disabled.
bool enabled(platform::Node* node) {
    platform::ControlButton* control = button(node);
    return control && control->isEnabled();
}

// Removes the plain space character; tabs and other whitespace stay in.
std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// A space before the characters at positions 4, 8, 12 and so on.
std::string groupInFours(const std::string& code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        // The space goes before a character, not after a full group, so eight characters give
        // "ABCD EFGH" without a trailing space.
        if (i > 0 && i % 4 == 0) out += ' ';
        out += code[i];
    }
    return out;
}

// Gives 0 when there is no base centre, which onBtn2 then treats like a low level.
int baseCentreLevel() {
    QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    return centre ? static_cast<int>(centre->getLevel()) : 0;
}

void tip(const char* key) { QVUIFacade::shared()->addScrollTip(game(key).c_str(), kTipStyle); }

// Returned with the reference from new, so the caller has to release it after sending.
QVData* accountRequest(const char* act) {
    auto* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "account");
    request->set("act", act);
    return request;
}

} // namespace

// Every member, its kind told by its prefix: "lbl" labels, "btn" buttons, "img" sprites,
// "node" plain nodes.
const char* const QVGameSettingDlg::kMemberNames[] = {
    "nodeSetting", "lblMusic", "btnMusic", "lblEffects", "btnEffects", "lblAccount", "btnAccount", "lblBind",
    "btnBindDevice", "btnAnnounce", "btnSuggestion", "nodeLink", "lblTip1_1", "lblTip1_2", "lblTip2", "btn1",
    "lblBtn1Title", "btn2", "lblBtn2Title", "nodeGenerate", "lblCGTip1", "lblCGTip2", "lblCGCode", "lblCGTickTip",
    "lblCGTick", "lblCGWarning", "nodeInput", "lblCITip1", "lblCITip2", "imgCICode", "btnCIOK", "nodeInfo",
    "lblTipTitle", "lblTipContent", "btnDetermine", "lblBtnDetermineTitle", "nodeConfirm", "lblConfirmTip",
    "lblConfirmLevel", "lblConfirmBaseLevel", "lblConfirmName", "btnConfirmOK", "btnConfirmCancel", "lblTitle",
    "btnClose", "btnReturn"};
const int QVGameSettingDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// Epoch seconds at which the current code was received; 0 means that no code is running.
int QVGameSettingDlg::m_tBeg = 0;
// The code last sent for checking, without spaces. onBtnConfirmOK relinks with this one, not with
// what the field holds by then.
std::string QVGameSettingDlg::checkedCode;

// --- the code field ---------------------------------------------------------------------------

QVCodeInputEditBox* QVCodeInputEditBox::create(QVGameSettingDlg* owner) {
    auto* box = new QVCodeInputEditBox();
    // Set before init, so the owner is known before text changes can be reported to it. The box
    // keeps a bare pointer and does not retain the dialog.
    box->owner_ = owner;
    box->init();
    box->autorelease();
    return box;
}

void QVCodeInputEditBox::editBoxTextChanged(platform::EditBox* box, const std::string& text) {
    // The base class handles the change first; the owner then regroups the text and decides
    // whether the OK button is enabled.
    QVEditBox::editBoxTextChanged(box, text);
    if (owner_) owner_->onCodeEditBoxChanged(box, text);
}

// --- the panel --------------------------------------------------------------------------------

QVGameSettingDlg* QVGameSettingDlg::shared() { return QVDialogSingleton<QVGameSettingDlg>::shared(); }

QVGameSettingDlg* QVGameSettingDlg::create() {
    return QVDialogSingleton<QVGameSettingDlg>::made(new QVGameSettingDlg());
}

void QVGameSettingDlg::purge() {
    // The statics outlive the dialog, so they are reset with it. With m_tBeg at 0 the next
    // showGenerate requests a new code instead of showing the previous one.
    QVDialogSingleton<QVGameSettingDlg>::purge();
    faqCount = 0;
    m_tBeg = 0;
    checkedCode.clear();
}

QVGameSettingDlg::QVGameSettingDlg() {
    declareMembers(kMemberNames, kMemberCount, QVMemberCheck::KIND_BY_PREFIX);
    addCornerSelectors<QVGameSettingDlg>();
    // The member shares its name with the platform namespace. Expressions such as platform::Label
    // still work, because the name before :: is looked up among namespaces and types, not data
    // members.
    platform = QVAccount::shared()->platform;
}

QVGameSettingDlg::~QVGameSettingDlg() {
    // The edit field reports to codeBox_, so the delegate is cleared before the box is released; a
    // field that lives on would otherwise call into a deleted object.
    if (codeBox_ && codeBox_->editField) codeBox_->editField->setDelegate(nullptr);
    platform::releaseAndNull(codeBox_);
}

// Missing members are logged after the read, when the layout has had its chance to bind them.
platform::Node* QVGameSettingDlg::createDialog() {
    platform::Node* root = read(kLayoutFile, this, this, 0, 0, false);
    logMissingMembers("QVGameSettingDlg", kLayoutFile);
    return root;
}

void QVGameSettingDlg::openDialog(bool withOverlay) {
    ++openCount_;
    QVUIDialog::openDialog(withOverlay);
}

void QVGameSettingDlg::initUIReadOver() {
    QVUIDialog::initUIReadOver();
    // Filled once; setNodeVisible goes through this list, so a page node left out of it would
    // never be hidden when another is shown.
    if (pages_.empty()) {
        for (const char* name : {"nodeSetting", "nodeLink", "nodeInfo", "nodeInput", "nodeGenerate", "nodeConfirm"}) {
            pages_.push_back(member(name));
        }
    }
    for (const char* name : {"lblTitle", "lblBtn1Title", "lblBtn2Title", "lblBtnDetermineTitle", "lblConfirmLevel"}) {
        outline(member(name));
    }
}

void QVGameSettingDlg::onEnter() {
    QVUIDialog::onEnter();
    // The settings page offers no link entry: the button stays hidden and deaf.
    show(member("lblBind"), false);
    show(member("btnBindDevice"), false);
    if (platform::ControlButton* bind = button(member("btnBindDevice"))) bind->setTouchEnabled(false);
    platform::Node* back = member("btnReturn");
    setUpCornerButtons(back);
    // A click on a button's own parent node stands for the button.
    for (const char* name : {"btn1", "btn2", "btnDetermine", "btnCIOK", "btnMusic", "btnEffects", "btnAccount",
                             "btnAnnounce", "btnSuggestion", "btnConfirmCancel", "btnConfirmOK"}) {
        platform::ControlButton* control = button(member(name));
        if (!control) continue;
        // The button's own touch is switched off and its parent listens instead, so one tap can't
        // arrive twice. onTouchClick accepts the parent in place of the button.
        control->setTouchEnabled(false);
        if (control->getParent()) addTouchEventListener(control->getParent(), -1);
    }
    // Draws the page held in page, which onExit leaves at 1, so a reopened panel begins with the
    // settings.
    changeContent();
}

void QVGameSettingDlg::onExit() {
    QVUIDialog::onExit();
    page = 1;
}

// While the code page is shown, a touch on the code box that no element claimed is let through to
// the field. Other touches are taken whenever the panel is visible, so they don't reach what lies
// beneath.
bool QVGameSettingDlg::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    const bool claimed = QVUIElement::onTouchBegan(touch, event);
    if (!claimed && touch && page == 8 && codeBox_ && QVTouchEventUtils::hitTest(codeBox_, touch)) {
        return false;   // the code field takes it
    }
    return isVisible();
}

void QVGameSettingDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    // Matches the button or its direct parent. If two buttons had the same parent, the first one
    // tested in the chain below would get the click.
    auto is = [this, node](const char* name) {
        platform::Node* m = member(name);
        return m && (node == m || node == m->getParent());
    };
    if (node == btnClose_) {
        onBtnClose(nullptr, 0);
    } else if (node == member("btnReturn")) {
        onBtnReturn(nullptr, 0);
    } else if (is("btnMusic")) {
        onBtnMusic();
    } else if (is("btnEffects")) {
        onBtnEffects();
    } else if (is("btnAccount")) {
        onBtnAccount();
    } else if (is("btnBindDevice") && member("btnBindDevice")->isVisible()) {
        onBtnBind();
    } else if (is("btnAnnounce")) {
        onBtnAnnounce();
    } else if (is("btnSuggestion")) {
        onBtnSuggestion();
    } else if (is("btn1")) {
        onBtn1();
    } else if (is("btn2")) {
        onBtn2();
    } else if (is("btnDetermine")) {
        onBtnDetermine();
    } else if (is("btnCIOK")) {
        onBtnCIOK();
    } else if (is("btnConfirmOK")) {
        onBtnConfirmOK();
    } else if (is("btnConfirmCancel")) {
        onBtnConfirmCancel();
    }
}

// Shows the given page node and hides the others in pages_. A node outside the list leaves the
// whole list hidden.
void QVGameSettingDlg::setNodeVisible(platform::Node* node) {
    for (platform::Node* pageNode : pages_) show(pageNode, pageNode == node);
}

// Builds a text key ending in the account's platform: with "android", the prefix
// "link_to_device_device_" becomes "link_to_device_device_android".
std::string QVGameSettingDlg::withPlatform(const char* prefix) const { return game(std::string(prefix) + platform); }

// Turns the page number into texts and a visible layout node. Several pages share one node and
// differ in wording: 3 and 4 use nodeLink, while the message pages use nodeInfo.
void QVGameSettingDlg::changeContent() {
    QVAccount* account = QVAccount::shared();
    switch (page) {
    case 1:
        changeToSettingDlg();
        break;
    case 3:
    case 4:
        setText(member("lblTitle"), game("link_to_device_title"));
        showTwoChoicePage();
        break;
    case 5:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(withPlatform("link_to_device_login_fail_title_"),
                     withPlatform("link_to_device_login_fail_content_"),
                     withPlatform("link_to_device_determine_btn_title_"));
        break;
    case 6:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(withPlatform("link_to_device_login_succ_title_"),
                     withPlatform("link_to_device_login_succ_content_"), game("btn_ok"));
        break;
    case 7:
        // One page with two wordings, chosen by whether s1 holds a value.
        if (!account->s1.empty()) {
            setText(member("lblTitle"), game("link_to_device_code_has_linked_content"));
            showInfoPage(game("link_to_device_code_has_linked_title"),
                         withPlatform("link_to_device_not_master_content_"));
        } else {
            setText(member("lblTitle"), game("link_to_device_title"));
            showInfoPage(game("link_to_device_not_master_title"), withPlatform("link_to_device_not_master_content_"));
        }
        break;
    // Sets no title of its own; it is reached from page 3, which has already set the linking
    // title.
    case 8:
        showCodeInput();
        break;
    case 9:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_code_not_available_title"),
                     withPlatform("link_to_device_code_not_available_content_"));
        break;
    case 10:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_code_error_title"), game("link_to_device_code_error_content"));
        break;
    case 11:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_cant_link_title"), game("link_to_device_cant_link_content"));
        break;
    case 12:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_cant_link_title"), game("link_to_device_cant_link2_content"));
        break;
    case 13:
        setText(member("lblTitle"), game("link_to_device_title"));
        showConfirm();
        break;
    case 14:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_link_succ_title"), game("link_to_device_link_succ_content"), game("btn_ok"));
        break;
    // May only start a request: without a running code the earlier layout stays on screen until
    // the answer arrives.
    case 15:
        showGenerate();
        break;
    case 16:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_code_timeout_title"), game("link_to_device_code_timeout_content"),
                     game("btn_ok"));
        break;
    case 17:
        setText(member("lblTitle"), game("link_to_device_title"));
        showInfoPage(game("link_to_device_code_has_linked_title"), game("link_to_device_code_has_linked_content"));
        break;
    // Page 2 lands here. It has no layout of its own, so the nodes shown before stay as they are.
    default:
        break;
    }
}

// Also serves as the redraw after a sound switch, since it reads the on and off states again.
void QVGameSettingDlg::changeToSettingDlg() {
    setText(member("lblTitle"), game("settings_panel_title"));
    setText(member("lblMusic"), game("music_enabled_label"));
    setText(member("lblEffects"), game("sfx_enabled_label"));
    setText(member("lblAccount"), game("link_to_device_account"));
    setText(member("lblBind"), game("link_to_device_device"));
    QVSounds* sounds = QVSounds::shared();
    title(member("btnMusic"), game(sounds->isBackgroundOn() ? "on_label" : "off_label"));
    title(member("btnEffects"), game(sounds->isEffectsOn() ? "on_label" : "off_label"));
    // A switch shows highlighted while its sound is off.
    if (platform::ControlButton* music = button(member("btnMusic"))) music->setHighlighted(!sounds->isBackgroundOn());
    if (platform::ControlButton* effects = button(member("btnEffects"))) {
        effects->setHighlighted(!sounds->isEffectsOn());
    }
    title(member("btnAccount"), game("account_man"));
    title(member("btnBindDevice"), game("link_to_device_title"));
    title(member("btnAnnounce"), game("btn_notice"));
    title(member("btnSuggestion"), game("btn_help"));
    setNodeVisible(member("nodeSetting"));
}

void QVGameSettingDlg::showInfoPage(const std::string& tipTitle, const std::string& content) {
    // The longer overload makes the button visible, so the hiding has to follow it. Pages drawn
    // this way offer no button in the message area.
    showInfoPage(tipTitle, content, std::string());
    show(member("btnDetermine"), false);
}

void QVGameSettingDlg::showInfoPage(const std::string& tipTitle, const std::string& content,
                                    const std::string& buttonTitle) {
    setText(member("lblTipTitle"), tipTitle);
    setText(member("lblTipContent"), content);
    // Shown again each time, because an earlier message page may have hidden it.
    show(member("btnDetermine"), true);
    setText(member("lblBtnDetermineTitle"), buttonTitle);
    setNodeVisible(member("nodeInfo"));
}

void QVGameSettingDlg::showTwoChoicePage() {
    // Pages 3 and 4 share these labels, so each branch also blanks the tips of the other;
    // otherwise the text of the page before would remain.
    if (page == 3) {
        setText(member("lblTip1_1"), game("link_to_device_link_device1_tip1_1"));
        setText(member("lblTip1_2"), game("link_to_device_link_device1_tip1_2"));
        setText(member("lblTip2"), "");
        setText(member("lblBtn1Title"), game("link_to_device_device_old"));
        setText(member("lblBtn2Title"), game("link_to_device_device_new"));
    } else {
        setText(member("lblTip1_1"), "");
        setText(member("lblTip1_2"), "");
        setText(member("lblTip2"), game("link_to_device_link_device2_tip2"));
        setText(member("lblBtn1Title"), withPlatform("link_to_device_device_"));
        setText(member("lblBtn2Title"), game("link_to_device_device_other"));
    }
    show(member("btn1"), true);
    show(member("btn2"), true);
    setNodeVisible(member("nodeLink"));
}

// The box is built at the first visit and kept. On each visit the field is emptied and OK is
// disabled, so an earlier code is not offered again.
void QVGameSettingDlg::showCodeInput() {
    if (!codeBox_) {
        platform::assignRetained(codeBox_, QVCodeInputEditBox::create(this));
        codeBox_->arrangeToNode(member("imgCICode"), 0, 0, 0, 0);
        if (platform::EditBox* field = codeBox_->editField) {
            field->setFontName("Arial-BoldMT");
            field->setFontSize(22);
            // Wider than the 16 characters finally shown, which leaves room for the regrouping in
            // onCodeEditBoxChanged.
            field->setMaxLength(20);
            field->setInputMode(platform::EditBox::SINGLE_LINE);
            field->setReturnType(platform::EditBox::DONE);
            field->setDelegate(codeBox_);
            if (QVDevice::getLanguage() != "en") field->setPlaceHolder(game("language_input_en"));
        }
    }
    if (codeBox_->editField) codeBox_->editField->setText("");
    setText(member("lblCITip1"), game("link_to_device_CI_tip1"));
    setText(member("lblCITip2"), game("link_to_device_CI_tip2"));
    enable(member("btnCIOK"), false);
    setNodeVisible(member("nodeInput"));
}

void QVGameSettingDlg::onCodeEditBoxChanged(platform::EditBox* box, const std::string& text) {
    // Spaces are stripped before grouping, so text already grouped does not collect more of them.
    // Typing "ABCDE" shows "ABCD E".
    std::string shown = groupInFours(withoutSpaces(text));
    // Thirteen characters and three spaces make 16. A fourteenth would make 17 and is cut off,
    // while twelve give 14, which leaves OK disabled.
    if (shown.size() > 16) shown.resize(16);
    if (box) box->setText(shown);
    // 13 code characters in groups of four.
    enable(member("btnCIOK"), shown.size() == 16);
}

void QVGameSettingDlg::showGenerate() {
    // Counted from the clock, so time spent away from this page is included: 10 seconds after the
    // code arrived, kCodeLifetime - 10 remain.
    const int remaining = m_tBeg + kCodeLifetime - static_cast<int>(platform::Clock::epochSeconds());
    // A code that is still running is shown again instead of being replaced by a new request.
    if (m_tBeg > 0 && remaining > 0) {
        secondsLeft = remaining;
        showGeneratedCode();
        return;
    }
    sendGencode();
}

void QVGameSettingDlg::sendGencode() {
    QVAccount* account = QVAccount::shared();
    QVData* request = accountRequest("gencode");
    request->set("s2", account->s1);
    request->set("c", account->platform);
    QVGateway::shared()->send(request, nullptr, this, &QVGameSettingDlg::onGencode);
    // Drops this method's own reference once the request has been handed to the gateway.
    request->release();
}

void QVGameSettingDlg::onGencode(QVData* answer) {
    setText(member("lblTitle"), game("link_to_device_title"));
    // A null answer, a missing "code" and a non-zero "code" are treated alike: a tip scrolls by
    // and page keeps its number.
    if (!answer || !answer->hasProperty("code") || answer->getInteger("code") != 0) {
        tip("link_to_deviece_req_fail");
        return;
    }
    const std::string code = answer->getString("scode");
    // An accepted request without a code turns to page 17, the message that the code has been
    // linked.
    if (code.empty()) {
        page = 17;
        changeContent();
        return;
    }
    generatedCode = groupInFours(code);
    secondsLeft = kCodeLifetime - 1;
    // Stored together with the countdown, so that showGenerate can later work out the remaining
    // time from it.
    m_tBeg = static_cast<int>(platform::Clock::epochSeconds());
    showGeneratedCode();
}

void QVGameSettingDlg::showGeneratedCode() {
    // Removed before it is added, so showing the same code again doesn't leave two timers that
    // count down twice as fast.
    unschedule(&QVGameSettingDlg::tickGenerate);
    schedule(&QVGameSettingDlg::tickGenerate, 1.0f);
    setText(member("lblCGTip1"), game("link_to_device_CG_tip1"));
    setText(member("lblCGTip2"), game("link_to_device_CG_tip2"));
    setText(member("lblCGCode"), generatedCode);
    setText(member("lblCGTickTip"), game("link_to_device_CG_tick_tip"));
    setText(member("lblCGTick"), QVCommUtil::getClockTimeString(secondsLeft, 2, true));
    setText(member("lblCGWarning"), game("link_to_device_CG_warning"));
    setNodeVisible(member("nodeGenerate"));
}

// Counts on while other pages are shown, since changing the page does not stop it.
void QVGameSettingDlg::tickGenerate(float) {
    --secondsLeft;
    setText(member("lblCGTick"), QVCommUtil::getClockTimeString(secondsLeft, 2, true));
    if (secondsLeft > 0) return;
    unschedule(&QVGameSettingDlg::tickGenerate);
    // An expired code turns to the timeout message only if the player is still on the code page;
    // elsewhere the timer just ends.
    if (page == 15) {
        page = 16;
        changeContent();
    }
}

// Shows the account values that onCodecheck has just stored, so it is meant to follow a successful
// check.
void QVGameSettingDlg::showConfirm() {
    QVAccount* account = QVAccount::shared();
    setText(member("lblConfirmTip"), game("link_to_device_link_confirm_tip_android"));
    setText(member("lblConfirmName"), account->uname);
    setText(member("lblConfirmLevel"), std::to_string(account->ulevel));
    setText(member("lblConfirmBaseLevel"),
            QVLanguage::shared()->get("building14_name", nullptr, "buildings") + ":" + std::to_string(account->level));
    title(member("btnConfirmOK"), game("btn_ok"));
    title(member("btnConfirmCancel"), game("btn_cancel"));
    setNodeVisible(member("nodeConfirm"));
}

void QVGameSettingDlg::returnPage() {
    if (page < 2 || page > 17) {
        closeDialog();
        return;
    }
    // Bit 0 stands for page 2 and bit 15 for page 17; the range test above keeps the shift between
    // 0 and 15. Page 8, for example, is bit 6, or 0x40, which lies in 0x1C4 and leads back to page
    // 3.
    const unsigned bit = 1u << (page - 2);
    // Pages 2, 3, 5, 7 and 16 go back to the settings.
    if (bit & 0x402Bu) {
        page = 1;
    } else if (bit & 0xA010u) {
        page = 4;
    } else if (bit & 0x1C4u) {
        page = 3;
    } else {
        closeDialog();
        return;
    }
    changeContent();
}

void QVGameSettingDlg::onBtnReturn(platform::Ref*, int) {
    if (page == 1) {
        closeDialog();
        return;
    }
    returnPage();
}

// Closes the other open dialogs too, unlike the return button, which steps back a page or closes
// this panel alone.
void QVGameSettingDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(); }

void QVGameSettingDlg::onBtnMusic() {
    QVSounds::shared()->toggleBackgroudMusic();
    // Redraws the page so that the button's title and highlight follow the new state.
    changeToSettingDlg();
}

void QVGameSettingDlg::onBtnEffects() {
    QVSounds::shared()->toggleEffects();
    changeToSettingDlg();
}

void QVGameSettingDlg::onBtnAccount() { QVAccountInfoDlg::shared()->openDialog(); }

void QVGameSettingDlg::onBtnSuggestion() {
    // Marks the help state without redrawing. In it, onBtn1 leads to the complaint page and onBtn2
    // to support, and the return button goes to page 1.
    page = 2;
    showFAQ();
}

void QVGameSettingDlg::onBtnAnnounce() {
    ++announceCount_;
    // Language and version are encoded so that special characters in them can't end their field or
    // start another.
    const std::string url = QVGlobals::getServerPath(nullptr) + "/index.php?mod=account&act=notice&index=" + "1" +
                            "&language=" + QVDevice::URLEncode(QVDevice::getLanguage()) +
                            "&version=" + QVDevice::URLEncode(QVGlobals::getAppVersion());
    QVDevice::showWebDialog(url, "", 0, "");
}

// Builds nested data: metadata with the player's ids goes into options under its own key. Each
// local reference is released after the object has been put into its container, and options after
// the call.
void QVGameSettingDlg::showFAQ() {
    ++faqCount;
    QVLoginUser* user = QVLoginUser::shared();
    std::string area = QVDevice::getMetaData("SERVER_URL");
    // Replaces the server's area only when both hold: the channel name contains "google" and the
    // language is exactly "zh-CN".
    if (QVGlobals::getChannel().find("google") != std::string::npos && QVDevice::getLanguage() == "zh-CN") {
        area = "qv2";
    }
    QVData* metadata = new QVData(QVData::DATA_TYPE_OBJECT);
    metadata->set("uid", std::to_string(user->getUserId()));
    metadata->set("sid", std::to_string(user->getServerId()));
    metadata->set("area", area);
    metadata->set("pid", user->getPlatformUserId());
    metadata->set("platformid", QVGlobals::getDeviceIdentify());
    // The tag list is added only for a first_pay above 0; otherwise the key is absent rather than
    // empty.
    if (user->getConfigAsInteger("first_pay") > 0) {
        QVData* tags = new QVData(QVData::DATA_TYPE_ARRAY);
        tags->add("Paid");
        metadata->set("hs-tags", tags);
        tags->release();
    }
    QVData* options = new QVData(QVData::DATA_TYPE_OBJECT);
    options->set("hs-custom-metadata", metadata);
    metadata->release();
    QVDevice::showFAQs(options);
    options->release();
}

unsigned QVGameSettingDlg::getFAQCount() { return faqCount; }

// Chooses the entry page from the account's two ids. Equal, non-empty s1 and s2 start the linking
// on page 3; an empty s2 without a Game Center id gives page 5; other cases, such as differing
// ids, give page 7.
void QVGameSettingDlg::onBtnBind() {
    QVAccount* account = QVAccount::shared();
    if (account->s2.empty() && QVLoginUser::shared()->getGameCenterId().empty()) {
        page = 5;
    } else if (!account->s2.empty() && account->s2 == account->s1) {
        page = 3;
    } else {
        page = 7;
    }
    changeContent();
}

void QVGameSettingDlg::onBtn1() {
    if (page == 2) {
        openComplaint();
        return;
    }
    // Moves from the old-device choice to the platform choice, and from there to the message for
    // the same platform. On other pages the button does nothing.
    if (page == 3) {
        page = 4;
    } else if (page == 4) {
        page = 6;
    } else {
        return;
    }
    changeContent();
}

void QVGameSettingDlg::onBtn2() {
    QVAccount* account = QVAccount::shared();
    if (page == 2) {
        openSupport();
        return;
    }
    if (page == 3) {
        // Page 11 refuses the link when s1 is empty and the base centre is at level 4 or higher.
        // With an empty s1 and level 3 the test passes, and equal ids then open the code input on
        // page 8.
        if (!account->s1.empty() || baseCentreLevel() < 4) {
            page = account->s1 == account->s2 ? 8 : 7;
        } else {
            page = 11;
        }
    } else if (page == 4) {
        // Equal ids lead to the generated code; differing ones lead to the page 7 message.
        page = account->s1 == account->s2 ? 15 : 7;
    } else {
        return;
    }
    changeContent();
}

void QVGameSettingDlg::onBtnDetermine() {
    switch (page) {
    case 5:
        QVRegisterNewDlg::create()->openDialog();
        break;
    case 6:
    // Both pages go one step back: 6 to page 4, and 16 to the settings.
    case 16:
        returnPage();
        break;
    // After a successful link the world is loaded again.
    case 14:
        QVGameWorld::shared()->reload();
        break;
    default:
        break;
    }
}

void QVGameSettingDlg::onBtnCIOK() {
    // The click comes through the button's parent, which also listens while the button is
    // disabled, so the state is tested here.
    if (page != 8 || !enabled(member("btnCIOK"))) return;
    const std::string typed = codeBox_ && codeBox_->editField ? codeBox_->editField->getText() : "";
    // The grouping spaces are only for display; the bare 13 characters are sent and kept for the
    // later relink.
    checkedCode = withoutSpaces(typed);
    QVAccount* account = QVAccount::shared();
    QVData* request = accountRequest("codecheck");
    request->set("c", account->platform);
    request->set("scode", checkedCode);
    request->set("s2", account->s2);
    QVGateway::shared()->send(request, nullptr, this, &QVGameSettingDlg::onCodecheck);
    request->release();
}

// Reads two results: "code" tells whether the request worked, "error" what was found. Error 1
// leads to page 9, 2 to page 10 and 0 to the confirmation; another value leaves the page as it is.
void QVGameSettingDlg::onCodecheck(QVData* answer) {
    if (!answer || !answer->hasProperty("code") || answer->getInteger("code") != 0) {
        tip("link_to_deviece_req_fail");
        return;
    }
    const int error = answer->getInteger("error");
    if (error == 1) {
        page = 9;
    } else if (error == 2) {
        page = 10;
    } else if (error == 0) {
        QVAccount* account = QVAccount::shared();
        // Stored before the page changes, because showConfirm reads the name and both levels from
        // the account.
        account->relinkPuid2 = answer->getString("puid2");
        account->uname = answer->getString("uname");
        account->ulevel = answer->getInteger("ulevel");
        account->level = answer->getInteger("level");
        page = 13;
    } else {
        return;
    }
    changeContent();
}

void QVGameSettingDlg::onBtnConfirmOK() {
    if (page != 13) return;
    // Moves the account the code named onto this device; the answer turns to page 14.
    QVAccountModel::shared()->mode = 4;
    QVAccountModel::shared()->relink(checkedCode);
}

void QVGameSettingDlg::onBtnConfirmCancel() {
    // Closes the panel instead of going back; nothing has been relinked at this point.
    if (page == 13) closeDialog();
}

void QVGameSettingDlg::openComplaint() {
    QVLoginUser* user = QVLoginUser::shared();
    std::string info = QVGlobals::shared()->getUserInfo('\n');
    // Joins the lines of the user information with semicolons, so the text travels as one line;
    // encoding follows when the address is built.
    for (char& c : info) {
        if (c == '\n') c = ';';
    }
    // Every value is encoded: a device name or a mail with " ", "&" or "#" stays inside
    // its own field.
    const std::string url = QVGlobals::getServerPath(nullptr) + "/complain.php?player=" +
                            std::to_string(user->getUserId()) + "&language=" +
                            QVDevice::URLEncode(QVDevice::getLanguage()) + "&sid=" +
                            std::to_string(user->getServerId()) + "&playerinfo=" + QVDevice::URLEncode(info);
    QVDevice::showWebDialog(url, "", 0, "");
}

void QVGameSettingDlg::openSupport() {
    std::string host = QVStorage::readSetting(kSupportHostEnvironment, kSupportHostSetting);
    if (host.empty()) host = kSupportHostDefault;
    // The rfind call bounded at position 0 is a starts-with test: "zh-CN" and "zh-TW" choose "ch",
    // while a bare "zh" and other languages get the English page.
    const std::string language = QVDevice::getLanguage().rfind("zh-", 0) == 0 ? "ch" : "en";
    QVDevice::showWebDialog(host + "/mox/edm/support/help_support/help_support_a_" + language + ".html", "", 0, "");
}

} // namespace Quarvel
