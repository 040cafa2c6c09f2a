/*
 * Opens a dialog by building its root or reusing the one kept from an earlier opening, scaling it
 * into the window and adding the dialog to its container layer. Entering the scene then creates
 * the overlay and registers the close button; leaving it drops the overlay and reports the close.
 * The dialog manager is told to hide the other dialogs before the opening and to bring them back
 * after the removal. Touches are claimed while the dialog is visible, and in build mode a tap
 * outside the central box closes everything.
 */
#include "View/Core/QVUIDialog.h"

#include <algorithm>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSDialogCanvas.h"
#include "Game/QVModeManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Input/Touch.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVDialogManager.h"
#include "View/Core/QVTouchBlocker.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"

namespace Quarvel {

namespace {

// Dialogs are laid out for this window; smaller windows scale them down.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
// In the own base a tap outside this box (times the dialog's scale) closes all dialogs;
// the box reaches this much further down than up.
constexpr float kTapBoxWidth = 910;
constexpr float kTapBoxHeight = 520;
constexpr float kTapBoxExtraBelow = 20;

} // namespace

QVUIDialog::QVUIDialog() {
    addMemberVariable("btnClose", &btnClose_);
}

QVUIDialog::~QVUIDialog() {
    platform::releaseAndNull(root_);
    platform::releaseAndNull(overlay_);
}

bool QVUIDialog::init() {
    if (!QVUIElement::init()) return false;
    // QVUIElement::onEnter hands both values to the touch listener, so they have to be set before
    // the dialog enters the scene.
    setElementTouchBlock(true);
    setElementTouchPriority(-400);
    keepOthers_ = false;
    return true;
}

void QVUIDialog::openDialog(bool withOverlay) {
    // A dialog already in the scene or under a parent is not opened again, so the manager's
    // bakup() does not run twice for one showing.
    if (isRunning() || getParent()) {
        platform::log("QVUIDialog::openDialog  isRunning");
        return;
    }
    retain();   // the dialog's owner may drop it inside a hook
    // Paired with restore() in onCloseDialogActionCallBack under the same flag: changing
    // keepOthers_ while the dialog is open would leave one call without its partner.
    if (!keepOthers_) QVDialogManager::shared()->bakup();
    RTSTriggersBiz::shared()->setDialogType(dialogType_);
    RTSTriggers::shared()->notify("onDialogOpen");
    overlayWanted_ = withOverlay;
    if (root_) {
        // Registers again the touch nodes that the last close unregistered.
        initUIReadOver();
    } else {
        platform::assignRetained(root_, createDialog());
    }
    // Runs before the root is attached, so the dialog enters the scene already scaled and centred.
    initDialog();
    if (root_) {
        if (!root_->getParent()) addChild(root_);
        root_->runAction(platform::FadeIn::create(0.1f));
        if (!getParent()) {
            setVisible(true);
            // In a running layer this call leads straight into onEnter, which reads
            // overlayWanted_; that is why the flag is stored earlier.
            if (platform::Node* layer = getContainerLayer()) layer->addChild(this);
        }
    }
    // Also runs when createDialog() answered null, so an override must not count on root_.
    onOpenDialog();
    RTSDialogCanvas::shared()->onDialogOpen(this);
    release();
}

void QVUIDialog::closeDialog() {
    if (QVDialogManager::shared()->currentDialog()) onCloseDialogActionCallBack();
}

void QVUIDialog::onCloseDialogActionCallBack() {
    // removeFromParent() may drop the last outside reference, and keepOthers_ is still read after
    // it.
    retain();
    RTSAudio::shared()->play("snd_close");
    // The hook runs while the dialog is still in the scene; the hidden dialogs return only after
    // it has left.
    onCloseDialog();
    removeFromParent();
    if (!keepOthers_) QVDialogManager::shared()->restore();
    release();
}

void QVUIDialog::preLoadDialog() {
    // Building the root ahead of time makes the later openDialog() take its reuse branch and skip
    // createDialog().
    if (!root_) platform::assignRetained(root_, createDialog());
}

platform::Size QVUIDialog::getDialogSize() const {
    return root_ ? root_->getContentSize() : platform::Size::ZERO;
}

platform::Node* QVUIDialog::getContainerLayer() {
    return QVUILayers::shared()->dialogLayer();
}

void QVUIDialog::initUIReadOver() {
    if (btnClose_) addTouchEventListener(btnClose_, -1);
}

void QVUIDialog::onTouchClick(platform::Node* node, platform::Touch*) {
    if (node && node == btnClose_) closeDialog();
}

void QVUIDialog::initDialog() {
    if (!root_) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const platform::Size size = root_->getContentSize();
    if (win.width < kDesignWidth || win.height < kDesignHeight) {
        // A root without a size cannot be fitted: it stays unscaled rather than
        // dividing by zero.
        if (size.width > 0 && size.height > 0) {
            // The smaller ratio keeps the whole root inside the window: a 960 x 640 root in an 800
            // x 600 window gets min(0.833, 0.9375) = 0.833.
            float scale = std::min(win.width / size.width, win.height / size.height);
            root_->setScale(scale);
            touchScale_ = scale;
            contentScale_ = scale;
        }
    } else {
        contentScale_ = 1.0f;
    }
    // Layout roots scale about their centre, so the unscaled size centres them.
    root_->setPosition((win.width - size.width) / 2, (win.height - size.height) / 2);
}

void QVUIDialog::onEnter() {
    QVUIElement::onEnter();
    // Made anew for each showing, since onExit releases it. Order -1 puts it under the root, which
    // is added at the default order.
    if (overlayWanted_ && !overlay_) {
        platform::assignRetained(overlay_, QVTouchBlocker::create());
        addChild(overlay_, -1);
    }
    if (btnClose_) addTouchEventListener(btnClose_, -1);
}

void QVUIDialog::onExit() {
    QVUIElement::onExit();
    if (overlay_) {
        overlay_->removeFromParent();
        platform::releaseAndNull(overlay_);
    }
    // Reported from onExit and not from the close callback, so a dialog removed by other means is
    // reported too. The type is already 0 when the trigger is sent.
    RTSDialogCanvas::shared()->onDialogClose(this);
    RTSTriggersBiz::shared()->setDialogType(0);
    RTSTriggers::shared()->notify("onDialogClose");
}

bool QVUIDialog::onTouchBegan(platform::Touch* touch, platform::EventTouch* event) {
    // A visible dialog claims every touch that reaches it: it is modal.
    QVUIElement::onTouchBegan(touch, event);
    // Claiming the touch also brings its release to onTouchEnded, where taps outside the box are
    // judged.
    return isVisible();
}

void QVUIDialog::onTouchEnded(platform::Touch* touch, platform::EventTouch* event) {
    // A click handled by the base class may close the dialog, while touchScale_ is still needed
    // for the box test below.
    retain();
    QVUIElement::onTouchEnded(touch, event);
    if (touch && QVModeManager::shared()->getCurrentModeName() == GAME_MODE_BUILD) {
        if (outsideCentredBox(touch->getLocation(), kTapBoxWidth, kTapBoxHeight, kTapBoxExtraBelow)) {
            QVUIFacade::shared()->closeAllDialogs(false);
        }
    }
    release();
}

bool QVUIDialog::outsideCentredBox(const platform::Vec2& p, float width, float height, float extraBelow) const {
    const platform::Size& win = platform::Director::shared().getWinSize();
    // For the 910 x 520 box at scale 1 in a 960 x 640 window the margins are 25 and 60. With 20
    // extra below, a point is outside when x < 25, x > 935, y < 40 or y > 580; a point exactly on
    // an edge counts as inside.
    const float marginX = (win.width - width * touchScale_) / 2;
    const float marginY = (win.height - height * touchScale_) / 2;
    return p.x < marginX || p.x > win.width - marginX || p.y < marginY - extraBelow || p.y > win.height - marginY;
}

void QVUIDialog::setUpCornerButtons(platform::Node* back) {
    addTouchEventListener(btnClose_, -1);
    addTouchEventListener(back, -1);
    fitCornerButton(btnClose_);
    fitCornerButton(back);
    if (back) back->setVisible(!QVDialogManager::shared()->dialogEmpty());
}

void QVUIDialog::fitCornerButton(platform::Node* button) {
    if (!button) return;
    button->setContentSize(platform::Size(66, 66));
    if (auto* control = dynamic_cast<platform::ControlButton*>(button)) {
        if (platform::Node* background = control->getBackgroundSpriteForState(platform::ControlButton::NORMAL)) {
            // Anchored at its middle and placed at half of 66, the picture sits in the centre of
            // the button.
            background->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
            background->setPosition(33, 33);
        }
    }
}

} // namespace Quarvel
