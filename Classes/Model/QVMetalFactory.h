#pragma once

#include "Model/QVResourceFactory.h"

namespace Quarvel {

// The metal factory, with its mining drone.
class QVMetalFactory : public QVResourceFactory {
public:
    explicit QVMetalFactory(QVData* record) : QVResourceFactory(record) { type_ = 1; kind_ = 0; }
};

} // namespace Quarvel
