/*
 * Offers to finish running unit training for credits and can schedule a notification for it.
 * isCreatingUnits is the source of the shared state: it refills the producing ids, the summed
 * seconds and the price, which the texts, skipDlg, the payment and the notification then read. It
 * therefore has to run before them, and the dialog calls it itself when it sets up and when the
 * credits button is clicked. Payment goes through the store, whose callback closes the dialog.
 */
#include "View/UI/v2/dlg/barracks/QVSpeedArmyDlg.h"

#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Model/QVBarracksFactory.h"
#include "Model/QVStore.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {

// Owns one reference, taken in shared() and dropped in purge().
QVSpeedArmyDlg* instance = nullptr;
constexpr int kBarracksType = 56;
const char* const kNotificationKey = "weapon_factory";
const platform::Color3B kWhite(255, 255, 255);
const platform::Color3B kOrange(255, 153, 0);

std::string text(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

} // namespace

QVSpeedArmyDlg* QVSpeedArmyDlg::shared() {
    // A failed create() leaves instance null, so the next call tries again.
    if (!instance) {
        instance = create();
        if (instance) instance->retain();
    }
    return instance;
}

void QVSpeedArmyDlg::purge() {
    if (!instance) return;
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

QVSpeedArmyDlg* QVSpeedArmyDlg::create() {
    auto* dialog = new QVSpeedArmyDlg();
    if (!dialog->init()) {
        // Not yet in the autorelease pool, so a failed dialog is deleted directly.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void QVSpeedArmyDlg::clear() {
    producing_.clear();
    remainingSeconds_ = 0;
    price_ = 0;
}

// Not a plain query: it replaces the ids, seconds and price that the other methods read. Two
// barracks with 60 and 30 seconds left give 90 seconds in sum and two ids.
bool QVSpeedArmyDlg::isCreatingUnits() {
    clear();
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        auto* barracks = dynamic_cast<QVBarracksFactory*>(entry.second);
        if (!barracks || barracks->getType() != kBarracksType) continue;
        const int seconds = barracks->getRemainingQueueTime();
        // Idle barracks add neither time nor price and stay out of the list.
        if (seconds <= 0) continue;
        remainingSeconds_ += seconds;
        // The price shown is the one the store charges for the same barracks.
        price_ += barracks->costToFinishQueue();
        producing_.push_back(barracks->getId());
    }
    return !producing_.empty();
}

std::vector<QVWeaponFactory*> QVSpeedArmyDlg::producingFactories() const {
    std::vector<QVWeaponFactory*> factories;
    for (unsigned id : producing_) {
        // Ids whose building is gone or is not a QVWeaponFactory are dropped, so the result can be
        // shorter than producing_.
        if (auto* factory = dynamic_cast<QVWeaponFactory*>(QVEntityManager::shared()->getBuilding(id))) {
            factories.push_back(factory);
        }
    }
    return factories;
}

void QVSpeedArmyDlg::openDialog(bool withOverlay) {
    ++openCount_;
    isShow_ = true;
    QVMiniTalksDlg::openDialog(withOverlay);
}

void QVSpeedArmyDlg::initEvents() {
    QVMiniTalksDlg::initEvents();
    addTouchEventListener(btnCredits);
    // With no training running the texts keep what the base class gave them.
    if (!isCreatingUnits()) return;
    if (imgCredits) imgCredits->setVisible(true);
    if (lblTitle) lblTitle->setString(text("quick_create_title"));
    const std::string price = std::to_string(price_);
    if (lblDesc) lblDesc->setString(QVLanguage::shared()->getText("quick_create_tips", "%s", price.c_str()));
    if (lblCredits) {
        lblCredits->setString(price);
        // White when the player has exactly the price.
        lblCredits->setColor(QVLoginUser::shared()->getCredits() < price_ ? kOrange : kWhite);
    }
}

void QVSpeedArmyDlg::onElementClick(platform::Node* node, platform::Touch* touch) {
    QVMiniTalksDlg::onElementClick(node, touch);
    if (!node || node != btnCredits) return;
    keepNoShowChoice();
    // Computed again at the click, so the credits are compared with the present price and not with
    // the one shown at opening.
    if (!isCreatingUnits()) return;
    if (QVLoginUser::shared()->getCredits() < price_) {
        QVUIFacade::shared()->showGetCredits();
    } else {
        onBtnCredits();
    }
}

// Uses the price left by the last isCreatingUnits and does not refresh it. A price equal to
// kMaxSkipPrice still passes.
bool QVSpeedArmyDlg::skipDlg() {
    if (!QVUIFacade::checkPressTime() || price_ > kMaxSkipPrice) return false;
    onBtnCredits();
    return true;
}

void QVSpeedArmyDlg::onBtnCredits() {
    // Nothing is bought during the tutorial or without a second left to skip; clear() leaves 0
    // seconds and so blocks the purchase as well.
    if (QVLoginUser::shared()->isInTutorial() || remainingSeconds_ < 1) return;
    const std::vector<QVWeaponFactory*> factories = producingFactories();
    if (factories.empty()) return;
    // Keeps the dialog alive through the store call, since the callback may close it before the
    // call returns.
    retain();
    QVStore::shared()->instantUnitProduction(factories, this,
                                             [this](int cost, void* record) { onSpeedUpCallBack(cost, record); });
    release();
}

void QVSpeedArmyDlg::onSpeedUpCallBack(int, void*) {
    // Reset before the early return, so the flag falls even while the game is paused and the
    // dialog stays open.
    isShow_ = false;
    if (RTSTriggersBiz::shared()->getGameIsPaused()) return;
    if (getParent()) closeDialog();
}

void QVSpeedArmyDlg::dealNotification() {
    // Counts calls, including those that schedule nothing because no seconds are left.
    ++notificationCount_;
    if (remainingSeconds_ <= 0) return;
    QVDevice::sendNotify(kNotificationKey, text("push_units"), remainingSeconds_, QVDevice::getAppName().c_str(),
                         nullptr);
}

} // namespace Quarvel
