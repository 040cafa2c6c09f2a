#include "Engine/Effect/IRTSEffectModel.h"

#include <algorithm>

#include "Engine/RTSBattleHash.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

IRTSEffectModel::~IRTSEffectModel() {
    delete config_;
}

void IRTSEffectModel::setConfig(const RTSConfig::RTSCfgEffect* definition) {
    delete config_;
    config_ = definition ? new RTSConfig::RTSCfgEffect(*definition) : nullptr;
    priorities_.clear();
    if (!config_) return;
    for (const RTSConfig::RTSCfgTargetPriority& priority : config_->priorities()) priorities_.push_back(&priority);
}

IRTSPlayer* IRTSEffectModel::getPlayer() {
    if (!player_ && sourceUnit_) player_ = sourceUnit_->getOwnerPlayer();
    return player_;
}

int IRTSEffectModel::findEffectCallHistory(const std::string& id) const {
    return static_cast<int>(std::count(effectCallHistory_.begin(), effectCallHistory_.end(), id));
}

void IRTSEffectModel::hashState(RTSBattleHash& hash) const {
    hash.begin("effectModel");
    hash.add("effect", config_ ? config_->id() : std::string());
    hash.add("inUse", inUse_);
    hash.addUnit("source", sourceUnit_);
    hash.addUnit("target", targetUnit_);
    hash.addUnit("link", linkUnit_);
    hash.add("x", targetPoint_.x);
    hash.add("y", targetPoint_.y);
    hash.add("calls", static_cast<int32_t>(effectCallHistory_.size()));
    for (const std::string& call : effectCallHistory_) hash.add("call", call);
}

} // namespace Quarvel
