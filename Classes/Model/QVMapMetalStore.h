#pragma once

#include "Model/QVMapResStore.h"

namespace Quarvel {

// The world map's metal store.
class QVMapMetalStore : public QVMapResStore {
public:
    explicit QVMapMetalStore(QVData* record) : QVMapResStore(record) {
        type_ = 61;
        kind_ = 0;
        collectSound_ = "snd_metal";
    }
};

} // namespace Quarvel
