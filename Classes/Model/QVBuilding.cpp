#include "Model/QVBuilding.h"

namespace Quarvel {

QVBuilding* QVBuilding::create(int type, int level, bool built) {
    return platform::createAutoreleased<QVBuilding>(type, level, built);
}

bool QVBuilding::init(int type, int level, bool built) {
    if (!platform::Node::init()) return false;
    type_ = type;
    level_ = static_cast<float>(level);
    built_ = built;
    return true;
}

} // namespace Quarvel
