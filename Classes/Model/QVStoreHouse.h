#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// A store of one resource: it raises the base's capacity of that resource.
class QVStoreHouse : public QVBuilding {
public:
    explicit QVStoreHouse(QVData* record) : QVBuilding(record) {}

    // The resource kind (RESOURCE_TYPE) the store holds.
    int getKind() const { return kind_; }

protected:
    int kind_ = 0;
};

} // namespace Quarvel
