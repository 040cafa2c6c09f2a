/*
 * Shows a message with up to three answers and routes the chosen one back to whoever asked. A
 * setInfo call only stores texts, targets and handlers; initUIReadOver puts them on the bound
 * nodes, so the fill has to come before the box is opened. Clicks arrive through onTouchClick or
 * the control handlers, and both lead to answer, which picks the callback by button number. Every
 * fill first wipes the handlers of the one before, since the shared box is used again for
 * unrelated questions.
 */
#include "View/Dlg/QVMsgDlg.h"

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVLoadingScene.h"

namespace Quarvel {

namespace {
QVMsgDlg* instance = nullptr;
// A tap that ends outside this box (times the dialog's fit scale) closes every dialog.
constexpr float kBoxWidth = 640;
constexpr float kBoxHeight = 330;
} // namespace

// These are the eleven names onAssignLayoutMember binds, in the same order; keep the two lists in
// step.
const char* const QVMsgDlg::kMemberNames[] = {"lblTitle", "lblDesc",     "btnClose",     "btnReturn",
                                              "btn1",     "btn2",        "btn3",         "btnDlgClose",
                                              "imgCommander", "nodeRate", "lblRateNum"};
const int QVMsgDlg::kMemberCount = sizeof(kMemberNames) / sizeof(kMemberNames[0]);

// The box from create is autoreleased, so this retain keeps it for later callers until purge lets
// it go.
QVMsgDlg* QVMsgDlg::shared() {
    if (!instance) {
        instance = create();
        instance->retain();
    }
    return instance;
}

void QVMsgDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVMsgDlg* QVMsgDlg::create() {
    auto* dialog = new QVMsgDlg();
    dialog->init();
    dialog->autorelease();
    return dialog;
}

QVMsgDlg::~QVMsgDlg() {
    platform::releaseAndNull(target_);
    platform::releaseAndNull(plainTarget_);
    platform::releaseAndNull(data_);
}

void QVMsgDlg::keep(platform::Ref*& slot, platform::Ref* value) { platform::assignRetained(slot, value); }

// Dropping the old handlers matters as much as the texts: one left behind could run for a button
// of the next message. The portrait and the text size are not part of this reset; initUIReadOver
// puts those back.
void QVMsgDlg::clearInfo() {
    title_.clear();
    text_.clear();
    for (auto& label : labels_) label.clear();
    showClose_ = true;
    closeAfterClick_ = false;
    platform::releaseAndNull(target_);
    platform::releaseAndNull(data_);
    dataHandler_[0] = dataHandler_[1] = nullptr;
    opaque_[0] = opaque_[1] = opaque_[2] = nullptr;
    plain_[0] = plain_[1] = plain_[2] = nullptr;
    function_ = nullptr;
}

// The plain notice: all three labels stay empty, so no answer button shows, and the close button
// does.
void QVMsgDlg::setInfo(const std::string& title, const std::string& text) {
    clearInfo();
    title_ = title;
    text_ = text;
}

// Only button 2 gets a label, and answer calls the free function for that button alone.
void QVMsgDlg::setInfo(const std::string& title, const std::string& text, const std::string& label2,
                       FreeFunction function, bool showClose, bool closeAfterClick) {
    setTexts(title, text, "", label2, "", showClose, closeAfterClick);
    function_ = function;
}

void QVMsgDlg::setInfo(const std::string& title, const std::string& text, platform::Ref* target,
                       const std::string& label2, DataHandler handler2, QVData* data, bool showClose,
                       bool closeAfterClick) {
    // This has to come first, because it wipes the target, the handlers and the data that the next
    // lines store.
    setTexts(title, text, "", label2, "", showClose, closeAfterClick);
    keep(target_, target);
    // Handler slots count from 0, so slot 1 belongs to button 2.
    dataHandler_[1] = handler2;
    platform::assignRetained(data_, data);
}

void QVMsgDlg::setInfo(const std::string& title, const std::string& text, platform::Ref* target,
                       const std::string& label1, OpaqueHandler handler1, const std::string& label2,
                       OpaqueHandler handler2, const std::string& label3, OpaqueHandler handler3, bool showClose,
                       bool closeAfterClick) {
    setTexts(title, text, label1, label2, label3, showClose, closeAfterClick);
    keep(target_, target);
    opaque_[0] = handler1;
    opaque_[1] = handler2;
    opaque_[2] = handler3;
}

// A mixed fill: button 1 hands the data to its handler, while buttons 2 and 3 call theirs with a
// null pointer.
void QVMsgDlg::setInfo(const std::string& title, const std::string& text, platform::Ref* target,
                       const std::string& label1, DataHandler handler1, const std::string& label2,
                       OpaqueHandler handler2, const std::string& label3, OpaqueHandler handler3, QVData* data,
                       bool showClose, bool closeAfterClick) {
    setTexts(title, text, label1, label2, label3, showClose, closeAfterClick);
    keep(target_, target);
    dataHandler_[0] = handler1;
    opaque_[1] = handler2;
    opaque_[2] = handler3;
    platform::assignRetained(data_, data);
}

void QVMsgDlg::setInfo(const std::string& title, const std::string& text, platform::Ref* plainTarget,
                       const std::string& label1, PlainHandler handler1, const std::string& label2,
                       PlainHandler handler2, const std::string& label3, PlainHandler handler3, bool showClose,
                       bool closeAfterClick) {
    setTexts(title, text, label1, label2, label3, showClose, closeAfterClick);
    // Plain handlers have a target slot of their own. target_ is null after the wipe, so answer
    // passes over the data and opaque handlers and reaches the plain ones.
    keep(plainTarget_, plainTarget);
    plain_[0] = handler1;
    plain_[1] = handler2;
    plain_[2] = handler3;
}

// The shared start of the fills that have buttons. It goes through the two-text setInfo, and so
// through clearInfo, before it stores the labels and the closing rules.
void QVMsgDlg::setTexts(const std::string& title, const std::string& text, const std::string& label1,
                        const std::string& label2, const std::string& label3, bool showClose,
                        bool closeAfterClick) {
    setInfo(title, text);
    labels_[0] = label1;
    labels_[1] = label2;
    labels_[2] = label3;
    showClose_ = showClose;
    closeAfterClick_ = closeAfterClick;
}

// Takes effect for the current showing only: initUIReadOver turns the portrait on again, so call
// this after it.
void QVMsgDlg::isShowCommander(bool show) {
    commanderShown_ = show;
    if (imgCommander) imgCommander->setVisible(show);
}

void QVMsgDlg::isShowBtnClose(bool show) {
    if (btnDlgClose) btnDlgClose->setVisible(show);
}

void QVMsgDlg::isShowNodeRate(bool show) {
    if (!nodeRate) return;
    nodeRate->setVisible(show);
    // With the rate node up, the close button stands in for the second answer, so button 2 is
    // hidden. Passing false later does not bring the button back.
    if (show && btn2) btn2->setVisible(false);
}

// initUIReadOver returns the size to 500 by 220, so another size must be set after it.
void QVMsgDlg::setDescContentSize(float width, float height) {
    descSize_ = platform::Size(width, height);
    if (lblDesc) lblDesc->setDimensions(width, height);
}

platform::Node* QVMsgDlg::createDialog() {
    QVDevice::log("---- QVMsgDlg::createDialog ----");
    // A derived box changes its look by overriding layoutFile; the members are bound on this
    // object either way.
    return read(layoutFile(), this, this, 0, 0, false);
}

platform::Node* QVMsgDlg::getContainerLayer() {
    // Messages can show before the game scene exists: on the loading scene itself.
    platform::Scene* running = platform::Director::shared().getRunningScene();
    // With no running scene the cast gives null, and the message goes to the dialog layer.
    if (dynamic_cast<QVLoadingScene*>(running)) return running;
    return QVUILayers::shared()->dialogLayer();
}

void QVMsgDlg::initUIReadOver() {
    fitCornerButton(btnClose_);
    fitCornerButton(btnReturn);
    // Going back makes sense only while the dialog manager still holds a dialog.
    if (btnReturn) btnReturn->setVisible(!QVDialogManager::shared()->dialogEmpty());
    addTouchEventListener(btnClose_, -1);
    addTouchEventListener(btnReturn, -1);
    QVDevice::log("---- QVMsgDlg::initUIReadOver 1----");
    if (lblTitle) {
        lblTitle->setString(title_);
        lblTitle->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    }
    if (lblDesc) lblDesc->setString(text_);
    for (int n = 1; n <= 3; ++n) {
        platform::ControlButton* b = button(n);
        if (!b) continue;
        // An empty label hides its button: with labels "", "Yes" and "", only button 2 shows.
        b->setVisible(!labels_[n - 1].empty());
        if (!labels_[n - 1].empty()) QVUIFacade::setButtonTitle(b, labels_[n - 1], 0.9f, 0.75f, false);
        addTouchEventListener(b, -1);
    }
    if (btnClose_) btnClose_->setVisible(showClose_);
    addTouchEventListener(btnDlgClose, -1);
    if (lblRateNum) lblRateNum->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
    // From here on the optional parts return to their defaults, so that what one caller chose does
    // not show in the next message. Callers make their own choices after this pass.
    if (nodeRate) nodeRate->setVisible(false);
    commanderShown_ = true;
    if (imgCommander) imgCommander->setVisible(true);
    descSize_ = platform::Size(500, 220);
    if (lblDesc) {
        lblDesc->setDimensions(500, 220);
        // The anchor shifts the 500-wide text to the left: 0.6 * 500 = 300 lies left of its
        // position and 200 right of it.
        lblDesc->setAnchorPoint(platform::Vec2(0.6f, 0.5f));
    }
    if (btnDlgClose) btnDlgClose->setVisible(true);
    QVDevice::log("---- QVMsgDlg::initUIReadOver 2----");
}

void QVMsgDlg::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // An answer run by this touch may close the box, so it holds itself until the outside test is
    // done.
    retain();
    QVUIElement::onTouchEnded(touch, event);
    // A box with neither closing rule set ignores taps outside it and waits for one of its
    // buttons.
    if (touch && getParent() && (showClose_ || closeAfterClick_) && outsideCentredBox(touch->getLocation(), kBoxWidth, kBoxHeight)) {
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    release();
}

// The close buttons shut every open dialog, while the return button shuts this one and leaves the
// others. The answer buttons leave closing to answer.
void QVMsgDlg::onTouchClick(platform::Node* node, platform::Touch*) {
    if (!node) return;
    if (node == btnClose_) {
        QVUIFacade::shared()->closeAllDialogs(false);
    } else if (node == btnReturn) {
        closeDialog();
    } else if (node == btn1) {
        answer(1);
    } else if (node == btn2) {
        answer(2);
    } else if (node == btn3) {
        answer(3);
    } else if (node == btnDlgClose) {
        // Noted before the dialogs close, since the answer below depends on what was on show at
        // the click.
        bool rate = nodeRate && nodeRate->isVisible();
        QVUIFacade::shared()->closeAllDialogs(false);
        // Declining the rate prompt by its close button counts as its second answer.
        if (rate) answer(2);
    }
}

// Runs the callback stored for button n, then closes the box if the fill asked for it. Other
// numbers are ignored. Each fill sets at most one kind of callback per button, so a single one
// runs: after the mixed fill, answer(2) finds no data handler in slot 1 and calls the opaque one
// with null.
void QVMsgDlg::answer(int n) {
    if (n < 1 || n > 3) return;
    retain();
    platform::Ref* target = target_;
    platform::Ref* plainTarget = plainTarget_;
    QVData* data = data_;
    // A handler may fill this box with a new message, which releases the stored target and data.
    // These holds keep both alive until the handler has returned.
    if (target) target->retain();
    if (plainTarget) plainTarget->retain();
    if (data) data->retain();
    const int i = n - 1;
    // Only buttons 1 and 2 have a data handler slot, so n is checked before the array is read.
    if (n <= 2 && target_ && dataHandler_[i]) (target_->*dataHandler_[i])(data_);
    if (target_ && opaque_[i]) {
        (target_->*opaque_[i])(nullptr);
    } else if (plainTarget_ && plain_[i]) {
        (plainTarget_->*plain_[i])();
    } else if (n == 2 && function_) {
        function_();
    }
    // Closing comes after the handler, which therefore still runs with the box open.
    if (closeAfterClick_) closeDialog();
    if (target) target->release();
    if (plainTarget) plainTarget->release();
    if (data) data->release();
    release();
}

// These are the entries the layout's control events call by name. They do the same as onTouchClick
// for the same buttons and ignore the sender and the event.
void QVMsgDlg::onBtnClose(platform::Ref*, int) { QVUIFacade::shared()->closeAllDialogs(false); }
void QVMsgDlg::onBtnReturn(platform::Ref*, int) { closeDialog(); }
void QVMsgDlg::onBtn1(platform::Ref*, int) { answer(1); }
void QVMsgDlg::onBtn2(platform::Ref*, int) { answer(2); }
void QVMsgDlg::onBtn3(platform::Ref*, int) { answer(3); }

bool QVMsgDlg::onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) {
    platform::log("MemberVariable: %s", memberName.c_str());
    if (target != this) return false;
    QV_KVT_MEMBER("lblTitle", lblTitle);
    QV_KVT_MEMBER("lblDesc", lblDesc);
    QV_KVT_MEMBER("btnClose", btnClose_);
    QV_KVT_MEMBER("btnReturn", btnReturn);
    QV_KVT_MEMBER("btn1", btn1);
    QV_KVT_MEMBER("btn2", btn2);
    QV_KVT_MEMBER("btn3", btn3);
    QV_KVT_MEMBER("btnDlgClose", btnDlgClose);
    QV_KVT_MEMBER("imgCommander", imgCommander);
    QV_KVT_MEMBER("nodeRate", nodeRate);
    QV_KVT_MEMBER("lblRateNum", lblRateNum);
    // Unlike the talk box, a name that matches no member is reported as not bound.
    return false;
}

platform::ControlButton::Handler QVMsgDlg::onResolveControlSelector(platform::Ref* target, const std::string& name) {
    platform::log("ControlSelector: %s", name.c_str());
    // The casts below turn methods of this class into handlers on the base type, which is valid
    // only when they are called on a QVMsgDlg, so any other target gets null.
    if (target != this) return nullptr;
    typedef platform::ControlButton::Handler H;
    if (name == "onBtnClose") return static_cast<H>(&QVMsgDlg::onBtnClose);
    if (name == "onBtnReturn") return static_cast<H>(&QVMsgDlg::onBtnReturn);
    if (name == "onBtn1") return static_cast<H>(&QVMsgDlg::onBtn1);
    if (name == "onBtn2") return static_cast<H>(&QVMsgDlg::onBtn2);
    if (name == "onBtn3") return static_cast<H>(&QVMsgDlg::onBtn3);
    return nullptr;
}

} // namespace Quarvel
