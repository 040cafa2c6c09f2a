#pragma once

#include <vector>

namespace Quarvel {

class IRTSSkillState;
class IRTSUnit;

// A unit's timed conditions: a list in which a new state refreshes a weaker one of the
// same kind and key, and from which expired states drop on the battle clock.
class IRTSSkillStateManager {
public:
    virtual ~IRTSSkillStateManager();

    // Retains and appends the state, unless an existing state of the same type, key,
    // kind and number of amounts is not stronger: that one takes the new amounts and
    // time instead.
    virtual void addSkillState(IRTSSkillState* state);
    virtual void removeSkillState(int /*type*/) {}
    virtual void clearSkillStates() {}
    virtual bool existSkillState(int type) const;
    // The states of the type that act this time (their chance drawn), in list order.
    virtual void findSkillStates(int type, std::vector<IRTSSkillState*>& out) const;
    // Drops the states whose end has passed and ticks the others.
    virtual void tickSkillStates(IRTSUnit* unit);
    virtual void onSkillStateRemove(IRTSUnit* /*unit*/, IRTSSkillState* /*state*/) {}

    const std::vector<IRTSSkillState*>& getSkillStates() const { return skillStates; }

protected:
    IRTSSkillStateManager() = default;
    // Releases every state and empties the list.
    void releaseSkillStates();

    std::vector<IRTSSkillState*> skillStates;   // each retained
};

} // namespace Quarvel
