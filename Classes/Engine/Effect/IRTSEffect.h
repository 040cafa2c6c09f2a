#pragma once

namespace Quarvel {

class IRTSEffectModel;

// One kind of effect (damage, healing, a state, called units, ...): a stateless object
// shared by every application of that kind.
class IRTSEffect {
public:
    virtual void applyEffect(IRTSEffectModel* model) = 0;
    virtual ~IRTSEffect() = default;
};

} // namespace Quarvel
