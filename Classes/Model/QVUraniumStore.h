#pragma once

#include "Model/QVStoreHouse.h"

namespace Quarvel {

// The uranium store: raises the base's uranium capacity.
class QVUraniumStore : public QVStoreHouse {
public:
    explicit QVUraniumStore(QVData* record) : QVStoreHouse(record) { type_ = 7; kind_ = 2; }
};

} // namespace Quarvel
