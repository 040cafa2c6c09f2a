/*
 * Runs one shared credits offer: setup opens the box and stores the price, target and handler, and
 * confirm closes it and calls back. No credits are spent here. A new setup overwrites the last
 * one, so confirm works from copies once the box has closed.
 */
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

QVGetResourceDlgSmall::~QVGetResourceDlgSmall() { platform::releaseAndNull(target_); }

void QVGetResourceDlgSmall::setup(int credits, const std::string& title, const std::string& text,
                                  platform::Ref* target, Handler handler, const std::string&) {
    openDialog();
    if (lblTitle) lblTitle->setString(title);
    if (lblDesc) lblDesc->setString(text);
    credits_ = credits;
    setUpCreditCost(btnCredits, lblCredits, "", credits, true);
    platform::assignRetained(target_, target);
    handler_ = handler;
    // A price of 1000 keeps the toggle, 1001 hides it. initUIReadOver shows it again, so this has
    // to come after that.
    if (nodeNoshow && credits > kMaxSkipPrice) nodeNoshow->setVisible(false);
}

void QVGetResourceDlgSmall::initUIReadOver() {
    QVMiniTalksDlg::initUIReadOver();
    if (btnDetermine) btnDetermine->setVisible(false);
    addTouchEventListener(btnCredits, -1);
}

void QVGetResourceDlgSmall::onElementClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnCredits) {
        confirm();
        return;
    }
    QVMiniTalksDlg::onElementClick(node, touch);
}

void QVGetResourceDlgSmall::confirm() {
    // The tick must be read first: a handler that opens the next offer gets the toggle reset.
    keepNoShowChoice();
    retain();
    if (getParent()) closeDialog();
    // The caller may open the next offer from its handler: run the one of this offer.
    platform::Ref* target = target_;
    const Handler handler = handler_;
    // The handler may call setup, which lets go of target_, so the target is held through the
    // call.
    if (target) target->retain();
    if (target && handler) (target->*handler)();
    if (target) target->release();
    release();
}

} // namespace Quarvel
