#pragma once

#include <cstdint>

namespace Quarvel {

// A battle unit's changing data: its id, type, life, level, position and flags, filled
// from the unit entity record.
class IRTSUnitModel {
public:
    virtual ~IRTSUnitModel() = default;

    virtual uint32_t getId() const { return id_; }
    virtual void setId(uint32_t id) { id_ = id; }

private:
    uint32_t id_ = 0;
};

} // namespace Quarvel
