#include "Engine/Unit/IRTSUnit.h"

#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

IRTSUnit::~IRTSUnit() {
    delete model_;
}

void IRTSUnit::setModel(IRTSUnitModel* model) {
    if (model == model_) return;
    delete model_;
    model_ = model;
}

} // namespace Quarvel
