#pragma once

#include "Engine/Effect/IRTSEffectModel.h"

namespace Quarvel {

// The effect model the effect factory hands out from its pool.
class RTSEffectModel : public IRTSEffectModel {
public:
    RTSEffectModel() = default;
};

} // namespace Quarvel
