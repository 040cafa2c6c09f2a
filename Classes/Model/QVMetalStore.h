#pragma once

#include "Model/QVStoreHouse.h"

namespace Quarvel {

// The metal store: raises the base's metal capacity.
class QVMetalStore : public QVStoreHouse {
public:
    explicit QVMetalStore(QVData* record) : QVStoreHouse(record) { type_ = 3; kind_ = 0; }
    // Shows the fill at once.
    void attach() override;
};

} // namespace Quarvel
