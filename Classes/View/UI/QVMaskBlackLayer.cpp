#include "View/UI/QVMaskBlackLayer.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

QVMaskBlackLayer* QVMaskBlackLayer::create() {
    return platform::createAutoreleased<QVMaskBlackLayer>();
}

bool QVMaskBlackLayer::init() {
    return platform::Layer::init();
}

void QVMaskBlackLayer::update() {
    QVCallLog::note("QVMaskBlackLayer::update");
    ++updateCount_;
}

void QVMaskBlackLayer::setup() {
    ++setupCount_;
}

void QVMaskBlackLayer::openFog(const platform::Vec2& center, float radius) {
    QVCallLog::note("QVMaskBlackLayer::openFog");
    ++openFogCount_;
    lastOpenedCenter_ = center;
    lastOpenedRadius_ = radius;
}

} // namespace Quarvel
