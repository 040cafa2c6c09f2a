#pragma once

#include "Model/QVStoreHouse.h"

namespace Quarvel {

// The oil store: raises the base's oil capacity.
class QVOilStore : public QVStoreHouse {
public:
    explicit QVOilStore(QVData* record) : QVStoreHouse(record) { type_ = 4; kind_ = 1; }
};

} // namespace Quarvel
