#pragma once

#include "Engine/Effect/IRTSEffect.h"

namespace Quarvel {

// Lays a damage-over-time spot at the effect's target point: amount 0 its length in whole
// seconds, amount 1 its interval in seconds, the params the effect ids it repeats.
class RTSAddDotEffect : public IRTSEffect {
public:
    static RTSAddDotEffect* shared();
    static void purge();
    void applyEffect(IRTSEffectModel* model) override;

private:
    RTSAddDotEffect() = default;
};

// Orders the source unit and its group at the target, and applies the params once the
// source gets there (or hits the target unit).
class RTSOrderTargetEffect : public IRTSEffect {
public:
    static RTSOrderTargetEffect* shared();
    static void purge();
    void applyEffect(IRTSEffectModel* model) override;

private:
    RTSOrderTargetEffect() = default;
};

} // namespace Quarvel
