/*
 * Lets the lower layers reach the game's singletons through abstract interfaces. Three adapter
 * classes implement those interfaces and hold no data: each method fetches the singleton it needs
 * at the moment of the call and passes the arguments on, so an adapter stays valid when the object
 * behind it is replaced. installGameSeams creates one adapter of each kind and registers it, two
 * of them under two interfaces. It has to run before the layers below ask an interface for its
 * implementation.
 */
#include "Game/QVGameSeams.h"

#include <vector>

#include "Engine/IRTSBattleRecorder.h"
#include "Engine/IRTSBattleWorld.h"
#include "Foundation/IQVBattleClock.h"
#include "Foundation/IQVGameWorld.h"
#include "Foundation/IQVLoginUser.h"
#include "Game/IQVMode.h"
#include "Game/QVAbstractMode.h"
#include "Game/QVAttack.h"
#include "Game/QVBattleWorld.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Game/QVRetryUtil.h"
#include "Game/QVBuilding.h"

namespace Quarvel {

namespace {

// The signed-in player for the layers below: always the current one, which a restart
// makes anew.
class LoginUserSeam : public IQVLoginUser {
public:
    int getUserId() const override { return QVLoginUser::shared()->getUserId(); }
    int getServerId() const override { return QVLoginUser::shared()->getServerId(); }
    int getBaseId() const override { return QVLoginUser::shared()->getBaseId(); }
    bool isBorn() const override { return QVLoginUser::shared()->isBorn(); }
    std::string getMail() const override { return QVLoginUser::shared()->getMail(); }
    bool isInTutorial() const override { return QVLoginUser::shared()->isInTutorial(); }
};

// The replay manager as the battle clock and the battle's recorder.
class BattleRecorderSeam : public IRTSBattleRecorder {
public:
    bool isReplaying() const override { return QVReplayManager::shared()->isReplaying(); }
    bool isRecording() const override { return QVReplayManager::shared()->isRecording(); }
    int64_t getReplayClock() const override { return QVReplayManager::shared()->getReplayClock(); }
    int64_t getRecordClock() const override { return QVReplayManager::shared()->getRecordClock(); }

    // The record methods pass every call on without asking isRecording first, so whether an order
    // is kept is decided in the replay manager and not here.
    void recordUnitDeployment(int x, int y, int container) override {
        QVReplayManager::shared()->recordUnitDeployment(x, y, container);
    }
    void recordUnitSelection() override { QVReplayManager::shared()->recordUnitSelection(); }
    void recordOrderPoint(int x, int y) override { QVReplayManager::shared()->recordOrderPoint(x, y); }
    void recordOrderEntity(IRTSUnit* target) override { QVReplayManager::shared()->recordOrderEntity(target); }
    void recordRetreat() override { QVReplayManager::shared()->recordRetreat(); }
    void recordFireSkill(int skillType, const platform::Vec2& point, IRTSUnit* target) override {
        QVReplayManager::shared()->recordFireSkill(skillType, point, target);
    }
};

// The game world, its modes, the base's buildings, the attack session and the input
// modes, as the layers below see them.
class BattleWorldSeam : public IRTSBattleWorld {
public:
    // --- IQVGameWorld ---
    int getServerTimeOffset() const override { return QVGameWorld::shared()->getServerTimeOffset(); }
    // Without a base centre the answer is -1, which a caller can tell apart from any real level; 0
    // would be less clear.
    int getBaseCenterLevel() const override {
        const QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
        return centre ? static_cast<int>(centre->getLevel()) : -1;
    }
    int getBuildingCount(int type, int minimumLevel) const override {
        return QVEntityManager::shared()->getBuildingCount(type, minimumLevel);
    }

    // --- the mode ---
    int getCurrentModeName() const override { return QVModeManager::shared()->getCurrentModeName(); }
    bool isBuildMode() const override { return QVModeManager::shared()->isBuildMode(); }
    bool isAttack() const override { return QVModeManager::shared()->isAttack(); }
    // Does nothing when no mode is current, so callers need not check for one.
    void endCurrentMode() override {
        if (IQVMode* mode = QVModeManager::shared()->getCurrentMode()) mode->end();
    }

    // --- the own base's world ---
    double getPowerRatio() const override { return QVGameWorld::shared()->getPowerRatio(); }
    void save(bool now) override { QVGameWorld::shared()->save(now); }
    // Which stocks are read or written depends on the mode: QVGameWorld takes the own block in
    // build mode and the shown block otherwise. A type outside 0 to 4 reads as 0, and writing it
    // has no effect.
    int getResource(int type) const override { return QVGameWorld::shared()->getResource(type); }
    void setResource(int type, int value) override { QVGameWorld::shared()->setResurce(type, value); }
    // A null out is allowed: the world then recomputes its numbers and reports nothing.
    void update(QVData* out) override { QVGameWorld::shared()->update(out); }
    QVResourceDelta* getResourceDelta() const override { return QVGameWorld::shared()->getResourceDelta(); }

    // --- the buildings ---
    std::vector<IRTSBuilding*> getBuildings() const override {
        // The vector is a fresh copy of the list but points to the live buildings. Callers may
        // reorder or shorten it freely, yet must not keep its pointers beyond the life of the
        // entities. Its order is that of the entity manager's container.
        std::vector<IRTSBuilding*> buildings;
        for (const auto& entry : QVEntityManager::shared()->getEntities()) buildings.push_back(entry.second);
        return buildings;
    }
    IRTSBuilding* getBuilding(unsigned id) const override { return QVEntityManager::shared()->getBuilding(id); }
    double getPercentDamaged() const override { return QVEntityManager::shared()->getPercentDamaged(); }

    // --- the attack ---
    QVBaseObject* getAttackTarget() const override { return QVAttack::shared()->getTarget(); }
    void setAttackTarget(QVBaseObject* target) override { QVAttack::shared()->setTarget(target); }
    QVResourceDelta* getAttackResourceDelta() const override { return QVAttack::shared()->getResourceDelta(); }
    bool isAttackStarted() const override { return QVAttack::shared()->isStarted(); }
    bool isAttackEnded() const override { return QVAttack::shared()->isEnded(); }
    void setAttackEnded(bool ended) override { QVAttack::shared()->setEnded(ended); }
    void logUnitDeath(IRTSUnit* unit) override { QVAttack::shared()->logUnitDeath(unit); }
    void attackViewBase(bool isView) override { QVAttack::shared()->attackViewBase(isView); }
    // Unlike its neighbours, this call goes to the mode manager, not to the attack session.
    void onAttackPlayer(int mode) override { QVModeManager::shared()->onAttackPlayer(mode); }

    // --- the tutorial ---
    bool leavePlacing() override {
        // True means that placing was the current input mode and has now been left. With no input
        // mode, or a different one, nothing is touched and the answer is false.
        QVInputManager* input = QVInputManager::shared();
        QVAbstractMode* current = input->getCurrent();
        if (!current || current->getType() != INPUT_MODE_PLACE) return false;
        input->exitCurrentMode();
        return true;
    }
    void sendTutorialComplete() override {
        QVRetryUtil* retry = QVRetryUtil::shared();
        // The type has to be set before sending, because sendRequest takes no argument that says
        // which request is meant.
        retry->setRetryType(RETRY_USER_CREATE);
        retry->sendRequest();
    }

    // --- the battle's state hash ---
    void hashState(RTSBattleHash& hash) const override {
        // The qualified name runs the interface's own part of the hash; an unqualified call would
        // come back to this override and recurse without end. Both parts feed the same hash
        // object, so keep their order: two sides that compare hashes must add the same data in the
        // same sequence.
        IRTSBattleWorld::hashState(hash);
        QVBattleWorld::shared()->hashState(hash);
    }
};

} // namespace

// The adapters are function-local statics, so the addresses given to install stay good after this
// returns, and a second call hands over the same objects again. The one recorder serves as both
// clock and recorder, so the two interfaces answer from the same source.
void installGameSeams() {
    static LoginUserSeam loginUser;
    IQVLoginUser::install(&loginUser);
    static BattleRecorderSeam recorder;
    IQVBattleClock::install(&recorder);
    IRTSBattleRecorder::install(&recorder);
    static BattleWorldSeam world;
    IQVGameWorld::install(&world);
    IRTSBattleWorld::install(&world);
}

} // namespace Quarvel
