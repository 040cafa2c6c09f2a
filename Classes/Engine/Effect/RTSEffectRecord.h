#pragma once

#include <cstdint>

#include "config.pb.h"

namespace Quarvel {

// The optional numbers of an effect record as the effects use them: an absent filter
// accepts every unit and an absent recursion limit is no limit. Absent fields are read
// through their presence bits, since the masked accessors would unmask the stored 0 of
// an absent field into a word of random-looking bits.
struct RTSEffectRecord {
    static uint32_t staticRequired(const RTSConfig::RTSCfgEffect& effect) {
        return effect.has_targetstaticattributerequiredfilter() ? effect.targetstaticattributerequiredfilter() : 0;
    }
    static uint32_t staticExcluded(const RTSConfig::RTSCfgEffect& effect) {
        return effect.has_targetstaticattributeexcludedfilter() ? effect.targetstaticattributeexcludedfilter() : 0;
    }
    static uint32_t dynamicRequired(const RTSConfig::RTSCfgEffect& effect) {
        return effect.has_targetdynamicattributefilter() ? effect.targetdynamicattributefilter() : 0;
    }
    // An amount the record does not list counts as 0.
    static float amount(const RTSConfig::RTSCfgEffect& effect, int index) {
        return effect.amounts_size() > index ? effect.amounts(index) : 0.0f;
    }
    static int recursionLimit(const RTSConfig::RTSCfgEffect& effect) {
        return effect.has_limitrecursioncount() ? static_cast<int>(effect.limitrecursioncount()) : 0;
    }
};

} // namespace Quarvel
