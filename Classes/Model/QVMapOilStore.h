#pragma once

#include "Model/QVMapResStore.h"

namespace Quarvel {

// The world map's oil store.
class QVMapOilStore : public QVMapResStore {
public:
    explicit QVMapOilStore(QVData* record) : QVMapResStore(record) {
        type_ = 62;
        kind_ = 1;
        collectSound_ = "snd_oil";
    }
};

} // namespace Quarvel
