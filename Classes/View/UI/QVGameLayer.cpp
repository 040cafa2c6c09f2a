#include "View/UI/QVGameLayer.h"

#include <vector>

#include "Foundation/QVCallLog.h"
#include "Platform/Draw/ParticleSystem.h"
#include "View/UI/QVMaskBlackLayer.h"

namespace Quarvel {

namespace {

// Particle layers sit above the units; smoke and the like below the fog at 90.
constexpr int kParticleLayerZOrder = 100;
constexpr int kBelowParticleLayerZOrder = 90;

} // namespace

QVGameLayer* QVGameLayer::create() {
    return platform::createAutoreleased<QVGameLayer>();
}

bool QVGameLayer::init() {
    return platform::Layer::init();
}

QVGameLayer::~QVGameLayer() {
    platform::releaseAndNull(maskBlackLayer_);
    for (auto& entry : particleLayers_) entry.second->release();
    platform::releaseAndNull(upperEffectLayer_);
    platform::releaseAndNull(belowEffectLayer_);
}

void QVGameLayer::tick() {
    QVCallLog::note("QVGameLayer::tick");
    ++tickCount_;
    for (auto& entry : particleLayers_) {
        // A finished system may leave its layer while the layer is walked.
        std::vector<platform::Node*> children = entry.second->getChildren();
        for (platform::Node* child : children) child->retain();
        for (platform::Node* child : children) {
            if (auto* system = dynamic_cast<platform::ParticleSystem*>(child)) system->update(0);
            child->release();
        }
    }
}

platform::Layer* QVGameLayer::getParticleLayer(unsigned source, unsigned destination, bool below) {
    const int64_t key = static_cast<int64_t>(source) * 1000 + destination;
    auto found = particleLayers_.find(key);
    if (found != particleLayers_.end()) return found->second;
    platform::Layer* layer = platform::Layer::create();
    if (!layer) return nullptr;
    layer->retain();
    layer->set3D(true);
    addChild(layer, below ? kBelowParticleLayerZOrder : kParticleLayerZOrder);
    particleLayers_[key] = layer;
    return layer;
}

platform::Mat4 QVGameLayer::getNodeToGameLayerTransform(const platform::Node* node) const {
    platform::Mat4 transform;
    for (const platform::Node* n = node; n && n != this; n = n->getParent()) {
        transform = n->getNodeToParentTransform() * transform;
    }
    return transform;
}

void QVGameLayer::setMaskBlackLayer(QVMaskBlackLayer* layer) {
    platform::assignRetained(maskBlackLayer_, layer);
}

namespace {
// The layer is kept (retained) for the game layer's life, and put back when something
// took it off.
platform::Layer* effectLayer(QVGameLayer* gameLayer, platform::Layer*& layer, int z) {
    if (!layer) {
        layer = platform::Layer::create();
        layer->retain();
        layer->set3D(true);
    }
    if (!layer->getParent()) gameLayer->addChild(layer, z);
    return layer;
}
} // namespace

platform::Layer* QVGameLayer::getUpperBuildingEffectLayer() {
    return effectLayer(this, upperEffectLayer_, 70);
}

platform::Layer* QVGameLayer::getBelowBuildingEffectLayer(unsigned /*number*/) {
    return effectLayer(this, belowEffectLayer_, 30);
}

} // namespace Quarvel
