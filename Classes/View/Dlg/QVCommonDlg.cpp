/*
 * Builds three dialogs from layout files: a titled frame, a frame with four tabs and a level-up
 * message. Their create() functions share made(), createDialog() reads the layout,
 * onAssignLayoutMember() puts the named nodes into the fields, and initUIReadOver(), where
 * overridden, works on those fields afterwards. A touch on a tab ends in onTabClick(), which a
 * subclass overrides to react to the change.
 */
#include "View/Dlg/QVCommonDlg.h"

#include <string>

#include "Foundation/QVLanguage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {

const platform::Color4B kOutline(0, 0, 0, 255);
// A node's user data of -1 keeps it from shrinking when pressed.
const int kNoZoom = -1;

std::string text(const char* key) { return QVLanguage::shared()->getGame(key); }

// Finishes the two-step construction. If init() fails the dialog is deleted and null comes back,
// so callers have to check the result; otherwise they get an autoreleased object and must retain
// or open it to keep it.
template <class T>
T* made(T* dialog) {
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

} // namespace

// --- the empty frame -------------------------------------------------------------------------

const char* const QVCommonDlg::kMemberNames[] = {"lblTitle"};
const int QVCommonDlg::kMemberCount = 1;

QVCommonDlg* QVCommonDlg::create() { return made(new QVCommonDlg()); }

platform::Node* QVCommonDlg::createDialog() { return read(kLayoutFile, this, this, 0, 0, false); }

bool QVCommonDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    // Names meant for another target are refused, so only this dialog's own nodes land in its
    // fields.
    if (target != this) return false;
    // The close button's field belongs to the base class, so its name is handed on, and
    // kMemberNames does not list it.
    if (memberName == "btnClose") return QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    return false;
}

void QVCommonDlg::onBtnClose(platform::Ref*, int) { closeDialog(); }

// --- the four tabs ---------------------------------------------------------------------------

const char* const QVFourTabDlg::kMemberNames[] = {"lblTitle", "nodeContainer", "btnTab1",
                                                  "btnTab2",  "btnTab3",       "btnTab4"};
const int QVFourTabDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVFourTabDlg* QVFourTabDlg::create() { return made(new QVFourTabDlg()); }

platform::Node* QVFourTabDlg::createDialog() { return createDialogByName(kLayoutFile); }

platform::Node* QVFourTabDlg::createDialogByName(const std::string& file) {
    return read(file, this, this, 0, 0, false);
}

bool QVFourTabDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    if (memberName == "btnClose") return QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("nodeContainer", nodeContainer);
    QV_KVT_MEMBER("btnTab1", btnTab1);
    QV_KVT_MEMBER("btnTab2", btnTab2);
    QV_KVT_MEMBER("btnTab3", btnTab3);
    QV_KVT_MEMBER("btnTab4", btnTab4);
    return false;
}

void QVFourTabDlg::initUIReadOver() {
    for (platform::ControlButton* tab : {btnTab1, btnTab2, btnTab3, btnTab4}) {
        // A layout may lack some of the tabs; their fields stay null and are passed over.
        if (!tab) continue;
        addTouchEventListener(tab, -1);
        tab->setUserData(kNoZoom);
    }
    QVUIDialog::initUIReadOver();
}

void QVFourTabDlg::onTouchClick(platform::Node* node, platform::Touch* touch) {
    QVUIDialog::onTouchClick(node, touch);
    // A tab missing from the layout is a null field, which a null node would match in the
    // comparisons below.
    if (!node) return;
    if (node == btnTab1) checkSameTab(node, TAB_1);
    else if (node == btnTab2) checkSameTab(node, TAB_2);
    else if (node == btnTab3) checkSameTab(node, TAB_3);
    else if (node == btnTab4) checkSameTab(node, TAB_4);
}

// The current tab starts as TAB_NONE, so the first press on any tab gets through, while pressing
// tab 2 twice calls onTabClick() once. The field is set before the call, so an override that asks
// getCurrentTab() already sees the new tab.
void QVFourTabDlg::checkSameTab(platform::Node*, FOURTAB tab) {
    if (tab == currentTab_) return;
    currentTab_ = tab;
    onTabClick(tab);
}

void QVFourTabDlg::onBtnClose(platform::Ref*, int) { closeDialog(); }

// --- the level-up message --------------------------------------------------------------------

const char* const QVUpgradeDlg::kMemberNames[] = {"lblTitle",    "lblContent",      "lblIntegration",
                                                  "lblGetTitle", "rewardContainer", "btnConfirm"};
const int QVUpgradeDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

QVUpgradeDlg* QVUpgradeDlg::create() { return made(new QVUpgradeDlg()); }

// Only stores the numbers. The label is written in initUIReadOver(), so this has to be called
// before the layout is read: after setData(12, 3) the dialog shows "12".
void QVUpgradeDlg::setData(int value, int second) {
    value_ = value;
    second_ = second;
}

platform::Node* QVUpgradeDlg::createDialog() { return read(kLayoutFile, this, this, 0, 0, false); }

bool QVUpgradeDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    if (target != this) return false;
    if (memberName == "btnClose") return QVUIDialog::onAssignLayoutMember(target, memberName, node);
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("lblContent", lblContent);
    QV_KVT_MEMBER("lblIntegration", lblIntegration);
    QV_KVT_MEMBER("lblGetTitle", lblGetTitle);
    QV_KVT_MEMBER("rewardContainer", rewardContainer);
    QV_KVT_MEMBER("btnConfirm", btnConfirm);
    return false;
}

void QVUpgradeDlg::initUIReadOver() {
    addTouchEventListener(btnConfirm, -1);
    if (lblTitle) lblTitle->setString(text("level_up_1"));
    if (lblContent) lblContent->setString(text("level_up_2"));
    if (lblIntegration) lblIntegration->setString(std::to_string(value_));
    QVUIFacade::setButtonTitle(btnConfirm, text("btn_ok"), 0.9f, 0.75f, false);
    for (platform::Label* label : {lblTitle, lblContent, lblIntegration, lblGetTitle}) {
        if (label) label->enableOutline(kOutline, 2);
    }
    if (lblGetTitle) lblGetTitle->setVisible(false);
    QVUIDialog::initUIReadOver();
}

void QVUpgradeDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    // The base handler is not called, so these two buttons are the only nodes that react here.
    // Testing node first keeps a null node from matching a button the layout did not supply.
    if (node && (node == btnConfirm || node == btnClose_)) closeDialog();
}

} // namespace Quarvel
