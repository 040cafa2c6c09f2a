#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class IRTSUnit;
class RTSBattleHash;

// A timed condition on a unit (a bonus, a slow, a stun, invincibility, ...): its
// QV_ENGINE_SKILL_STATE type, its amounts by index, its time on the battle clock and the
// key of what made it. One state may sit on several units, each holding a reference.
class IRTSSkillState : public platform::Ref {
public:
    virtual int getSkillStateType() const { return type_; }
    virtual void setSkillStateType(int type) { type_ = type; }
    virtual int64_t getBeginTime() const { return beginTime_; }
    virtual int64_t getEndTime() const { return endTime_; }
    virtual void addSkillState(IRTSSkillState* /*state*/) {}
    virtual bool isOver() const { return true; }
    // The periodic work of the kinds that have one; nothing by default.
    virtual void tick(IRTSUnit* /*unit*/) {}
    // From now on the battle clock for that many seconds; a time too long for the clock
    // never ends.
    virtual void setTime(float seconds);
    virtual int getAmountAccumulative() const { return amountAccumulative_; }
    virtual void setSkillStateAmount(int index, float value) { amounts_[static_cast<unsigned>(index)] = value; }
    virtual float getSkillStateAmount(int index) const;
    virtual int getSkillStateAmountCount() const { return static_cast<int>(amounts_.size()); }
    virtual float getTimeLength() const;
    // Whether the state acts this time: always at a probability of 1 or more, never at 0
    // or less, otherwise a fresh draw of the battle generator.
    virtual bool checkProbability() const;
    virtual void onSkillStateEnter() {}
    virtual void onSkillStateExit() {}
    virtual const std::string& getSkillStateKey() const { return key_; }
    virtual void setSkillStateKey(const std::string& key) { key_ = key; }
    virtual const std::string& getAnimationId() const { return animationId_; }
    virtual void setAnimationId(const std::string& id) { animationId_ = id; }
    virtual float getProbability() const { return probability_; }
    virtual void setProbability(float probability) { probability_ = probability; }

    // Feeds the state's deciding values into the battle hash.
    void hashState(RTSBattleHash& hash) const;

protected:
    IRTSSkillState() = default;

    std::map<unsigned, float> amounts_;
    int type_ = 0;
    int amountAccumulative_ = 0;
    int64_t beginTime_ = 0;
    int64_t endTime_ = 0;
    std::string key_;
    std::string animationId_;
    float probability_ = 1;
};

} // namespace Quarvel
