/*
 * Shows one shared message box with a text, an optional title, an optional countdown and a handler
 * called for its button. showDialog stores everything before opening, because initUIReadOver fills
 * the nodes from those fields. setLeftTime starts a one-second tick that rewrites the text through
 * set. shown_ follows the box's state and is cleared both by closeDialog and by leaving the scene.
 */
#include "View/Dlg/QVRobotDlg.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVGameScene.h"

namespace Quarvel {

namespace {
QVRobotDlg* instance = nullptr;
}

QVRobotDlg* QVRobotDlg::shared() {
    if (!instance) {
        instance = new QVRobotDlg();
        instance->init();
    }
    return instance;
}

void QVRobotDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

void QVRobotDlg::showDialog(const std::string& title, const std::string& text, platform::Ref* target,
                            const std::string& buttonLabel, Handler handler, bool showClose) {
    title_ = title;
    text_ = text;
    buttonLabel_ = buttonLabel;
    showClose_ = showClose;
    target_ = target;
    handler_ = handler;
    shown_ = true;
    ++showCount_;
    commanderShown_ = true;
    openDialog();
    if (btnDetermine) btnDetermine->setVisible(true);
}

platform::Node* QVRobotDlg::getContainerLayer() {
    // The box can stand before the game scene exists: on the loading scene itself.
    platform::Scene* running = platform::Director::shared().getRunningScene();
    // With no running scene the cast fails too, and the null scene is returned, so a caller can
    // get null.
    if (!dynamic_cast<QVGameScene*>(running)) return running;
    return QVUILayers::shared()->dialogLayer();
}

void QVRobotDlg::initUIReadOver() {
    QVMiniTalksDlg::initUIReadOver();
    if (nodeCredits) nodeCredits->setVisible(false);
    if (nodeNoshow) nodeNoshow->setVisible(false);
    addTouchEventListener(btnDetermine, -1);
    if (lblTitle) {
        // An empty title hides the label, which also keeps a title from an earlier message from
        // showing.
        lblTitle->setVisible(!title_.empty());
        if (!title_.empty()) lblTitle->setString(title_);
    }
    if (btnDlgClose) btnDlgClose->setVisible(showClose_);
    if (btnDetermine) {
        btnDetermine->setVisible(!buttonLabel_.empty());
        if (!buttonLabel_.empty()) QVUIFacade::setButtonTitle(btnDetermine, buttonLabel_, 0.9f, 0.75f, false);
    }
    if (lblDesc) lblDesc->setString(text_);
}

void QVRobotDlg::isShowCommander(bool show) {
    commanderShown_ = show;
    QVMiniTalksDlg::isShowCommander(show);
}

void QVRobotDlg::setLeftTime(int seconds) {
    leftTime_ = seconds;
    // Dropping the old timer first gives the new count a full second before its first tick. Zero
    // or less just stops the ticking.
    unschedule(&QVRobotDlg::set);
    if (seconds > 0) schedule(&QVRobotDlg::set, 1.0f);
}

// Counts down before showing: from 3, the ticks show 2, then 1, and the third brings back the
// plain text. The box itself stays open at the end.
void QVRobotDlg::set(float) {
    const int left = leftTime_;
    leftTime_ = left - 1;
    if (left <= 1) {
        leftTime_ = 0;
        if (lblDesc) lblDesc->setString(text_);
        return;
    }
    QVLanguage* language = QVLanguage::shared();
    const std::string duration = QVCommUtil::getClockTimeString(left - 1, 3, true);
    // Without an attacker's name this part stays empty, but its line is kept, so the time stands
    // at the same height.
    const std::string who = attacker_.empty() ? "" : attacker_ + language->get("under_attack_who", nullptr, "game");
    const std::string gap = "               ";
    const std::string line = text_ + "\n\n\n\n\n\n" + gap + who + "\n\n" + gap;
    const std::string shown = line + language->get("attacked_timeremain", nullptr, "game") + duration;
    if (lblDesc) lblDesc->setString(shown);
}

bool QVRobotDlg::isTimeOutRun() const {
    // The message is recognised by its wording, so it must be shown with exactly this language
    // entry to be found.
    return shown_ && text_ == QVLanguage::shared()->get("reconnect_msg_des", nullptr, "messages");
}

// Clears the flag even for a box without a parent, but runs the closing callback only for one that
// is attached.
void QVRobotDlg::closeDialog() {
    shown_ = false;
    // The box may stand on the loading scene, outside the dialog layer.
    if (getParent()) onCloseDialogActionCallBack();
}

void QVRobotDlg::onExit() {
    QVMiniTalksDlg::onExit();
    shown_ = false;
}

void QVRobotDlg::onElementClick(platform::Node* node, platform::Touch* touch) {
    // Closing or the handler may drop the last other reference, so the box holds itself until it
    // is done.
    retain();
    QVMiniTalksDlg::onElementClick(node, touch);
    // Closing comes before the handler, so a handler that opens this box again with a new message
    // doesn't have it closed straight after.
    closeDialog();
    if (node && node == btnDetermine && target_ && handler_) (target_->*handler_)();
    release();
}

// Presses the button from code. If the layout has given no button yet, it closes the box and calls
// the handler directly.
void QVRobotDlg::pressButton() {
    if (btnDetermine) {
        onElementClick(btnDetermine, nullptr);
        return;
    }
    closeDialog();
    if (target_ && handler_) (target_->*handler_)();
}

void QVRobotDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // Taps outside the box do nothing here: the box waits for its button.
    QVUIElement::onTouchEnded(touch, event);
}

} // namespace Quarvel
