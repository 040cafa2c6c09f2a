/*
 * Shows the sea by holding one SpriteMap as a child and passing each tick on to it, which moves
 * its animation clock; a type other than WATER_MAP gives an empty layer.
 */
#include "View/UI/RTSWaterShaderLayer.h"

#include "View/UI/SpriteMap.h"

namespace Quarvel {

namespace {
constexpr float kMapWaterScale = 11.9f;
}

RTSWaterShaderLayer* RTSWaterShaderLayer::create(int waterType) {
    auto* layer = new RTSWaterShaderLayer();
    if (!layer->initWithType(waterType)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RTSWaterShaderLayer::~RTSWaterShaderLayer() {
    platform::releaseAndNull(map_);
}

bool RTSWaterShaderLayer::initWithType(int waterType) {
    if (!platform::Layer::init()) return false;
    if (waterType == WATER_MAP) {
        // The extra retain keeps map_ usable by tick even if the child is taken off the layer.
        platform::assignRetained(map_, SpriteMap::create("images/worldmap_water_nonpremultipliedalpha.png"));
        if (map_) {
            map_->setScale(kMapWaterScale);
            addChild(map_);
        }
    }
    return true;
}

void RTSWaterShaderLayer::tick(float seconds) {
    if (map_) map_->update(seconds);
}

} // namespace Quarvel
