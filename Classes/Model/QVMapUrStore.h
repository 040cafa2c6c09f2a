#pragma once

#include "Model/QVMapResStore.h"

namespace Quarvel {

// The world map's uranium store.
class QVMapUrStore : public QVMapResStore {
public:
    explicit QVMapUrStore(QVData* record) : QVMapResStore(record) { type_ = 63; kind_ = 2; }
};

} // namespace Quarvel
