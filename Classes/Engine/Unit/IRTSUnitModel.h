#pragma once

#include <cstdint>

#include "config.pb.h"

namespace Quarvel {

// A battle unit's changing data: its id, type, life, level, position and flags, filled
// from the unit entity record.
class IRTSUnitModel {
public:
    virtual ~IRTSUnitModel() = default;

    virtual uint32_t getId() const { return id_; }
    virtual void setId(uint32_t id) { id_ = id; }

    // --- the fields the trigger functions read ---
    // The unit type's definition, not owned (null until set).
    virtual RTSConfig::RTSCfgUnit* getConfig() const { return config_; }
    virtual void setConfig(RTSConfig::RTSCfgUnit* unitType) { config_ = unitType; }
    // The deploy group of an attacking unit or hero (1 and up; 0 = none).
    virtual unsigned getContainer() const { return container_; }
    virtual void setContainer(unsigned value) { container_ = value; }
    float getLevel() const { return level_; }
    void setLevel(float value) { level_ = value; }
    float getLife() const { return life_; }
    void setLife(float value) { life_ = value; }
    bool isAlive() const { return alive_; }
    void setAlive(bool value) { alive_ = value; }

private:
    uint32_t id_ = 0;
    RTSConfig::RTSCfgUnit* config_ = nullptr;   // not owned
    unsigned container_ = 0;
    float level_ = 0;
    float life_ = 0;
    bool alive_ = true;
};

} // namespace Quarvel
