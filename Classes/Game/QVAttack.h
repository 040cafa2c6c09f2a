#pragma once

#include <map>
#include <string>

namespace Quarvel {

class IRTSUnit;
class QVBaseObject;
class QVResourceDelta;

// The attack session: the attacked base, the battle's running state and its loot.
class QVAttack {
public:
    static QVAttack* shared();   // created on first use
    static void purge();
    // The battle's state back to the start; the target stays until it is replaced.
    void clear();
    ~QVAttack();

    // The battle timer, once a second.
    void tick();
    unsigned getTickCount() const { return tickCount_; }

    // True once the attack's battle has started.
    bool isStarted() const { return started_; }
    void setStarted(bool started) { started_ = started; }
    // Makes the next tick() start the battle, as the session does when the army is in.
    void setStartOnNextTick(bool start) { startOnNextTick_ = start; }
    // The battle begins on the base on screen.
    void start() { started_ = true; }
    // The server has closed the battle ("over" in a save answer); later saves of it are
    // not sent.
    bool isOver() const { return over_; }
    void setOver(bool over) { over_ = over; }

    // Set once the battle is over: the mode's end has run.
    bool isEnded() const { return ended_; }
    void setEnded(bool ended) { ended_ = ended; }
    // This battle's loot and losses not yet saved.
    QVResourceDelta* getResourceDelta() const { return resourceDelta_; }

    // The shown base has a base centre and it is destroyed.
    bool isWin() const;

    // Counts a lost unit of the battle's current player under its container.
    void logUnitDeath(IRTSUnit* unit);
    const std::map<unsigned, int>& getDeaths() const { return deaths_; }
    // The attacker's side: level, name and alliance name (the player's own unless a
    // replayed battle's record gives another's).
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getUnionName() const { return unionName_; }
    void setUnionName(const std::string& name) { unionName_ = name; }
    // The honour at stake: the target's, 0 without a target.
    int getHonor() const;
    // The base chosen as target (retained), or null.
    QVBaseObject* getTarget() const { return target_; }
    void setTarget(QVBaseObject* target);
    // Starts an attack on (or, view only, a visit to) the target base; false without a
    // target. From the own base the mode manager loads the target in view or attack mode;
    // the attack's cost and checks belong to the session's mode switch.
    bool attackViewBase(bool viewOnly);
    unsigned getAttackViewBaseCount() const { return attackViewBaseCount_; }
    bool wasLastViewOnly() const { return lastViewOnly_; }

private:
    QVAttack();
    QVAttack(const QVAttack&) = delete;
    QVAttack& operator=(const QVAttack&) = delete;

    unsigned tickCount_ = 0;
    std::map<unsigned, int> deaths_;   // lost units of the current player by container
    bool started_ = false;
    bool ended_ = false;
    bool over_ = false;
    QVResourceDelta* resourceDelta_ = nullptr;   // owned
    bool startOnNextTick_ = false;
    QVBaseObject* target_ = nullptr;   // retained
    int level_ = 0;
    std::string name_;
    std::string unionName_;
    unsigned attackViewBaseCount_ = 0;
    bool lastViewOnly_ = false;
};

} // namespace Quarvel
