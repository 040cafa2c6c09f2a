#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

class SpriteMap;

// The world map's sea: one large shaded picture, advanced every frame.
class RTSWaterShaderLayer : public platform::Layer {
public:
    enum WaterType { WATER_NONE = 0, WATER_MAP = 1 };

    static RTSWaterShaderLayer* create(int waterType);
    ~RTSWaterShaderLayer() override;

    void tick(float seconds);
    SpriteMap* getSpriteMap() const { return map_; }

private:
    RTSWaterShaderLayer() = default;
    bool initWithType(int waterType);
    SpriteMap* map_ = nullptr;   // a child, also retained; null when the picture is missing
};

} // namespace Quarvel
