#pragma once

#include "Engine/Display/IRTSDisplay.h"

namespace Quarvel {

// The display of missile shots: a picture that follows the flight, turned along it (or
// spinning when it is nearly square), and an explosion at the end point.
class RTSProjectileMissileDisplay : public IRTSDisplay {
public:
    explicit RTSProjectileMissileDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}
    ~RTSProjectileMissileDisplay() override;

    void setConfig(const RTSConfig::RTSCfgDisplay* record) override;
    void attach() override;
    using IRTSDisplay::tick;
    void tick(float dt) override;
    void dettach() override;
    void clear() override;

    int getPictureLength() const { return pictureLength; }

private:
    int pictureLength = 0;
};

} // namespace Quarvel
