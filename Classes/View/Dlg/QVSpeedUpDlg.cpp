/*
 * Shows the price of ending a wait at once and carries out the purchase. A create overload retains
 * the one subject of the offer, a factory, building or research item, and adds the box to a shared
 * list of open offers. onDialogEnter works out the remaining time and price and fills the labels,
 * so it has to run before skipDlg or a tap can rely on price_. onBtnCredits sends the purchase to
 * the store, or finishes the wait directly in the tutorial. The paths meet in onSpeedUpCallBack,
 * which tells the triggers, closes the box and reopens the subject's menu; the tutorial's factory
 * case ends without it.
 */
#include "View/Dlg/QVSpeedUpDlg.h"

#include <algorithm>

#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Model/QVStore.h"
#include "Model/QVWeaponFactory.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace {
std::vector<QVSpeedUpDlg*>& opened() {
    static std::vector<QVSpeedUpDlg*> dialogs;   // not retained: each leaves the list as it goes
    return dialogs;
}
void forget(QVSpeedUpDlg* dialog) {
    auto& list = opened();
    // A box that is not in the list changes nothing, which matters because both onExit and the
    // destructor call this.
    list.erase(std::remove(list.begin(), list.end(), dialog), list.end());
}
// The button type the triggers see when a speed-up has finished.
constexpr int kSpeedUpButtonType = 7;
bool inTutorial() { return QVLoginUser::shared()->isInTutorial(); }
std::string game(const char* key) { return QVLanguage::shared()->get(key, nullptr, "game"); }
} // namespace

bool QVSpeedUpDlg::initWith(Kind kind) {
    kind_ = kind;
    // The type is set before init so that it is already in place while the box is being set up.
    setDialogType(kDialogType);
    if (!init()) return false;
    // Reached only on success: after a failed init the create methods delete the box themselves,
    // which must not happen to an autoreleased object.
    autorelease();
    return true;
}

QVSpeedUpDlg* QVSpeedUpDlg::create(int seconds, QVWeaponFactory* factory) {
    auto* dialog = new QVSpeedUpDlg();
    dialog->seconds_ = seconds;
    platform::assignRetained(dialog->factory_, factory);
    if (!dialog->initWith(PRODUCTION)) {
        delete dialog;
        return nullptr;
    }
    opened().push_back(dialog);
    return dialog;
}

QVSpeedUpDlg* QVSpeedUpDlg::create(QVBuilding* building) {
    auto* dialog = new QVSpeedUpDlg();
    platform::assignRetained(dialog->building_, building);
    if (!dialog->initWith(BUILDING)) {
        delete dialog;
        return nullptr;
    }
    opened().push_back(dialog);
    return dialog;
}

QVSpeedUpDlg* QVSpeedUpDlg::create(QVItem* researchItem) {
    auto* dialog = new QVSpeedUpDlg();
    platform::assignRetained(dialog->item_, researchItem);
    if (!dialog->initWith(RESEARCH)) {
        delete dialog;
        return nullptr;
    }
    opened().push_back(dialog);
    return dialog;
}

QVSpeedUpDlg::~QVSpeedUpDlg() {
    // Covers a box that was created but never shown, as onExit does not run for it.
    forget(this);
    platform::releaseAndNull(building_);
    platform::releaseAndNull(factory_);
    platform::releaseAndNull(item_);
}

void QVSpeedUpDlg::onDialogEnter() {
    QVMiniTalksDlg::onDialogEnter();
    if (btnDetermine) btnDetermine->setVisible(false);
    if (!building_ && !factory_ && !item_) return;
    std::string phase;
    int remaining = 0;
    int total = 0;
    bool repair = false;
    if (factory_) {
        // Production has no live countdown here: it uses the seconds given at creation and leaves
        // the total at 0.
        phase = game("produce");
        remaining = seconds_;
    } else if (building_ && building_->getCountdownBuild() >= 1) {
        phase = game("str_construction");
        remaining = building_->getCountdownBuild();
        total = building_->getTotalTime();
    } else if (building_ && building_->isRepairing()) {
        // The credits button buys the builder's finish, which ends the repair; the
        // price shown is the one the store charges for it.
        phase = game("ui_worker_stacktitle_repairing");
        remaining = building_->getRepairTime();
        total = building_->getTotalTime();
        repair = true;
    } else if (building_ && building_->getCountdownUpgrade() > 0) {
        phase = game("ui_worker_upgrading");
        remaining = building_->getCountdownUpgrade();
        total = building_->getTotalTime();
    } else if (item_ && QVAcademy::shared()->getTime(item_->id) > 0) {
        phase = game("ui_worker_upgrading");
        remaining = QVAcademy::shared()->getTime(item_->id);
        total = QVAcademy::shared()->getTotalTime(item_->id);
    }
    // Negative times are raised to 0 before the cast; -5 would otherwise become 4294967291 seconds
    // and a huge price.
    const int price = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(std::max(remaining, 0)),
                                                                static_cast<uint32_t>(std::max(total, 0))));
    price_ = price;
    // Outside the tutorial a price of 0 means there is nothing to sell, so the labels and
    // listeners below are left alone. In the tutorial the method goes on to the automatic finish
    // at its end.
    if (price == 0 && !inTutorial()) return;
    QVLanguage* language = QVLanguage::shared();
    if (lblTitle) lblTitle->setString(language->getText("speed_up_processing_title", "%s", phase.c_str()));
    const std::string duration = QVGlobals::toTime(remaining, true, false);
    std::string desc;
    if (factory_) {
        desc = language->getText("speed_createunits", "%s%s", phase.c_str(), duration.c_str());
    } else if (building_ && building_->getItem() && building_->getItem()->type == "aa") {
        // Tested before the repair case, so a building of this type gets this warning for every
        // kind of wait. The text has no placeholder, so the duration is appended.
        desc = language->get("no_defense_when_upgrading", nullptr, "messages") + duration;
    } else if (building_ && repair) {
        desc = language->getText("finish_building_repair", "%s%s", phase.c_str(), duration.c_str());
    } else if (building_) {
        desc = language->getText("finish_building_build_or_upgrade", "%s%s", phase.c_str(), duration.c_str());
    } else if (item_) {
        desc = language->getText("speed_technology", "%s%s", phase.c_str(), duration.c_str());
    }
    if (lblDesc) lblDesc->setString(desc);
    addTouchEventListener(btnCredits, -1);
    addTouchEventListener(btnDlgClose, -1);
    if (lblCredits) {
        const bool canPay = QVLoginUser::shared()->getCredits() >= price;
        // White when the credits cover the price, orange when they do not; exactly enough counts
        // as covered.
        lblCredits->setColor(canPay ? platform::Color3B(255, 255, 255) : platform::Color3B(255, 153, 0));
        lblCredits->setString(std::to_string(price));
    }
    // The choice not to be asked again is hidden wherever skipDlg would refuse to act on it.
    if (nodeNoshow && (price > kMaxSkipPrice || inTutorial())) nodeNoshow->setVisible(false);
    // The tutorial finishes the wait without a tap.
    if (price == 0) onBtnCredits();
}

// price_ is 0 until onDialogEnter has run, so the facade opens the box before calling this.
int QVSpeedUpDlg::skipDlg() {
    if (QVUIFacade::checkPressTime() && price_ <= kMaxSkipPrice && !inTutorial()) {
        onBtnCredits();
        return 0;
    }
    return 1;
}

void QVSpeedUpDlg::onElementClick(platform::Node* node, platform::Touch* touch) {
    if (!node) return;
    if (node == btnCredits) {
        // Runs before the purchase because a wait finished on the spot can close the box.
        keepNoShowChoice();
        onBtnCredits();
    } else if (node == btnDetermine) {
        if (!RTSTriggersBiz::shared()->getGameIsPaused()) closeDialog();
    } else {
        QVMiniTalksDlg::onElementClick(node, touch);
    }
}

void QVSpeedUpDlg::onBtnCredits() {
    // The callback may close the box while this method is still running, which could drop the last
    // reference; the release at the end matches this.
    retain();
    auto done = [this](int price, void* data) { onSpeedUpCallBack(price, data); };
    if (inTutorial()) {
        if (building_) {
            // The tutorial ends the wait on the building itself, with no store call and no charge,
            // then reports back as if the store had answered.
            if (building_->isRepairing()) {
                building_->repaired();
            } else if (building_->getCountdownUpgrade() > 0) {
                building_->upgraded(false);
            } else if (building_->getCountdownBuild() > 0) {
                building_->upgraded(true);
            }
            onSpeedUpCallBack(0, nullptr);
        } else if (item_) {
            if (QVAcademy::shared()->getTime(item_->id) > 0) QVUIManager::shared()->update();
            onSpeedUpCallBack(0, nullptr);
        } else if (factory_) {
            // The tutorial script closes the box itself.
            factory_->instantProduce();
            RTSTriggersBiz::shared()->setButtonType(kSpeedUpButtonType);
            RTSTriggers::notify("onButtonClick");
            QVUIManager::shared()->hideMenu();
        }
    } else if (building_ && building_->getCountdownBuild() > 0) {
        QVStore::shared()->speedupBuild(building_, this, done);
    } else if (building_ && building_->getCountdownUpgrade() > 0) {
        QVStore::shared()->speedupUpgrade(building_, this, done);
    } else if (building_ && building_->isRepairing()) {
        QVStore::shared()->speedupDozer(building_, this, done);
    } else if (item_ && QVAcademy::shared()->getTime(item_->id) > 0) {
        QVStore::shared()->speedupUnitUpgrade(item_, this, done);
    } else if (factory_ && seconds_ != 0) {
        QVStore::shared()->instantUnitProduction({factory_}, this, done);
    }
    release();
}

void QVSpeedUpDlg::onSpeedUpCallBack(int, void*) {
    retain();
    // Set before the notification so that triggers handling onButtonClick can read which button it
    // was.
    RTSTriggersBiz::shared()->setButtonType(kSpeedUpButtonType);
    RTSTriggers::notify("onButtonClick");
    // Checked after the triggers have run, so one that pauses the game keeps the box and menu as
    // they are.
    if (!RTSTriggersBiz::shared()->getGameIsPaused()) {
        // The box may already be gone when the store answers; the menu is still opened again.
        if (getParent()) closeDialog();
        QVUIManager* ui = QVUIManager::shared();
        ui->hideMenu();
        if (factory_) {
            ui->showMenu(factory_);
        } else if (building_) {
            ui->showMenu(building_);
        } else if (item_) {
            ui->showMenu(QVEntityManager::shared()->getTechnologyCenter());
        }
    }
    release();
}

void QVSpeedUpDlg::onExit() {
    QVMiniTalksDlg::onExit();
    forget(this);
}

const std::vector<QVSpeedUpDlg*>& QVSpeedUpDlg::getOpened() { return opened(); }

void QVSpeedUpDlg::clearOpened() {
    std::vector<QVSpeedUpDlg*> old;
    // removeFromParent leads to onExit and forget, which erase from the shared list. Swapping it
    // out first keeps this loop's vector unchanged.
    old.swap(opened());
    for (QVSpeedUpDlg* dialog : old) dialog->removeFromParent();
}

} // namespace Quarvel
