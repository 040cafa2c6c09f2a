/*
 * Takes a base building through placing, construction, upgrades, repair and saving. A command
 * checks the worker and the costs, charges the player and starts a countdown; tick takes one off
 * it per call, and upgraded() closes the job. Countdowns, busy_ and the worker reached through the
 * entity manager have to agree, so starting a job assigns the worker and its end or cancellation
 * frees him. When resources are short, the UI facade gets a handler that runs the command again.
 * Stamps and resource changes gather in the building until diff writes them into a save record and
 * clearSaveStatus drops them.
 */
#include "Game/QVBuilding.h"

#include <algorithm>
#include <cmath>

#include "Engine/Effect/QVEffects.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/RTSAudio.h"
#include "Foundation/RTSDirector.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVModeManager.h"
#include "Game/QVPlaceMode.h"
#include "Game/QVResourceValidation.h"
#include "Foundation/IQVAcademy.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVWorker.h"
#include "Foundation/IQVUIFacade.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
constexpr int kCellSize = 40;
constexpr int kBlinkStart = 250;
// A destroyed building is back to full life in at most this many ticks.
constexpr int kRepairTicks = 15;
// Life at or below this tiny value counts as none, so that a rounding rest just above 0 does not
// keep a building alive in setProps.
constexpr float kDeadLife = 1.1920929e-7f;
constexpr int kGoldMine = 48;
constexpr int kTrapMine = 50;
constexpr int kHighExpMine = 51;
// A job longer than this tells the player by a local notification when it ends, a few
// seconds after the end so that the save has gone.
constexpr int kNotifyAfterSeconds = 900;
constexpr int kNotifyDelay = 5;
// The point that asks the base for a free place.
const platform::Vec2 kAskForPlace(10000, 10000);
constexpr int kConfirmTag = 1000;
constexpr int kConfirmGreyTag = 1001;
constexpr int kCancelTag = 1002;
constexpr int kTipRefusal = 1003;
constexpr int kTipInfo = 1000;
constexpr int kXpEffect = 732;
constexpr int kXpResource = 8;

// The id is made from the type alone, so the end or the cancellation of a job finds the
// notification that its start has sent.
std::string notificationId(int type) {
    return "Nuvaro_Notify_Building_Upgrade_" + std::to_string(type);
}

bool isBuildMode() {
    return QVModeManager::shared()->isBuildMode();
}

std::string buildingName(int type) {
    return QVLanguage::shared()->getBuildings("building" + std::to_string(type) + "_name");
}

int serverNow() {
    return QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
}

std::string tipKey() {
    return "tipscontent_" + std::to_string(QVGameWorld::shared()->getUserId());
}

// The completion tip of the header: its text, the building and the experience it brings.
void writeCompletionTip(const std::string& text, unsigned id, int xp) {
    // Written when a job starts; its end or cancellation empties the text under tipKey() and
    // leaves the other two values.
    QVStorage* storage = QVStorage::shared();
    storage->setValue(tipKey(), text);
    storage->setValue("buildID", std::to_string(id));
    storage->setValue("buildxp", std::to_string(xp));
}

// "error" may be a number or a flag: true, or 1 and more, is a refusal. A missing result, a
// missing key, 0 and false are not.
bool errorIn(QVData* result) {
    if (!result) return false;
    QVData* error = result->getItem("error");
    if (!error) return false;
    return result->getInteger("error") >= 1 || result->getBoolean("error");
}
} // namespace

QVBuilding::QVBuilding(QVData* record) : QVEntity(record), resourceDelta_(new QVResourceDelta()) {
    if (record) {
        countdownBuild_ = static_cast<int>(record->getUInteger("cB"));
        countdownUpgrade_ = static_cast<int>(record->getUInteger("cU"));
    }
    blinkValue_ = kBlinkStart;
    // A record whose model is dead goes straight into repair, which marks it alive again and asks
    // for a save.
    if (model_ && !model_->isAlive()) repair();
}

// The building holds a reference of its own on each of these objects, the arrows and fires
// included, and gives them back here.
QVBuilding::~QVBuilding() {
    platform::releaseAndNull(resourceDelta_);
    platform::releaseAndNull(placingTarget_);
    platform::releaseAndNull(footNode_);
    platform::releaseAndNull(footprintDisplay_);
    for (platform::Node* arrow : arrows_) arrow->release();
    for (platform::Node* fire : fireParticles_) fire->release();
}

// Without a model the cap is 0, which getStateIcon and preUpgrade take as fully upgraded.
int QVBuilding::getMaxLevel() const {
    return model_ ? static_cast<int>(model_->getLevelCap()) : 0;
}

void QVBuilding::setProps() {
    complete_ = countdownBuild_ == 0;
    busy_ = countdownBuild_ + countdownUpgrade_ >= 1;
    if (!model_) return;
    // The order matters: a building under repair may still have no life, so the second line has to
    // undo the first.
    if (model_->getLife() <= kDeadLife) model_->setAlive(false);
    if (repairing_) model_->setAlive(true);
}

BUILDING::STATE_ICON QVBuilding::getStateIcon() {
    // The upgrade offer shows only on an idle building of the own base while the builder
    // is free and the next level can be paid now.
    if (!isBuildMode() || !placed_ || countdownBuild_ > 0 || countdownUpgrade_ > 0 || repairing_) {
        return BUILDING::STATE_ICON_NONE;
    }
    if (QVEntityManager::shared()->getWorker()->isBusy() || !item_) return BUILDING::STATE_ICON_NONE;
    if (static_cast<int>(getLevel()) >= getMaxLevel()) return BUILDING::STATE_ICON_NONE;
    // The icon runs the same check as the command, on a scratch record, so that the offer and the
    // upgrade follow the same rules. The record is released before the answer is given.
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    upgradeCheck(result);
    const bool refused = errorIn(result);
    result->release();
    return refused ? BUILDING::STATE_ICON_NONE : BUILDING::STATE_ICON_UPGRADE;
}

// The icon is settled on every call; the rest runs in build mode only, and only with a countdown
// or a repair under way. A repair goes first, and the countdowns stand still until it is done.
void QVBuilding::tick(float) {
    const BUILDING::STATE_ICON icon = getStateIcon();
    if (icon != BUILDING::STATE_ICON_NONE) {
        setIconVisible(icon, true);
    } else if (stateIcon_ != BUILDING::STATE_ICON_NONE) {
        setIconVisible(stateIcon_, false);
    }
    if (!isBuildMode()) return;
    if (countdownBuild_ < 1 && countdownUpgrade_ < 1 && !repairing_) return;
    if (repairing_) {
        if (model_) {
            const int maxLife = static_cast<int>(model_->getMaxLife());
            // With a full life of 1000 the step is 1000 / 15 rounded up, 67. Fourteen steps from 0
            // give 938, the fifteenth 1005, which is then cut back to 1000.
            const float step = std::ceil(static_cast<float>(maxLife) / kRepairTicks);
            model_->setLife(model_->getLife() + step);
            if (model_->getLife() >= model_->getMaxLife()) {
                model_->setLife(model_->getMaxLife());
                repaired();
            }
        } else {
            repaired();
        }
    } else if (getLife() == getMaxLife()) {
        // A countdown waits while the building is below full life.
        if (countdownUpgrade_ >= 1) {
            showBuildAnimation();
            // The countdown is lowered before it is tested, so a value of 1 ends the job in this
            // very tick.
            if (--countdownUpgrade_ <= 0) upgraded(false);
        } else if (countdownBuild_ > 0) {
            showBuildAnimation();
            if (--countdownBuild_ <= 0) upgraded(true);
        }
    }
    update(0, nullptr);
}

void QVBuilding::tickFast() {
    tickSkillStates(this);
}

// Marks the building alive at once, while its life rises step by step in tick. A second call
// during a repair does nothing, so it does not save again.
void QVBuilding::repair() {
    if (repairing_) return;
    repairing_ = true;
    if (model_) model_->setAlive(true);
    QVGameWorld::shared()->save(false);
}

void QVBuilding::repaired() {
    repairing_ = false;
    if (model_) model_->setLife(model_->getMaxLife());
    IQVModeScreens::shared()->update();
    update(0, nullptr);
}

int QVBuilding::getRepairTime() const {
    // A dead building, or one without a model, is given the full number of ticks.
    if (!model_ || !model_->isAlive()) return kRepairTicks;
    if (model_->getLife() >= model_->getMaxLife()) return 0;
    const int maxLife = static_cast<int>(model_->getMaxLife());
    if (maxLife < 1) return 0;
    const int missing = static_cast<int>(model_->getMaxLife() - model_->getLife());
    // With 400 of 1000 life left, 600 are missing: 15 * 600 / 1000 = 9 ticks. The division is done
    // in double and rounded up, so that 50 missing, 0.75 of a tick, still count as 1.
    return static_cast<int>(std::ceil(static_cast<double>(kRepairTicks) * missing / maxLife));
}

// Entry 0 is the price of construction and entry n that of the upgrade from level n: a finished
// building of level 3 reads entry 3. While it is still under construction it stays at entry 0, so
// a cancellation refunds the construction price. The result belongs to the item and is null when
// the item has no costs.
QVItem::COST_DATA* QVBuilding::getCosts() const {
    if (!item_ || item_->costs.empty()) return nullptr;
    const int count = static_cast<int>(item_->costs.size());
    const int level = static_cast<int>(getLevel());
    int index = 0;
    if (placed_ && countdownBuild_ <= 0) {
        index = level;
    } else if (type_ == kTrapMine || type_ == kHighExpMine) {
        // A mine not yet finished is priced by the level it is laid at: level 3 reads entry 2.
        index = level - 1;
    }
    // Past the end of the list the last entry is used, and a level of 0 cannot lead to index -1.
    index = std::max(0, std::min(index, count - 1));
    return item_->costs[static_cast<size_t>(index)];
}

int QVBuilding::getTotalTime() const {
    const QVItem::COST_DATA* cost = getCosts();
    return cost ? cost->time : 0;
}

void QVBuilding::setCountdownBuild(int seconds) {
    countdownBuild_ = seconds;
    // The stamp is in server time and goes out with the next diff.
    buildStamp_ = serverNow();
}

// --- commands -------------------------------------------------------------------------

void QVBuilding::upgradeCheck(QVData*& result) const {
    // A running job is refused here, before the entity manager is asked about the item. The answer
    // is written into the caller's record, where a shortage is marked by the key "resource".
    if (!result) return;
    QVLanguage* language = QVLanguage::shared();
    if (countdownBuild_ > 0) {
        result->set("error", true);
        result->set("errorMsg", language->getGame("base_uperr_stillbuilding"));
        return;
    }
    if (countdownUpgrade_ > 0) {
        result->set("error", true);
        result->set("errorMsg", language->getGame("base_uperr_alreadyupgrading"));
        return;
    }
    // A building not yet placed asks with level 0, which stands for its construction.
    QVEntityManager::shared()->upgradeCheck(placed_ ? static_cast<int>(getLevel()) : 0, item_, result, true);
}

// Answers 0 when the command may go on, -1 when it is refused and 1 when it has to stop for the
// resource offer. Mode 1 is an upgrade, mode 0 the confirmation of a placing. Callers go on only
// with 0.
int QVBuilding::checkResources(QVBuilding* building, int mode) {
    if (!building) return -1;
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    building->upgradeCheck(result);
    int answer = 0;
    // A shortage is looked for before the general error, so that it leads to an offer and not to a
    // refusal tip.
    if (result->getItem("resource")) {
        const QVItem::COST_DATA* cost = building->getCosts();
        QVData* costs = new QVData(QVData::DATA_TYPE_OBJECT);
        costs->set("time", cost ? cost->time : 0);
        costs->set("r1", cost ? cost->r1 : 0);
        costs->set("r2", cost ? cost->r2 : 0);
        costs->set("r3", cost ? cost->r3 : 0);
        costs->set("r4", cost ? cost->r4 : 0);
        costs->set("r5", cost ? cost->r5 : 0);
        QVData* info = new QVData(QVData::DATA_TYPE_OBJECT);
        info->set("t", building->getType());
        info->set("l", static_cast<int>(building->getLevel()));
        info->set("op", building->isPlaced() ? "u" : "b");
        // The handler repeats the interrupted command: an upgrade starts again at preUpgrade, a
        // construction at the confirmation of its placing.
        IQVUIFacade::ResourceHandler next = nullptr;
        if (mode == 1) {
            next = static_cast<IQVUIFacade::ResourceHandler>(&QVBuilding::upgradeWithBoughtResources);
        } else if (mode == 0) {
            next = static_cast<IQVUIFacade::ResourceHandler>(&QVBuilding::buildWithBoughtResources);
        }
        // Any other mode offers nothing and the command stops.
        answer = next ? (IQVUIFacade::shared()->showGetResources(costs, info, building, next) ? 1 : 0) : 1;
        info->release();
        costs->release();
    } else if (errorIn(result)) {
        std::string message;
        if (QVData* text = result->getItem("errorMsg")) text->getString(message);
        IQVUIFacade::shared()->addScrollTip(message.c_str(), kTipRefusal);
        answer = -1;
    }
    result->release();
    return answer;
}

// For a standing building this checks the costs and starts the upgrade. For a new one it only
// opens the placing, so true does not mean that anything was paid: the costs are checked in
// onPlacingConfirm. A busy worker stops both, and the dialog is given a handler that comes back
// here.
bool QVBuilding::preUpgrade() {
    if (QVEntityManager::shared()->getWorker()->isBusy()) {
        IQVUIFacade::shared()->showDozerBusy(this, static_cast<IQVUIFacade::OpaqueHandler>(&QVBuilding::preUpgradeAgain));
        return false;
    }
    if (placed_) {
        if (static_cast<int>(getLevel()) >= getMaxLevel()) {
            IQVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getGame("fully_upgraded_des").c_str(), kTipRefusal);
            return false;
        }
        if (checkResources(this, 1) != 0) return false;
        upgrade();
        return true;
    }
    QVEntityManager* manager = QVEntityManager::shared();
    place(nullptr, [manager](QVBuilding* building) { manager->startBuild(building); }, kAskForPlace);
    return true;
}

void QVBuilding::preUpgradeAgain(void*) {
    preUpgrade();
}

void QVBuilding::upgradeWithBoughtResources(int, void*) {
    preUpgrade();
}

void QVBuilding::buildWithBoughtResources(int, void*) {
    doBuildStart(0, nullptr);
}

// Worker and costs are checked here too, so a direct call cannot charge for a refused job. A
// refusal by the cost check ends silently, since the tips are shown by checkResources.
void QVBuilding::upgrade() {
    if (QVEntityManager::shared()->getWorker()->isBusy()) {
        IQVUIFacade::shared()->showDozerBusy(this, static_cast<IQVUIFacade::OpaqueHandler>(&QVBuilding::preUpgradeAgain));
        return;
    }
    QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
    upgradeCheck(result);
    const bool refused = errorIn(result);
    result->release();
    if (refused) return;
    // The charge and the validation request carry the same three amounts, read once, so that the
    // two agree.
    const QVItem::COST_DATA* cost = getCosts();
    const int r1 = cost ? cost->r1 : 0;
    const int r2 = cost ? cost->r2 : 0;
    const int r3 = cost ? cost->r3 : 0;
    QVGameWorld::shared()->chargeEach(r1, r2, r3, 0, 0, false);
    QVResourceValidation::shared()->addBuildingUpgradeRequest(static_cast<int>(id_), type_, static_cast<int>(getLevel()),
                                                              r1, r2, r3);
    upgradeNext();
    showBuildAnimation();
}

void QVBuilding::upgradeNext() {
    const QVItem::COST_DATA* cost = getCosts();
    countdownUpgrade_ = cost ? cost->time : 0;
    busy_ = true;
    QVEntityManager::shared()->getWorker()->assign(this);
    const std::string name = buildingName(type_);
    // A job of exactly 900 s sends nothing; one of 901 s sends its notification after 906 s.
    if (countdownUpgrade_ > kNotifyAfterSeconds) {
        QVLanguage* language = QVLanguage::shared();
        const std::string body = language->getText("building_upgraded_body", "%s", name.c_str());
        const std::string title = language->getGame("building_upgraded_tittle");
        QVDevice::sendNotify(notificationId(type_), body, countdownUpgrade_ + kNotifyDelay, title.c_str(), nullptr);
    }
    buildStamp_ = serverNow();
    IQVModeScreens::shared()->update();
    QVGameWorld::shared()->save(false);
    const int level = static_cast<int>(getLevel());
    // The level rises only in upgraded(), so the tip names level + 1, while the experience is read
    // at the present level, just as upgraded() will read it.
    writeCompletionTip(QVLanguage::shared()->getText("upgrade_complete", "%s%d", name.c_str(), level + 1), id_,
                       item_ ? item_->get("XpGain", level) : 0);
}

void QVBuilding::upgraded(bool construction) {
    hideBuildAnimation();
    QVDevice::cancelNotify(notificationId(type_));
    // The experience is taken at the level before the rise: going from 3 to 4 reads entry 3.
    // Afterwards level is read again, so that the tip names 4. A construction reads entry 0.
    int level = static_cast<int>(getLevel());
    const int xp = item_ ? item_->get("XpGain", construction ? 0 : level) : 0;
    QVGameWorld::shared()->addPoints(static_cast<float>(xp));
    if (construction) {
        countdownBuild_ = 0;
        complete_ = true;
        busy_ = false;
        QVEntityManager::shared()->updateGlobalBuildingHandler();
        RTSAudio::shared()->play("snd_voice_constructioncomplete");
    } else {
        // The new level is held at the cap, so finishing a job can never lift the model above it.
        if (model_) model_->setLevel(std::min(static_cast<float>(level + 1), model_->getLevelCap()));
        level = static_cast<int>(getLevel());
        countdownUpgrade_ = 0;
        busy_ = false;
        setProps();
        RTSAudio::shared()->play("snd_voice_upgradecomplete");
    }
    if (isBuildMode() && getTotalTime() > 1) {
        QVLanguage* language = QVLanguage::shared();
        const std::string name = buildingName(type_);
        const std::string tip = construction ? language->getText("build_complete", "%s", name.c_str())
                                             : language->getText("upgrade_complete", "%s%d", name.c_str(), level);
        IQVUIFacade::shared()->addScrollTip(tip.c_str(), kTipInfo);
        QVStorage::shared()->setValue(tipKey(), "");
        QVEffects::shared()->spawnResourcesEffect(kXpResource, this, xp);
        QVEffects::shared()->spawn(kXpEffect, hitPosition_, 0, 1, -1);
    }
    // The worker is freed before the save, the refresh of the screens and the trigger, so that all
    // of them meet a building whose job is over.
    QVEntityManager::shared()->getWorker()->cancel();
    QVGameWorld::shared()->save(false);
    IQVModeScreens::shared()->update();
    QVEntityManager::shared()->update(nullptr);
    RTSTriggersBiz::shared()->setUnit(this);
    RTSTriggers::notify("TrainingEnd");
}

// Does nothing without a running job. The refund and the level are read while the countdowns still
// stand, because cancelUpgradeNext clears them.
void QVBuilding::cancelUpgrade() {
    if (countdownBuild_ + countdownUpgrade_ < 1) return;
    const QVItem::COST_DATA* cost = getCosts();
    // Half of each, truncated, whatever room the stores have.
    const int r1 = (cost ? cost->r1 : 0) / 2;
    const int r2 = (cost ? cost->r2 : 0) / 2;
    const int r3 = (cost ? cost->r3 : 0) / 2;
    QVGameWorld::shared()->fundEach(r1, r2, r3, 0, 0, true, true);
    // Level 0 tells the validation that a construction is cancelled, not an upgrade.
    const int level = !placed_ || countdownBuild_ > 0 ? 0 : static_cast<int>(getLevel());
    QVResourceValidation::shared()->addCancelBuildingUpgradeRequest(static_cast<int>(id_), type_, level, r1, r2, r3);
    cancelUpgradeNext();
    hideBuildAnimation();
    QVEntityManager::shared()->getWorker()->cancel();
}

void QVBuilding::cancelUpgradeNext() {
    QVDevice::cancelNotify(notificationId(type_));
    if (progressNode_) progressNode_->setVisible(false);
    // Has to be noted before the countdown is cleared. A cancelled construction takes the building
    // off the base, so its menu is not opened again; a cancelled upgrade leaves it standing with
    // its menu.
    const bool removed = countdownBuild_ > 0;
    if (removed) recycle();
    countdownBuild_ = 0;
    countdownUpgrade_ = 0;
    buildStamp_ = 0;
    busy_ = false;
    IQVUIFacade::shared()->closeAllDialogs(true);
    IQVModeScreens* ui = IQVModeScreens::shared();
    ui->hideMenu();
    ui->update();
    if (!removed) ui->showMenu(this);
    QVStorage::shared()->setValue(tipKey(), "");
}

// Also the way back after resources were bought: the confirmation runs again from its start, costs
// included.
void QVBuilding::doBuildStart(unsigned, void*) {
    onPlacingConfirm(true);
    showBuildAnimation();
}

// --- placing --------------------------------------------------------------------------

void QVBuilding::place(platform::Ref* target, PlacingCallback callback, const platform::Vec2& point) {
    QVInputManager* input = QVInputManager::shared();
    // A placing still open is ended first, so that two buildings are never placed at once.
    if (input->getCurrent() && input->getCurrent()->getType() == INPUT_MODE_PLACE) input->exitCurrentMode();
    placing_ = true;
    // The gift bubble does not follow a gold mine being moved.
    if (placed_ && type_ == kGoldMine) IQVUIFacade::shared()->hideGiftBubble();
    setBaseInfoVisible(true);
    showDirectionArrows();
    // A standing building is moved from where it is, without confirm icons; a new one first has to
    // be attached and given a position.
    if (!placed_) {
        attach();
        platform::Vec2 at = point;
        if (at == kAskForPlace) {
            // findPlacePt gives the asking point back when it has no place to offer; the building
            // then starts at (0, 0).
            at = QVEntityManager::shared()->findPlacePt(this);
            if (at == kAskForPlace) at = platform::Vec2(0, 0);
            if (IQVGameLayer* layer = IQVGameLayer::shared()) layer->focus(at, true, 1);
        }
        showRange(true);
        initFootNode();
        moveDisplay(at);
        addConfirmIcons();
        reorder(200000);
    }
    // The target is held until the placing is confirmed or recycled, or the building is destroyed.
    platform::assignRetained(placingTarget_, target);
    placingCallback_ = std::move(callback);
    input->addMode(QVPlaceMode::create(this));
}

// True means that the placing is over, false that it stays open: the triggers have paused the
// game, or the costs were refused or led to an offer. The button type tells the triggers which
// button it was, 1 for confirm and 2 for cancel, and has to be set before they are notified.
bool QVBuilding::onPlacingConfirm(bool confirmed) {
    RTSTriggersBiz* triggers = RTSTriggersBiz::shared();
    if (!confirmed) {
        triggers->setButtonType(2);
        RTSTriggers::notify("onButtonClick");
        if (triggers->getGameIsPaused()) return false;
        recycle();
        RTSAudio::shared()->play("snd_structure_put_cancel");
        return true;
    }
    showBuildAnimation();
    triggers->setButtonType(1);
    RTSTriggers::notify("onButtonClick");
    // The tutorial holds the game: the building stays in placing until it lets go.
    if (triggers->getGameIsPaused() || checkResources(this, 0) != 0) return false;
    if (displayNode_) {
        for (int tag : {kConfirmTag, kConfirmGreyTag, kCancelTag}) displayNode_->removeChildByTag(tag);
    }
    // The callback is taken out of the member before it runs, so that it runs once and a new
    // placing begun inside it is not overwritten afterwards.
    PlacingCallback callback = std::move(placingCallback_);
    placingCallback_ = nullptr;
    // The building must outlive the callback and the target's release.
    retain();
    if (callback) callback(this);
    platform::releaseAndNull(placingTarget_);
    // Comes after the callback, so that a countdown set there already brings the worker to the
    // building.
    placed(true);
    RTSAudio::shared()->play("snd_structure_put");
    QVInputManager::shared()->exitCurrentMode();
    if (type_ == kTrapMine || type_ == kHighExpMine) {
        // Mines are laid one after another until the player stops or none may be built.
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        QVEntityManager::shared()->upgradeCheck(0, item_, result, true);
        // A mere shortage does not end the row: the next mine is still offered, and its own
        // confirmation deals with the resources.
        if (errorIn(result) && !result->getItem("resource")) {
            std::string message;
            if (QVData* text = result->getItem("errorMsg")) text->getString(message);
            IQVUIFacade::shared()->addScrollTip(message.c_str(), kTipRefusal);
        } else {
            IQVModeScreens::shared()->hideMenu();
            QVData* next = new QVData(QVData::DATA_TYPE_OBJECT);
            next->set("t", type_);
            next->set("l", IQVAcademy::shared()->getLevel(type_, false));
            // The new mine is not placed yet, so preUpgrade opens a placing for it at a free
            // place, or shows the worker dialog if he is busy.
            if (QVBuilding* mine = QVEntityManager::shared()->createBuilding(next)) mine->preUpgrade();
            next->release();
        }
        result->release();
    } else {
        const std::string name = buildingName(type_);
        const int level = static_cast<int>(getLevel());
        writeCompletionTip(QVLanguage::shared()->getText("build_complete", "%s", name.c_str()), id_,
                           item_ ? item_->get("XpGain", level) : 0);
    }
    release();
    return true;
}

void QVBuilding::placed(bool moved) {
    placing_ = false;
    QVEntityManager::shared()->setAllBaseInfoVisible(false);
    hideDirectionArrows();
    // Only a move turns the displayed position into the building's own. The path costs are then
    // worked out anew, since the building now blocks other cells, and the base is saved.
    if (moved) {
        setPosition(displayPosition_.x, displayPosition_.y);
        reorder(-1);
        RTSPathing::shared()->resetCosts();
        QVGameWorld::shared()->save(false);
    }
    if (countdownBuild_ > 0) QVEntityManager::shared()->getWorker()->assign(this);
    if (type_ == kGoldMine) IQVUIFacade::shared()->resetGiftBubblePosition();
}

// Takes the building off the base and drops its placing. The target and the callback are let go
// without a call, so a cancelled placing never reaches startBuild.
void QVBuilding::recycle() {
    hideBuildAnimation();
    stopBlink();
    platform::releaseAndNull(placingTarget_);
    placingCallback_ = nullptr;
    QVEntityManager::shared()->removeEntity(this);
    placed_ = false;
    // Only a placing is left: a cancelled construction must not take the base's own
    // touch mode with it.
    QVInputManager* input = QVInputManager::shared();
    if (input->getCurrent() && input->getCurrent()->getType() == INPUT_MODE_PLACE) input->exitCurrentMode();
}

bool QVBuilding::canFunction() {
    if (!model_) return false;
    // Half life is still enough: 500 of 1000 works, 499 does not. A building under construction or
    // upgrade does not work at all.
    return model_->getLife() >= model_->getMaxLife() * 0.5f && countdownBuild_ + countdownUpgrade_ < 1;
}

int QVBuilding::getPowerUsage() {
    // The table starts at level 1, so level 1 reads entry 0.
    return item_ ? item_->get("eleccost", static_cast<int>(getLevel()) - 1) : 0;
}

// Taken from the displayed position, so it follows the building while it is being dragged;
// collisionTest relies on this. Cells left of or above the grid count as 0.
platform::Vec2 QVBuilding::getGridCellPosition() {
    platform::Vec2 cell = RTSDirector::getInstance()->layerToGrid(displayPosition_, kCellSize);
    cell.x = std::max(0.0f, cell.x);
    cell.y = std::max(0.0f, cell.y);
    return cell;
}

int QVBuilding::getFootprintSize() const {
    // A unit without a size in the battle data has none, not the unmasked form of a missing value.
    const RTSConfig::RTSCfgUnit* config = model_ ? model_->getConfig() : nullptr;
    return config && config->has_radius() ? config->radius() : 0;
}

namespace {
// Two footprint squares overlap when equal, or when on both axes the last cell of each
// reaches the first cell of the other; squares that only touch at an edge do not.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    if (a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
        a.size.height == b.size.height) {
        return true;
    }
    // The end is the last cell covered, not the one after it: start 3 with size 3 ends at 5. A
    // neighbour starting at 5 overlaps, one starting at 6 only touches.
    auto axis = [](float startA, float sizeA, float startB, float sizeB) {
        const int endA = static_cast<int>(startA + sizeA - 1);
        const int endB = static_cast<int>(startB + sizeB - 1);
        return endA >= static_cast<int>(startB) && endB >= static_cast<int>(startA);
    };
    return axis(a.origin.x, a.size.width, b.origin.x, b.size.width) &&
           axis(a.origin.y, a.size.height, b.origin.y, b.size.height);
}
} // namespace

// Answers true when the building cannot stand where it is shown, and sets the blocked display to
// match on every path. The map's range is tested first, and only when a map is loaded.
bool QVBuilding::collisionTest() {
    const platform::Vec2 cell = getGridCellPosition();
    const float side = static_cast<float>(getFootprintSize());
    const platform::Rect own(cell.x, cell.y, side, side);
    RTSMap* map = RTSGame::shared()->getCurrentMap();
    if (map && !map->inBuildingRange(own)) {
        showBlocked(true);
        return true;
    }
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        QVBuilding* other = entry.second;
        // The building itself would always overlap, and one that is not attached takes up no
        // ground.
        if (other == this || !other->isAttached()) continue;
        const platform::Vec2 otherCell = other->getGridCellPosition();
        const float otherSide = static_cast<float>(other->getFootprintSize());
        if (overlaps(own, platform::Rect(otherCell.x, otherCell.y, otherSide, otherSide))) {
            showBlocked(true);
            return true;
        }
    }
    showBlocked(false);
    return false;
}

// The base class fills the record first and the building's own values then replace some of them.
// The cell comes from x_ and y_, not from the displayed position, so a save during a drag keeps
// the last settled place.
void QVBuilding::exportData(ENTITY_DATA& record) {
    QVEntity::exportData(record);
    const platform::Vec2 cell = RTSDirector::getInstance()->layerToGrid(platform::Vec2(x_, y_), kCellSize);
    // A cell as large as the biggest int is a float just past it: converted with a bound.
    record.x = std::max(0, platform::saturatingInt(cell.x));
    record.y = std::max(0, platform::saturatingInt(cell.y));
    record.cB = std::max(0, countdownBuild_);
    // A building under construction is saved with level 0, whatever level its model has.
    if (countdownBuild_ > 0) record.l = 0;
    record.cU = std::max(0, countdownUpgrade_);
    record.rE = repairing_ ? 1 : 0;
    // A life of -1 marks a destroyed building in the record.
    if (!isAlive()) record.h = -1;
}

// Adds only what has changed: stamps that are set and resource amounts above 0. Whatever is
// written also sets saveDirty_, which later allows clearSaveStatus to drop it.
void QVBuilding::diff(QVData* record) {
    if (!record) return;
    if (collectStamp_ > 0) {
        record->set("bp", collectStamp_);
        saveDirty_ = true;
    }
    if (buildStamp_ > 0) {
        record->set("bu", buildStamp_);
        saveDirty_ = true;
    }
    QVData* resources = new QVData(QVData::DATA_TYPE_OBJECT);
    const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
    for (const char* key : keys) {
        const int amount = resourceDelta_->get(key);
        if (amount > 0) resources->set(key, amount);
    }
    if (resources->count() > 0) {
        record->set("resources", resources);
        saveDirty_ = true;
    }
    resources->release();
}

void QVBuilding::clearSaveStatus() {
    // Without a diff that wrote something there is nothing to drop; a stamp set since then stays
    // for the next save.
    if (!saveDirty_) return;
    collectStamp_ = 0;
    buildStamp_ = 0;
    resourceDelta_->clean();
    saveDirty_ = false;
}

} // namespace Quarvel
