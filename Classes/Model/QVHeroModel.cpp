#include "Model/QVHeroModel.h"

namespace Quarvel {

namespace {
QVHeroModel* instance = nullptr;
}

QVHeroModel* QVHeroModel::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<QVHeroModel>();
        instance->retain();
    }
    return instance;
}

void QVHeroModel::purge() {
    platform::releaseAndNull(instance);
}

int QVHeroModel::getSkillLevel(int /*quality*/, int /*experience*/) {
    return 0;
}

int QVHeroModel::getSkillExp(int /*quality*/, int /*level*/) {
    return 0;
}

} // namespace Quarvel
