#include "Engine/Effect/IRTSEffectModel.h"

namespace Quarvel {

IRTSEffectModel::~IRTSEffectModel() {
    delete config_;
}

void IRTSEffectModel::setConfig(const RTSConfig::RTSCfgEffect* definition) {
    delete config_;
    config_ = definition ? new RTSConfig::RTSCfgEffect(*definition) : nullptr;
}

} // namespace Quarvel
