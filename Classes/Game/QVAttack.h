#pragma once

#include <map>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class IRTSUnit;
class QVBaseObject;
class QVData;
class QVResourceDelta;

// The answer of an attack permit check: whether the attack may go on, a second flag
// (false when the base is under attack already) and the text to show when refused.
struct QVAttackPermit {
    bool allowed = true;
    bool second = true;
    std::string text;
};

// The attack session: the base chosen as target, the attacker's own side of the coming
// battle, the battle timer, the lost units per deploy slot and whether the battle has
// started, ended and been closed by the server. It decides whether a view or an attack
// may begin, starts the battle and counts its time down to the mode's end.
class QVAttack : public platform::Ref {
public:
    static constexpr int kBattleSeconds = 300;
    static constexpr int kCountdownSeconds = 40;

    static QVAttack* shared();   // created on first use
    static void purge();
    // The battle's state back to the start; the target stays until it is replaced.
    void clear();
    ~QVAttack() override;

    // Starts a view (true) or an attack (false) of the target; false when refused.
    bool attackViewBase(bool isView);
    // Calls of attackViewBase since the session was made, and whether the last was a view.
    unsigned getAttackViewBaseCount() const { return attackViewBaseCount_; }
    bool wasLastViewOnly() const { return lastViewOnly_; }
    // The answer of neighbour/check sent for an attack from a viewed base.
    void neigbourCheckCallback(QVData* answer);
    // The get-resource dialog's retry of an attack short of metal.
    void getResourceCallback(int, void*);
    static QVAttackPermit checkAttackPermit(int a);

    // The attacker's side from the attack record (a replay's), or the player's own for null.
    void setup(QVData* record);
    // The battle begins on the base on screen.
    void start();
    // What a battle's start does to the units on the map (a replay's start does it too):
    // every unit that is not a structure moves at half speed (for a replay, the attacking
    // army, spawned at its own speed, excepted) and guards where it stands.
    void prepareUnits(bool replay);
    // The battle timer, once a second.
    void tick();
    unsigned getTickCount() const { return tickCount_; }

    // True once the attack's battle has started.
    bool isStarted() const { return started_; }
    void setStarted(bool started) { started_ = started; }
    // Seconds until the deployed army starts the battle by itself; 0 once started.
    int getCountdown() const { return countdown_; }
    void setCountdown(int seconds) { countdown_ = seconds; }
    // Seconds left of the battle.
    int getRemaining() const { return remaining_; }
    void setRemaining(int seconds) { remaining_ = seconds; }
    // The server has closed the battle ("over" in a save answer); later saves of it are
    // not sent.
    bool isOver() const { return over_; }
    void setOver(bool over) { over_ = over; }

    // Set once the battle is over: the mode's end has run.
    bool isEnded() const { return ended_; }
    void setEnded(bool ended) { ended_ = ended; }
    // This battle's loot and losses not yet saved.
    QVResourceDelta* getResourceDelta() const { return resourceDelta_; }
    // The server's sequence number of this battle's saves.
    int getSaveSeq() const { return saveSeq_; }
    void setSaveSeq(int seq) { saveSeq_ = seq; }

    // The shown base has a base centre and it is destroyed.
    bool isWin() const;
    // Whether the screen-recording service holds a recording of this battle to show; the
    // device layer records nothing, so nothing sets it yet.
    bool getCanRecord() const { return canRecord_; }
    void setCanRecord(bool canRecord) { canRecord_ = canRecord; }
    // The target's honour; 0 without a target.
    int getHonor() const;

    // Counts a lost unit of the battle's current player under its container.
    void logUnitDeath(IRTSUnit* unit);
    const std::map<unsigned, int>& getDeaths() const { return deaths_; }
    // The base chosen as target (retained), or null.
    QVBaseObject* getTarget() const { return target_; }
    void setTarget(QVBaseObject* target);

    // The attacker's side of the battle.
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    void setName(const std::string& name) { name_ = name; }
    void setUnionName(const std::string& name) { unionName_ = name; }
    int getBaseCenterLevel() const { return baseCenterLevel_; }
    int getAttackerHonor() const { return honor_; }
    const std::string& getName() const { return name_; }
    int getFlag() const { return flag_; }
    const std::string& getUnionName() const { return unionName_; }
    int getRandomSeed() const { return randomSeed_; }

private:
    QVAttack();
    QVAttack(const QVAttack&) = delete;
    QVAttack& operator=(const QVAttack&) = delete;
    static void enableAttackButton();

    unsigned tickCount_ = 0;
    std::map<unsigned, int> deaths_;   // lost units of the current player by container
    int level_ = 0;
    int baseCenterLevel_ = 0;
    int honor_ = 0;
    QVBaseObject* target_ = nullptr;   // retained
    std::string name_;
    int flag_ = 0;
    std::string unionName_;
    int remaining_ = kBattleSeconds;
    int countdown_ = kCountdownSeconds;
    QVResourceDelta* resourceDelta_ = nullptr;   // owned
    int saveSeq_ = 0;
    bool ended_ = false;
    bool over_ = false;
    bool started_ = false;
    int randomSeed_ = 0;
    unsigned attackViewBaseCount_ = 0;
    bool lastViewOnly_ = false;
    bool canRecord_ = false;
};

} // namespace Quarvel
