/*
 * Adapts the shared resource factory by setting inherited fields once the base constructor has run
 * and overriding its state icon.
 */
#pragma once

#include "Model/QVResourceFactory.h"

namespace Quarvel {

// The uranium factory.
class QVUraniumFactory : public QVResourceFactory {
public:
    explicit QVUraniumFactory(QVData* record) : QVResourceFactory(record) {
        type_ = 8;
        kind_ = 2;
        collectSound_ = "snd_metal";
    }
    BUILDING::STATE_ICON getStateIcon() override;
};

} // namespace Quarvel
