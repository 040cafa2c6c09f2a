#include "Engine/Effect/QVGiblets.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVGiblets* instance = nullptr;
}

QVGiblets* QVGiblets::shared() {
    if (!instance) instance = new QVGiblets();
    return instance;
}

void QVGiblets::purge() {
    delete instance;
    instance = nullptr;
}

void QVGiblets::clear() {
    updateCount_ = 0;
    createCount_ = 0;
}

void QVGiblets::create(const platform::Vec2& /*point*/, int /*count*/, int /*spread*/) {
    ++shared()->createCount_;
}

void QVGiblets::update(float) {
    QVCallLog::note("QVGiblets::update");
    ++updateCount_;
}

} // namespace Quarvel
