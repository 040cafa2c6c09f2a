#include "Game/QVABTest.h"

namespace Quarvel {

namespace {
QVABTest* instance = nullptr;
}

QVABTest* QVABTest::shared() {
    if (!instance) instance = new QVABTest();
    return instance;
}

void QVABTest::purge() {
    delete instance;
    instance = nullptr;
}

void QVABTest::clear() {
}

} // namespace Quarvel
