#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// One recorded upgrade level of a battle player: for the whole player (unit id 0) or
// for one of its units.
class RTSUpgradeLevel : public platform::Ref {
public:
    static RTSUpgradeLevel* create();
    virtual bool init() { return true; }

    virtual uint32_t getID() const { return unitId_; }
    virtual void setID(uint32_t unitId) { unitId_ = unitId; }
    virtual const std::string& getUpgradeID() const { return upgradeId_; }
    virtual void setUpgradeID(const std::string& upgradeId) { upgradeId_ = upgradeId; }
    virtual int32_t getLevel() const { return level_; }
    virtual void setLevel(int32_t level) { level_ = level; }

private:
    uint32_t unitId_ = 0;
    std::string upgradeId_;
    int32_t level_ = 0;
};

} // namespace Quarvel
