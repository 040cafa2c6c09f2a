/*
 * Looks up the damage configured for an effect id. The single instance is made on first use and
 * holds no data, so after purge() the next shared() simply makes another.
 */
#include "Engine/Config/RTSCfgPropertyUtil.h"

#include "Foundation/RTSConfiguration.h"

namespace Quarvel {

RTSCfgPropertyUtil* RTSCfgPropertyUtil::instance_ = nullptr;

RTSCfgPropertyUtil* RTSCfgPropertyUtil::shared() {
    if (!instance_) instance_ = new RTSCfgPropertyUtil();
    return instance_;
}

void RTSCfgPropertyUtil::purge() {
    delete instance_;
    instance_ = nullptr;
}

float RTSCfgPropertyUtil::getPropertyValue(RTSConfig::RTS_PROPERTY_TYPE type, const std::string& id) const {
    if (type != RTSConfig::RTS_PROPERTY_TYPE_DAMAGE) return 0.0f;
    const RTSConfig::RTSCfgEffect* effect = RTSConfiguration::shared()->getEffect(id);
    if (!effect) return 0.0f;
    // The size test comes first because a protobuf repeated field must not be read past its end.
    if (effect->type() == RTSConfig::RTS_EFFECT_TYPE_LIFE && effect->amounts_size() >= 1) {
        return effect->amounts(0);
    }
    // Skill-state type 13 keeps its damage in the fifth amount.
    if (effect->type() == RTSConfig::RTS_EFFECT_TYPE_ADD_SKILL_STATE && effect->amounts_size() >= 5 &&
        effect->amounts(0) == 13.0f) {
        // Amounts of 13, 0, 0, 0, 250 give 250 here.
        return effect->amounts(4);
    }
    return 0.0f;
}

} // namespace Quarvel
