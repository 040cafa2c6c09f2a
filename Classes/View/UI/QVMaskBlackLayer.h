#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The fog of war over a viewed or attacked base: a black cover over the ground around
// the fog buildings that opens in the sight of the attacker's units.
class QVMaskBlackLayer : public platform::Layer {
public:
    static QVMaskBlackLayer* create();
    bool init() override;

    using platform::Layer::update;
    // Once a second: opens the fog in the sight of the attacker's units.
    void update();
    unsigned getUpdateCount() const { return updateCount_; }

private:
    unsigned updateCount_ = 0;
};

} // namespace Quarvel
