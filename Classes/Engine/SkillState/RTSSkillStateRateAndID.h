#pragma once

#include <string>

#include "Engine/SkillState/IRTSSkillState.h"

namespace Quarvel {

// A rate that counts only where the reader's key equals the state's id.
class RTSSkillStateRateAndID : public IRTSSkillState {
public:
    static RTSSkillStateRateAndID* create() { return platform::createAutoreleased<RTSSkillStateRateAndID>(); }
    virtual bool init() { return true; }
    float getAmount() const { return getSkillStateAmount(0); }
    const std::string& getId() const { return id_; }
    void setId(const std::string& id) { id_ = id; }
    // The sum of the rates of the unit's acting rate-and-id states of the type keyed to key.
    static float addAmount(IRTSUnit* unit, int type, const std::string& key);

private:
    std::string id_;
};

} // namespace Quarvel
