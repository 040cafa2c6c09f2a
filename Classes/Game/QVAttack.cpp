#include "Game/QVAttack.h"

namespace Quarvel {

namespace {
QVAttack* instance = nullptr;
}

QVAttack* QVAttack::shared() {
    if (!instance) instance = new QVAttack();
    return instance;
}

void QVAttack::purge() {
    delete instance;
    instance = nullptr;
}

void QVAttack::clear() {
}

} // namespace Quarvel
