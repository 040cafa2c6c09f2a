#pragma once

#include "Model/QVResourceFactory.h"

namespace Quarvel {

// The metal factory, with its mining drone.
class QVMetalFactory : public QVResourceFactory {
public:
    // A factory loaded full does not produce.
    explicit QVMetalFactory(QVData* record);
    BUILDING::STATE_ICON getStateIcon() override;
    // After a move the drone drives to the factory's new place.
    void placed(bool moved) override;
};

} // namespace Quarvel
