#include "Game/QVRetryUtil.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVRetryUtil* instance = nullptr;
}

QVRetryUtil* QVRetryUtil::shared() {
    if (!instance) instance = new QVRetryUtil();
    return instance;
}

void QVRetryUtil::purge() {
    delete instance;
    instance = nullptr;
}

void QVRetryUtil::clear() {
    advanceCount_ = 0;
}

bool QVRetryUtil::advanceTime(float) {
    QVCallLog::note("QVRetryUtil::advanceTime");
    ++advanceCount_;
    return false;
}

} // namespace Quarvel
