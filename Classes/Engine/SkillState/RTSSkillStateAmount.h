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

private:
    std::vector<std::string> ids_;
};

} // namespace Quarvel
