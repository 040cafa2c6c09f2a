#include "Model/QVAcademy.h"

namespace Quarvel {

namespace {
QVAcademy* instance = nullptr;
}

QVAcademy* QVAcademy::shared() {
    if (!instance) instance = new QVAcademy();
    return instance;
}

void QVAcademy::purge() {
    delete instance;
    instance = nullptr;
}

void QVAcademy::clear() {
    tickCount_ = 0;
}

void QVAcademy::tick(float) {
    ++tickCount_;
}

} // namespace Quarvel
