#pragma once

#include <string>
#include <vector>

#include "Engine/SkillState/IRTSSkillState.h"

namespace Quarvel {

// A flat amount, or a number of charges; it may name the ids it applies to.
class RTSSkillStateAmount : public IRTSSkillState {
public:
    static RTSSkillStateAmount* create() { return platform::createAutoreleased<RTSSkillStateAmount>(); }
    virtual bool init() { return true; }
    float getAmount() const { return getSkillStateAmount(0); }
    virtual void addId(const std::string& id) { ids_.push_back(id); }
    const std::vector<std::string>& getIds() const { return ids_; }
    // Whether the state applies to the id: with no ids it applies to all.
    bool checkId(const std::string& id) const;

    // The sum of amount 0 over the unit's acting amount states of the type that apply to
    // the id.
    static float addAmount(IRTSUnit* unit, int type, const std::string& id);
    // The first acting state of the type whose amount 0, truncated, is above 0 (charges
    // left), or null.
    static IRTSSkillState* getStateNotZero(IRTSUnit* unit, int type);

private:
    std::vector<std::string> ids_;
};

} // namespace Quarvel
