/*
 * Builds the talk box from its layout and handles the parts its variants share: the close button,
 * the do-not-show toggle and taps outside the box. Reading the layout binds the members, then
 * initUIReadOver resets them and registers the touch nodes. A click on the credits button does
 * nothing here; a derived box registers that button, handles it and passes other clicks on to this
 * class. The toggle has no field of its own: the visibility of its tick image is the state, and it
 * is stored only when keepNoShowChoice is called.
 */
#include "View/Dlg/QVMiniTalksDlg.h"

#include "Foundation/QVLanguage.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/Director.h"
#include "Game/QVModeManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/battle/QVVisitorUI.h"

namespace Quarvel {

namespace {
QVMiniTalksDlg* instance = nullptr;
// A tap that ends outside this box (times the dialog's fit scale) closes every dialog.
constexpr float kBoxWidth = 640;
constexpr float kBoxHeight = 330;
const platform::Color4B kOutline(0, 0, 0, 255);
} // namespace

// onAssignLayoutMember binds these same names, so a change to one list belongs in the other too.
const char* const QVMiniTalksDlg::kMemberNames[] = {
    "lblTitle", "btnDlgClose", "imgPerson", "lblDesc", "nodeCredits", "imgCredits", "lblCredits",
    "btnCredits", "btnDetermine", "nodeNoshow", "lblNoshow", "btnNoshow", "imgNoshow"};
const int QVMiniTalksDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// create returns an autoreleased box, so the extra retain is what keeps it until purge. If init
// fails this returns null, and the next call tries again.
QVMiniTalksDlg* QVMiniTalksDlg::shared() {
    if (!instance) {
        instance = create();
        if (instance) instance->retain();
    }
    return instance;
}

void QVMiniTalksDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVMiniTalksDlg* QVMiniTalksDlg::create() {
    auto* dialog = new QVMiniTalksDlg();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

QVMiniTalksDlg::~QVMiniTalksDlg() {
    platform::releaseAndNull(contentNode_);
}

void QVMiniTalksDlg::initDialogSetting() {
    setFrameStyle(FRAME_PLAIN);
    setFrameFlags(0);
    setSize(960, 640);
    setTitle("");
}

platform::Node* QVMiniTalksDlg::createDialogContentElements() {
    platform::Node* content = platform::Node::create();
    // Retained for the dialog's own use; building the content again swaps in the new node and
    // releases the old one.
    platform::assignRetained(contentNode_, content);
    platform::Node* layout = read(kLayoutFile, content, this, 0, 0, false);
    if (layout) content->setContentSize(layout->getContentSize());
    // A layout that lacks a member is broken: say which, as the binding would.
    logMissingMembers("QVMiniTalksDlg", kLayoutFile, kMemberNames, kMemberCount);
    return content;
}

bool QVMiniTalksDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    // Only names meant for this dialog are bound; another target is left to whoever owns it.
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("btnDlgClose", btnDlgClose);
    QV_KVT_MEMBER("imgPerson", imgPerson);
    QV_KVT_MEMBER("lblDesc", lblDesc);
    QV_KVT_MEMBER("nodeCredits", nodeCredits);
    QV_KVT_MEMBER("imgCredits", imgCredits);
    QV_KVT_MEMBER("lblCredits", lblCredits);
    QV_KVT_MEMBER("btnCredits", btnCredits);
    QV_KVT_MEMBER("btnDetermine", btnDetermine);
    QV_KVT_MEMBER("nodeNoshow", nodeNoshow);
    QV_KVT_MEMBER("lblNoshow", lblNoshow);
    QV_KVT_MEMBER("btnNoshow", btnNoshow);
    QV_KVT_MEMBER("imgNoshow", imgNoshow);
    // Decoration the box does not use.
    return true;
}

void QVMiniTalksDlg::initEvents() {
    addTouchEventListener(btnDlgClose, -1);
    addTouchEventListener(btnNoshow, -1);
}

void QVMiniTalksDlg::onDialogEnter() { arrangeContentToCenter(); }

void QVMiniTalksDlg::initUIReadOver() {
    if (lblTitle) lblTitle->enableOutline(kOutline, 2);
    if (imgPerson) imgPerson->setVisible(getFrameStyle() == FRAME_PLAIN);
    if (lblNoshow) lblNoshow->setString(QVLanguage::shared()->get("do_not_show", nullptr, "game"));
    // Each pass starts with the toggle on show and unticked, so a tick does not carry over to the
    // next offer.
    if (nodeNoshow) nodeNoshow->setVisible(true);
    if (imgNoshow) imgNoshow->setVisible(false);
    // The touch nodes were dropped when the box last left the screen.
    initEvents();
}

// initUIReadOver sets the portrait from the frame style, so a call made before it is overridden.
void QVMiniTalksDlg::isShowCommander(bool show) {
    if (imgPerson) imgPerson->setVisible(show);
}

bool QVMiniTalksDlg::isNoShowTicked() const { return imgNoshow && imgNoshow->isVisible(); }

void QVMiniTalksDlg::keepNoShowChoice() {
    // An unticked toggle leaves an earlier stamp as it is; it does not clear it.
    if (isNoShowTicked()) QVUIFacade::setPressTime();
}

void QVMiniTalksDlg::giveBackTheAttackButton() {
    // While another base is viewed, the box took the visitor HUD's attack button away.
    if (QVModeManager::shared()->getCurrentModeName() != GAME_MODE_VIEW) return;
    QVVisitorUI* visitor = QVVisitorUI::shared();
    // Touches are registered only while the HUD is on stage.
    if (visitor->isRunning()) visitor->addAttackBtnTouchEventListener();
}

void QVMiniTalksDlg::onElementClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnDlgClose) {
        giveBackTheAttackButton();
        closeDialog();
    } else if (node == btnNoshow) {
        if (imgNoshow) imgNoshow->setVisible(!imgNoshow->isVisible());
    }
}

void QVMiniTalksDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // The click handled below may close the box and drop its last other reference, so it holds
    // itself until the end.
    retain();
    QVUIElement::onTouchEnded(touch, event);
    // No parent means the click has already closed the box, and the outside test is skipped.
    if (touch && getParent() && outsideCentredBox(touch->getLocation(), kBoxWidth, kBoxHeight)) QVUIFacade::shared()->closeAllDialogs(false);
    giveBackTheAttackButton();
    release();
}

} // namespace Quarvel
