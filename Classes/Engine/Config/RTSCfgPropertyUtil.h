#pragma once

#include <string>

#include "config.pb.h"

namespace Quarvel {

// Reads single configured values for display, such as the damage of a hero skill's
// effect in the hero information dialog.
class RTSCfgPropertyUtil {
public:
    static RTSCfgPropertyUtil* shared();
    static void purge();
    virtual ~RTSCfgPropertyUtil() = default;

    // For RTS_PROPERTY_TYPE_DAMAGE the damage configured in the effect with the id;
    // 0 for every other type and for an unknown effect.
    float getPropertyValue(RTSConfig::RTS_PROPERTY_TYPE type, const std::string& id) const;

private:
    RTSCfgPropertyUtil() = default;
    static RTSCfgPropertyUtil* instance_;
};

} // namespace Quarvel
