/*
 * Offers to buy missing resources for credits so that the waiting command can go on. getResource()
 * makes a box with its purchase record and command, and initUIReadOver() lists the shortfall with
 * its price. onBtnCredits() then either buys through the store or leads to the get-credits box;
 * skipDlg() takes the same path without asking. Boxes from getResource() are listed as open until
 * they exit or are destroyed.
 */
#include "View/Dlg/QVGetResourceDlg.h"

#include <algorithm>

#include "Engine/RTSAudio.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"
#include "Model/QVStore.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
std::vector<QVGetResourceDlg*>& opened() {
    static std::vector<QVGetResourceDlg*> dialogs;   // not retained: each leaves the list as it goes
    return dialogs;
}
void forget(QVGetResourceDlg* dialog) {
    auto& list = opened();
    list.erase(std::remove(list.begin(), list.end(), dialog), list.end());
}
const platform::Color4B kOutline(0, 0, 0, 255);
} // namespace

// Gives a box without purchase record, target or handler, and does not list it as open.
QVGetResourceDlg* QVGetResourceDlg::create(QVData* missing) {
    auto* dialog = new QVGetResourceDlg();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    platform::assignRetained(dialog->missing_, missing);
    // Set already here so that skipDlg() can judge the price before the layout is read.
    dialog->price_ = dialog->getPrice();
    return dialog;
}

// The missing and purchase records are retained, but the target is not, so it has to outlive the
// box and any purchase under way.
QVGetResourceDlg* QVGetResourceDlg::getResource(QVData* missing, QVData* purchase, platform::Ref* target,
                                                Handler handler) {
    QVGetResourceDlg* dialog = create(missing);
    if (!dialog) return nullptr;
    platform::assignRetained(dialog->purchase_, purchase);
    dialog->target_ = target;
    dialog->handler_ = handler;
    opened().push_back(dialog);
    return dialog;
}

QVGetResourceDlg::~QVGetResourceDlg() {
    forget(this);
    platform::releaseAndNull(missing_);
    platform::releaseAndNull(purchase_);
}

// Priced from the three resource amounts alone; without a missing record the price is 0.
int QVGetResourceDlg::getPrice() const {
    if (!missing_) return 0;
    return static_cast<int>(QVGlobals::resourceToCredits(missing_->getInteger("r1"), missing_->getInteger("r2"),
                                                         missing_->getInteger("r3"), 0, 0, 0, 0));
}

void QVGetResourceDlg::initUIReadOver() {
    QVMiniTalksDlg::initUIReadOver();
    QVLanguage* language = QVLanguage::shared();
    addTouchEventListener(btnCredits, -1);
    if (lblTitle) lblTitle->setString(language->get("buy_resources_title", nullptr, "game"));
    // Uranium first, then metal and oil.
    static const char* const kKeys[] = {"r3", "r1", "r2"};
    std::string list;
    for (const char* key : kKeys) {
        const int amount = missing_ ? missing_->getInteger(key) : 0;
        // Resources that are not short are left out. With r1 at 500, r2 at 0 and r3 at 20, the
        // list holds the r3 entry, a semicolon and the r1 entry.
        if (amount <= 0) continue;
        if (!list.empty()) list += ";";
        list += QVGlobals::formatNumber(amount, false) + language->get(std::string(key) + "_label", nullptr, "game");
    }
    // With nothing missing, the description and the price button are left as they are.
    if (list.empty()) return;
    if (lblDesc) lblDesc->setString(language->getText("buy_resources_des", "%s", list.c_str()));
    price_ = getPrice();
    if (nodeNoshow && price_ > kMaxSkipPrice) nodeNoshow->setVisible(false);
    setUpCreditCost(btnCredits, lblCredits, "", price_, true);
    if (lblTitle) lblTitle->enableOutline(kOutline, 2);
    if (lblCredits) lblCredits->enableOutline(kOutline, 2);
}

void QVGetResourceDlg::onElementClick(platform::Node* node, platform::Touch* touch) {
    if (node && node == btnCredits) {
        keepNoShowChoice();
        onBtnCredits();
        return;
    }
    QVMiniTalksDlg::onElementClick(node, touch);
}

// The price is worked out afresh from the missing record. With a price of 120, a player holding 80
// credits is sent to the get-credits box, while one holding exactly 120 buys.
void QVGetResourceDlg::onBtnCredits() {
    retain();
    const int price = getPrice();
    const bool shortOfCredits = QVLoginUser::shared()->getCredits() < price;
    // Gives null when the target is null or is not a building, so other commands take the plain
    // branches below.
    auto* building = dynamic_cast<QVBuilding*>(target_);
    if (shortOfCredits && building && !building->isPlaced()) {
        // The building waited to be placed and is given up: nothing is left to go on
        // with, so the offer goes and the get-credits box takes its place.
        building->recycle();
        // The command is cleared along with the building, so nothing can call back into it through
        // this box.
        target_ = nullptr;
        handler_ = nullptr;
        if (getParent()) closeDialog();
        QVUIFacade::shared()->showGetCredits();
    } else if (shortOfCredits) {
        // The target and handler are kept here, and this branch does not close the offer itself.
        QVUIFacade::shared()->showGetCredits();
    } else {
        doBuyStore();
        QVUIFacade::shared()->closeAllDialogs(false);
    }
    release();
}

void QVGetResourceDlg::doBuyStore() {
    if (!missing_) return;
    // The store needs a record to fill even when the caller gave none.
    QVData* purchase = purchase_;
    // Either way this method holds one reference of its own, which the release at the end gives
    // back.
    if (!purchase) purchase = new QVData(QVData::DATA_TYPE_OBJECT);
    else purchase->retain();
    // Copied into locals so that the callback captures them and not the box, which may be gone by
    // the time the store calls it.
    platform::Ref* target = target_;
    Handler handler = handler_;
    QVStore::shared()->buyResource(missing_, purchase, target, [target, handler](int cost, void* data) {
        (void)data;
        if (target && handler) (target->*handler)(cost, nullptr);
    });
    purchase->release();
}

// Returns 0 when the offer was dealt with without asking and 1 when the box still has to be shown.
// 0 does not prove a purchase: a player short of credits is sent to the get-credits box instead.
int QVGetResourceDlg::skipDlg() {
    if (QVUIFacade::checkPressTime() && price_ <= kMaxSkipPrice) {
        onBtnCredits();
        return 0;
    }
    return 1;
}

void QVGetResourceDlg::onExit() {
    QVMiniTalksDlg::onExit();
    forget(this);
}

const std::vector<QVGetResourceDlg*>& QVGetResourceDlg::getOpened() { return opened(); }

void QVGetResourceDlg::clearOpened() {
    std::vector<QVGetResourceDlg*> old;
    // Swapped out first, since removing a dialog can run forget() on the shared list during the
    // loop.
    old.swap(opened());
    for (QVGetResourceDlg* dialog : old) dialog->removeFromParent();
}

} // namespace Quarvel
