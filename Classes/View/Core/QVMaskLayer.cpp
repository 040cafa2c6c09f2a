#include "View/Core/QVMaskLayer.h"

namespace Quarvel {

QVMaskLayer* QVMaskLayer::create() {
    return platform::createAutoreleased<QVMaskLayer>();
}

} // namespace Quarvel
