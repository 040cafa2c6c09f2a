// The view, attack and replay modes, and the singletons of all four.
#include "Game/QVModeAttack.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVModeView.h"

#include <cstdio>
#include <string>

#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVData.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Game/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVReplayManager.h"
#include "Model/QVStats.h"
#include "Model/QVTalkingDataModel.h"

namespace Quarvel {

namespace {
QVModeBuild* s_build = nullptr;
QVModeView* s_view = nullptr;
QVModeAttack* s_attack = nullptr;
QVModeReplay* s_replay = nullptr;

// The mode is created retained once for the process; purge drops that reference.
template <class T>
void drop(T*& mode) {
    if (!mode) return;
    mode->release();
    mode = nullptr;
}
} // namespace

QVModeBuild* QVModeBuild::shared() {
    if (!s_build) s_build = new QVModeBuild();
    return s_build;
}
void QVModeBuild::purge() { drop(s_build); }

QVModeView* QVModeView::shared() {
    if (!s_view) s_view = new QVModeView();
    return s_view;
}
void QVModeView::purge() { drop(s_view); }

QVModeAttack* QVModeAttack::shared() {
    if (!s_attack) s_attack = new QVModeAttack();
    return s_attack;
}
void QVModeAttack::purge() { drop(s_attack); }

QVModeReplay* QVModeReplay::shared() {
    if (!s_replay) s_replay = new QVModeReplay();
    return s_replay;
}
void QVModeReplay::purge() { drop(s_replay); }

// --- view ---------------------------------------------------------------------------

void QVModeView::onBaseLoaded(QVData* answer) {
    if (checkBaseLoadError(answer)) return;
    IQVMode::onBaseLoaded(answer);
    QVAttack::shared()->clear();
    exportUnits(RTSGame::shared()->getAttackPlayer(), oldTable("attackcreatures"), oldTable("attackheroes"));
    QVModeManager::shared()->setSecondsCounter(0);
    QVGameWorld::shared()->setOwnerOnline(answer->getInteger("ol") > 0);
    QVBaseObject* target = QVAttack::shared()->getTarget();
    if (target && target->getBattleType() == QVBaseObject::BATTLE_TYPE_PLAYER) {
        // The world map shows the level of a player's base it has seen.
        QVStorage::shared()->setValue("pvp_" + std::to_string(target->getBaseId()) + "_level",
                                      std::to_string(target->getLevel()));
    }
}

// --- attack -------------------------------------------------------------------------

void QVModeAttack::saveBase(bool now) {
    if (QVAttack::shared()->isOver()) return;
    IQVMode::saveBase(now);
}

void QVModeAttack::onBaseSaved(QVData* answer) {
    // The gateway's own failure codes are failures even when the battle is over.
    if (!answer || answer->getInteger("code") >= 100001) {
        checkBaseSaveError(nullptr);
        return;
    }
    if (answer->getInteger("over") > 0) QVAttack::shared()->setOver(true);
    if (answer->getInteger("code") > 0 && !QVAttack::shared()->isOver()) {
        checkBaseSaveError(answer);
        return;
    }
    if (answer->getString("type") == std::string("attack")) IQVMode::onBaseSaved(answer);
}

std::string QVModeAttack::battleSummary() {
    const QVLoginUser* user = QVLoginUser::shared();
    const QVGameWorld* world = QVGameWorld::shared();
    char summary[128];
    std::snprintf(summary, sizeof summary, "%d,%d:%d:%d:%d:%d:%d", user->getUserId(), user->getBaseId(),
                  user->getLevel(), world->getUserId(), world->getBaseId(), world->getLevel(),
                  QVAttack::shared()->getRemaining());
    return summary;
}

void QVModeAttack::end() {
    QVAttack* attack = QVAttack::shared();
    if (attack->isEnded()) return;
    attack->setEnded(true);
    const bool won = attack->isWin();
    const QVBaseObject* target = attack->getTarget();
    const int battleType = target ? target->getBattleType() : 0;
    QVStats::shared()->reportEvent("battle", "%d%d%s%d", won ? 1 : 0, QVLoginUser::shared()->getUserId(),
                                   battleSummary().c_str(), battleType);
    QVGameWorld::shared()->hide();
    if (battleType == QVBaseObject::BATTLE_TYPE_PVE) {
        QVTalkingDataModel::shared()->pveAttackRecord(attack->getLevel(), target->getBaseId(), won);
    } else if (battleType == QVBaseObject::BATTLE_TYPE_PLAYER) {
        QVTalkingDataModel::shared()->pvpAttackRecord(attack->getLevel(), target->getLevel(),
                                                      QVEntityManager::shared()->getDamagePercent());
        QVReplayManager::shared()->setRecording(false);
    }
    QVGameWorld::shared()->save(true);
    RTSTriggers::notify("BattleEnd");
    RTSTriggers::notify(won ? "BattleWin" : "BattleLost");
}

// --- replay -------------------------------------------------------------------------

void QVModeReplay::loadBase(int, int) {
    QVModeManager* modes = QVModeManager::shared();
    modes->setCurrentMode(GAME_MODE_REPLAY);
    modes->setLoadingMode(GAME_MODE_NONE);
    modes->setLoading(false);
}

} // namespace Quarvel
