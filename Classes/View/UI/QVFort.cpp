#include "View/UI/QVFort.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
// Index of each value in an island list entry.
constexpr int kEntryId = 0;
constexpr int kEntryType = 1;
constexpr int kEntryX = 7;
constexpr int kEntryY = 8;
// The fort picture stands this much below the entry's point.
constexpr float kGroundOffsetY = 80;
}

QVFort* QVFort::create() {
    return platform::createAutoreleased<QVFort>();
}

void QVFort::initData(const QVData* entry) {
    if (!entry || !entry->isArray()) return;
    const int n = entry->count();
    if (n > kEntryId) fortId_ = entry->getInteger(kEntryId);
    if (n > kEntryType) fortType_ = entry->getInteger(kEntryType);
    if (n > kEntryY) {
        groundPosition_ = platform::Vec2(static_cast<float>(entry->getInteger(kEntryX)),
                                         static_cast<float>(entry->getInteger(kEntryY)) + kGroundOffsetY);
    }
}

} // namespace Quarvel
