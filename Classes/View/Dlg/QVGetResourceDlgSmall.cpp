#include "View/Dlg/QVGetResourceDlgSmall.h"

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"

namespace Quarvel {

namespace {
QVGetResourceDlgSmall* instance = nullptr;
}

QVGetResourceDlgSmall* QVGetResourceDlgSmall::shared() {
    if (!instance) {
        instance = new QVGetResourceDlgSmall();
        instance->init();
    }
    return instance;
}

void QVGetResourceDlgSmall::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

void QVGetResourceDlgSmall::setup(int credits, const std::string& title, const std::string& text,
                                  platform::Ref* target, Handler callback, const std::string&) {
    target_ = target;
    callback_ = callback;
    price_ = credits;
    openDialog();
    if (lblTitle) lblTitle->setString(title);
    if (lblDesc) lblDesc->setString(text);
    setUpCreditCost(btnCredits, lblCredits, "", credits, true);
    if (nodeNoshow && credits > kMaxSkipPrice) nodeNoshow->setVisible(false);
}

void QVGetResourceDlgSmall::initUIReadOver() {
    QVMiniTalksDlg::initUIReadOver();
    addTouchEventListener(btnCredits, -1);
}

void QVGetResourceDlgSmall::onElementClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnCredits) {
        keepNoShowChoice();
        retain();
        if (getParent()) closeDialog();
        if (target_ && callback_) (target_->*callback_)();
        release();
        return;
    }
    QVMiniTalksDlg::onElementClick(node, touch);
}

} // namespace Quarvel
