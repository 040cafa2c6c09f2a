/*
 * Stores an accessor instead of a model and calls it at each shared, so a remade model is picked
 * up.
 */
#include "Engine/IQVTalkingDataModel.h"

namespace Quarvel {

namespace {
IQVTalkingDataModel* (*installed)() = nullptr;
}

IQVTalkingDataModel* IQVTalkingDataModel::shared() {
    static IQVTalkingDataModel none;
    return installed ? installed() : &none;
}

void IQVTalkingDataModel::install(IQVTalkingDataModel* (*model)()) { installed = model; }

} // namespace Quarvel
