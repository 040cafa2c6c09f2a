#include "View/UI/QVGameLayer.h"

namespace Quarvel {

QVGameLayer* QVGameLayer::create() {
    return platform::createAutoreleased<QVGameLayer>();
}

bool QVGameLayer::init() {
    return platform::Layer::init();
}

} // namespace Quarvel
