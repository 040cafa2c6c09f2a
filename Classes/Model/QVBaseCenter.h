#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// The base centre: its level sets the base's capacities and what may be built, and its
// destruction wins an attack.
class QVBaseCenter : public QVBuilding {
public:
    explicit QVBaseCenter(QVData* record) : QVBuilding(record) { type_ = 14; }
    // Countdowns do not stop it: only its life, at least half the maximum (truncated).
    bool canFunction() override {
        return model_ && model_->getLife() >= static_cast<int>(model_->getMaxLife() * 0.5f);
    }
};

} // namespace Quarvel
