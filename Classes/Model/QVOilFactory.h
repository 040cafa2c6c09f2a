/*
 * Sets up the shared resource factory for oil; its type and kind are assigned after the base
 * constructor runs.
 */
#pragma once

#include "Model/QVResourceFactory.h"

namespace Quarvel {

// The oil factory.
class QVOilFactory : public QVResourceFactory {
public:
    explicit QVOilFactory(QVData* record) : QVResourceFactory(record) {
        type_ = 2;
        kind_ = 1;
        collectSound_ = "snd_oil";
    }
    BUILDING::STATE_ICON getStateIcon() override;
};

} // namespace Quarvel
