#include "Game/QVResourceValidation.h"

namespace Quarvel {

namespace {
QVResourceValidation* instance = nullptr;
}

QVResourceValidation* QVResourceValidation::shared() {
    if (!instance) instance = new QVResourceValidation();
    return instance;
}

void QVResourceValidation::purge() {
    delete instance;
    instance = nullptr;
}

void QVResourceValidation::clear() {
}

} // namespace Quarvel
