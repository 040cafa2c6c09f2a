#include "Game/QVAttack.h"

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/IQVMode.h"
#include "Game/IQVModeScreens.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVABTest.h"
#include "Game/QVReplayManager.h"
#include "Foundation/IQVAcademy.h"
#include "Game/QVBuilding.h"
#include "Game/IQVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Core/Clock.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVAttack* instance = nullptr;

// The scroll tip style of refusals.
constexpr int kTipStyle = 1003;
// A viewed base loaded this many seconds ago or less is still on the owner's screen.
constexpr int kFreshViewSeconds = 299;
// The gateway's code of a base that is under attack already.
constexpr int kCodeUnderAttack = 18;

// A scroll tip from the game's texts.
void tip(const char* key) {
    IQVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getGame(key).c_str(), kTipStyle);
}

// The neighbour/check request of an attack on the target; the pre-save requests go in
// its "presave" when there are any.
QVData* newCheckRequest(const QVBaseObject* target) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "neighbour");
    request->set("act", "check");
    const std::string presave = QVPreSaveRequest::shared()->getPreSaveRequests();
    if (!presave.empty()) request->set("presave", presave);
    request->set("mode", 3);
    request->set("bt", target->getBattleType());
    request->set("lid", target->getLd());
    request->set("userid", target->getUserId());
    request->set("baseid", target->getBaseId());
    return request;
}
} // namespace

QVAttack* QVAttack::shared() {
    if (!instance) instance = new QVAttack();
    return instance;
}

void QVAttack::purge() {
    if (!instance) return;
    instance->release();
    instance = nullptr;
}

QVAttack::QVAttack() : resourceDelta_(new QVResourceDelta()) {}

QVAttack::~QVAttack() {
    platform::releaseAndNull(target_);
    platform::releaseAndNull(resourceDelta_);
}

void QVAttack::clear() {
    tickCount_ = 0;
    resourceDelta_->reset();
    countdown_ = kCountdownSeconds;
    remaining_ = kBattleSeconds;
    deaths_.clear();
    ended_ = false;
    over_ = false;
    started_ = false;
}

void QVAttack::setTarget(QVBaseObject* target) {
    platform::assignRetained(target_, target);
}

int QVAttack::getHonor() const {
    return target_ ? target_->getHonor() : 0;
}

bool QVAttack::attackViewBase(bool isView) {
    ++attackViewBaseCount_;
    lastViewOnly_ = isView;
    if (!target_) return false;
    const bool tutorial = QVLoginUser::shared()->isInTutorial();
    if (!isView && !tutorial && !RTSUnitManager::shared()->hasUnitsBattle()) {
        tip("all_units_in_container");
        return false;
    }
    QVModeManager* modes = QVModeManager::shared();
    const bool build = modes->isBuildMode();
    if (!build && modes->getSecondsCounter() <= kFreshViewSeconds && QVGameWorld::shared()->isOwnerOnline()) {
        tip("map_status_in_base");
        return false;
    }
    if (!isView && target_->getBattleType() != QVBaseObject::BATTLE_TYPE_UNION && !tutorial) {
        // The cost is checked, never taken: the server settles the attack's price.
        int cost = 0;
        QVData* costs = QVConfigs::shared()->getUserAttackConfig();
        // The attacker's level: outside the own base the world holds the shown base's.
        const int entry = QVLoginUser::shared()->getLevel() - 1;
        if (costs && entry >= 0 && entry < costs->count()) cost = costs->getItem(entry)->getInteger();
        if (cost > 0 && QVGameWorld::shared()->charge(0, cost, true, false) == 0) {
            QVData* need = new QVData(QVData::DATA_TYPE_OBJECT);
            need->set("r1", cost);
            QVData* item = new QVData(QVData::DATA_TYPE_OBJECT);
            item->set("t", 100000);
            IQVUIFacade::shared()->showGetResources(need, item, this,
                                         static_cast<IQVUIFacade::ResourceHandler>(&QVAttack::getResourceCallback));
            need->release();
            item->release();
            // No battle starts until the dialog's retry gets through.
            return false;
        }
    }
    if (build) {
        modes->onAttackPlayer(isView ? GAME_MODE_VIEW : GAME_MODE_ATTACK);
    } else {
        QVData* request = newCheckRequest(target_);
        if (modes->getSecondsCounter() > kFreshViewSeconds) {
            // The owner may have come back meanwhile: the server decides before the switch.
            QVGateway::shared()->send(request, nullptr, this, &QVAttack::neigbourCheckCallback);
        } else {
            // The check travels inside the save that follows the switch at once.
            QVPreSaveRequest::shared()->clear();
            modes->onAttackPlayer(GAME_MODE_ATTACK);
            QVPreSaveRequest::shared()->addRequests(request);
            QVGameWorld::shared()->save(true);
        }
        request->release();
    }
    return true;
}

void QVAttack::getResourceCallback(int, void*) {
    attackViewBase(false);
}

QVAttackPermit QVAttack::checkAttackPermit(int a) {
    QVAttackPermit permit;
    const char* key = nullptr;
    switch (a) {
    case 1: key = "map_status_in_base"; break;
    case 5: key = "map_status_dp"; break;
    case 7:
        key = "map_status_underattack";
        permit.second = false;
        break;
    default: return permit;
    }
    permit.allowed = false;
    permit.text = QVLanguage::shared()->getGame(key);
    return permit;
}

void QVAttack::enableAttackButton() {
    // The visitor HUD's attack button took no touches while the check was out.
    IQVModeScreens::shared()->enableAttackButton();
}

void QVAttack::neigbourCheckCallback(QVData* answer) {
    const int code = answer ? answer->getInteger("code") : 1;
    if (code <= 0) {
        // The pre-save requests the check carried are the server's now.
        QVPreSaveRequest::shared()->clearSaveStatus();
        QVData* result = answer->getItem("check_res");
        if (!result) {
            tip("error_no_message");
            return;
        }
        const QVAttackPermit permit = checkAttackPermit(result->getInteger("a"));
        if (permit.allowed || permit.text.empty()) {
            QVModeManager::shared()->onAttackPlayer(answer->getInteger("mode"));
        } else {
            IQVUIFacade::shared()->addScrollTip(permit.text.c_str(), kTipStyle);
            enableAttackButton();
        }
        return;
    }
    enableAttackButton();
    if (code == kCodeUnderAttack) {
        tip("under_attack_des_2");
    } else if (target_ && target_->getBattleType() == QVBaseObject::BATTLE_TYPE_PLAYER) {
        tip("attack_check_error");
    }
}

void QVAttack::setup(QVData* record) {
    clear();
    if (record) {
        level_ = record->getInteger("level");
        baseCenterLevel_ = record->getInteger("basecenter_level");
        honor_ = record->getInteger("honor");
        randomSeed_ = record->getInteger("rand_seed");
        name_ = record->getString("name");
        flag_ = record->getInteger("flag");
        unionName_ = record->getString("unionname");
    } else {
        QVGameWorld* world = QVGameWorld::shared();
        level_ = world->getLevel();
        honor_ = world->getHonor();
        const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
        baseCenterLevel_ = centre ? static_cast<int>(centre->getLevel()) : 0;
        randomSeed_ = static_cast<int>(platform::Clock::epochSeconds());
        name_ = world->getPlayerName();
        flag_ = 0;
        unionName_.clear();
        if (const QVVoUnion* own = IQVUnionModel::shared()->getMyUnion()) unionName_ = own->name;
    }
    IQVAcademy::shared()->prepareAttackData(record);
    QVGameWorld::shared()->prepareAttackData(record);
    // A replay's attack record carries the automatic-battle switch as the battle began.
    if (record && record->hasProperty("ai")) QVABTest::shared()->autoBattle = record->getBoolean("ai");
}

void QVAttack::start() {
    QVModeManager::shared()->switchTo(GAME_MODE_ATTACK, 0, 0);
    RTSHerosUtility::shared()->reset();
    started_ = true;
    ended_ = false;
    remaining_ = kBattleSeconds;
    countdown_ = 0;
    if (target_ && target_->getBattleType() == QVBaseObject::BATTLE_TYPE_UNION) {
        const int left = IQVUnionModel::shared()->getLastUnionBattleTime();
        if (left <= kFreshViewSeconds) remaining_ = left - kCountdownSeconds;
    }
    RTSAttack::shared()->settleAtEntry();
    prepareUnits(false);
    // The recording starts from the prepared units, as its replay does.
    if (target_ && target_->getBattleType() == QVBaseObject::BATTLE_TYPE_PLAYER) {
        QVReplayManager::shared()->startRecord();
    }
    // The battle has begun, on its own clock and from its seed: its replay tells the
    // units at the same point.
    RTSAbilityFactory::shared()->notifyStartBattle();
}

void QVAttack::prepareUnits(bool replay) {
    // The defenders move at half speed in a battle and guard the point they stand on. The
    // soldiers spawned for a replay never ran in at double speed: they keep their own.
    IRTSPlayer* army = RTSGame::shared()->getAttackPlayer();
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (unit->isStructure() || !unit->getMover() || !unit->getMover()->getModel()) continue;
        IRTSMoveModel* move = unit->getMover()->getModel();
        // (Heroes are spawned at their own speed in both.)
        if (!replay || unit->getOwnerPlayer() != army || unit->isHeroic()) move->setMaxSpeed(move->getMaxSpeed() / 2);
        if (unit->getModel()) {
            move->setStartX(unit->getModel()->getPosition().x);
            move->setStartY(unit->getModel()->getPosition().y);
        }
    }
    if (QVABTest::shared()->autoBattle) RTSUnitManager::shared()->changeStance(1, true);
}

void QVAttack::tick() {
    QVCallLog::note("QVAttack::tick");
    ++tickCount_;
    QVModeManager* modes = QVModeManager::shared();
    const int mode = modes->getCurrentModeName();
    if (mode == GAME_MODE_REPLAY) {
        // The replayed battle's clock runs down as the recorded one did, second for
        // second; the recording, not the clock, ends the replay.
        if (QVReplayManager::shared()->isReplaying() && RTSTriggersBiz::shared()->getBattleTimerEnabled() &&
            remaining_ > 0) {
            --remaining_;
        }
        return;
    }
    if (mode == GAME_MODE_ATTACK && countdown_ > 0) {
        // The army left undeployed starts the battle by itself when the countdown runs out.
        if (--countdown_ == 0) start();
    }
    if (ended_ || mode != GAME_MODE_ATTACK || !RTSTriggersBiz::shared()->getBattleTimerEnabled()) return;
    // A recorded battle that began in this once-a-second step counts its seconds from the
    // next one, as its replay does, which has no such step.
    QVReplayManager* replays = QVReplayManager::shared();
    if (replays->isRecording() && replays->getRecordedFrames() == 0) return;
    const int before = remaining_--;
    if (before <= 1) modes->getCurrentMode()->end();
}

void QVAttack::logUnitDeath(IRTSUnit* unit) {
    if (!unit || !unit->getModel() || unit->getOwnerPlayer() != RTSGame::shared()->getCurrentPlayer()) return;
    ++deaths_[unit->getModel()->getContainer()];
}

bool QVAttack::isWin() const {
    const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
    return centre && !centre->isAlive();
}

} // namespace Quarvel
