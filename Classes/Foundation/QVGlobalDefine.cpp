/*
 * Keeps the one QVGlobalDefine: made on first use, released by purge(), then made afresh with
 * default values.
 */
#include "Foundation/QVGlobalDefine.h"

namespace Quarvel {

namespace {
QVGlobalDefine* instance = nullptr;
}

QVGlobalDefine* QVGlobalDefine::shared() {
    if (!instance) instance = new QVGlobalDefine();
    return instance;
}

void QVGlobalDefine::purge() {
    platform::releaseAndNull(instance);
}

} // namespace Quarvel
