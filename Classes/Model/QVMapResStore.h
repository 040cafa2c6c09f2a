#pragma once

#include "Model/QVResourceFactory.h"

namespace Quarvel {

// A store filled by the forts held on the world map; the power rate does not apply.
class QVMapResStore : public QVResourceFactory {
public:
    explicit QVMapResStore(QVData* record) : QVResourceFactory(record) {}
};

} // namespace Quarvel
