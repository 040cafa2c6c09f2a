#pragma once

#include "config.pb.h"

namespace Quarvel {

// One application of an effect: who applies it, to whom, and a private copy of its
// effect record, which upgrades by level may rewrite without touching the shared data.
class IRTSEffectModel {
public:
    IRTSEffectModel() = default;
    virtual ~IRTSEffectModel();

    virtual RTSConfig::RTSCfgEffect* getConfig() const { return config_; }
    // Keeps a full private copy of the definition.
    virtual void setConfig(const RTSConfig::RTSCfgEffect* definition);

private:
    IRTSEffectModel(const IRTSEffectModel&) = delete;
    IRTSEffectModel& operator=(const IRTSEffectModel&) = delete;

    RTSConfig::RTSCfgEffect* config_ = nullptr;   // owned
};

} // namespace Quarvel
