/*
 * Builds a dialog from a frame and the subclass's content, fits it to the window and sorts its
 * clicks. createDialog() reads the style, size, flags and title, so a subclass has to set them
 * before it runs. initDialog() then works on the content root. Clicks on the two frame buttons are
 * handled here and the others go to onElementClick().
 */
#include "View/UI/v2/QVAbstractDialog.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/IQVDialogFrameElement.h"
#include "View/UI/v2/QVDialogFrameElement.h"
#include "View/UI/v2/QVSimpleDialogFrameElement.h"

namespace Quarvel {

namespace {
// Dialogs are laid out for this window; smaller windows scale them down.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
} // namespace

bool QVAbstractDialog::init() {
    if (!QVUIDialog::init()) return false;
    initDialogSetting();
    return true;
}

platform::Node* QVAbstractDialog::createDialog() {
    // node and frame_ point to the same object through two types: the frame interface is not
    // itself a Node, and the caller needs one.
    platform::Node* node = nullptr;
    if (frameStyle_ == FRAME_PLAIN) {
        QVDialogFrameElement* frame = QVDialogFrameElement::create(width_, height_, frameFlags_);
        frame_ = frame;
        node = frame;
    } else if (frameStyle_ == FRAME_SIMPLE) {
        QVSimpleDialogFrameElement* frame = QVSimpleDialogFrameElement::create(width_, height_, frameFlags_);
        frame_ = frame;
        node = frame;
    }
    if (!frame_) return nullptr;
    frame_->setDialogTitle(title_);
    if (platform::Node* content = createDialogContentElements()) {
        content_ = content;
        if (platform::Node* layer = frame_->layerContent()) layer->addChild(content);
    }
    return node;
}

void QVAbstractDialog::initDialog() {
    platform::Node* root = getContentRoot();
    if (!root) return;
    const platform::Size& win = platform::Director::shared().getWinSize();
    const platform::Size size = root->getContentSize();
    float scale = 1.0f;
    if (win.width < kDesignWidth || win.height < kDesignHeight) {
        if (size.width > 0 && size.height > 0) {
            // The smaller ratio makes both sides fit. A 960 by 640 root in an 800 by 480 window
            // gets min(0.83, 0.75) = 0.75, becomes 720 by 480 and sits at (40, 0).
            scale = std::min(win.width / size.width, win.height / size.height);
            root->setScale(scale);
            touchScale_ = scale;
            contentScale_ = scale;
        }
    } else {
        contentScale_ = 1.0f;
    }
    // A frame scales about its lower-left corner, so the scaled size centres it.
    root->setPosition((win.width - size.width * scale) / 2, (win.height - size.height * scale) / 2);
}

void QVAbstractDialog::registerFrameButtons() {
    if (!frame_) return;
    // The flag and the button are both checked, since a frame may hold no such button.
    if ((frameFlags_ & FLAG_CLOSE) && frame_->closeButton()) addTouchEventListener(frame_->closeButton(), -1);
    if ((frameFlags_ & FLAG_RETURN) && frame_->returnButton()) addTouchEventListener(frame_->returnButton(), -1);
}

void QVAbstractDialog::onEnter() {
    QVUIDialog::onEnter();
    // The frame's buttons are registered before the subclass's hooks run, and initEvents() comes
    // before onDialogEnter().
    registerFrameButtons();
    initEvents();
    onDialogEnter();
}

void QVAbstractDialog::onExit() {
    QVUIDialog::onExit();
    onDialogExit();
}

void QVAbstractDialog::onTouchClick(platform::Node* node, platform::Touch* touch) {
    if (!node) return;
    if (frame_ && node == frame_->closeButton()) {
        // Close goes to the facade and shuts all dialogs, while return closes just this one.
        QVUIFacade::shared()->closeAllDialogs(false);
    } else if (frame_ && node == frame_->returnButton()) {
        closeDialog();
    } else {
        onElementClick(node, touch);
    }
}

void QVAbstractDialog::arrangeContentToCenter() {
    if (!frame_ || !content_) return;
    const platform::Rect& rect = frame_->getContentRect();
    const platform::Size& size = content_->getContentSize();
    // Truncation keeps the content on whole coordinates: 300 wide in a 901 wide rectangle gives
    // 300.5, so 300. The position is relative to the content layer, so only the rectangle's size
    // counts.
    content_->setPosition(std::trunc((rect.size.width - size.width) / 2), std::trunc((rect.size.height - size.height) / 2));
}

} // namespace Quarvel
