/*
 * Calls the installed accessor on every request, and uses a static model without a union while
 * none is set.
 */
#include "Game/IQVUnionModel.h"

namespace Quarvel {

namespace {
IQVUnionModel* (*installed)() = nullptr;
}

IQVUnionModel* IQVUnionModel::shared() {
    static IQVUnionModel none;
    return installed ? installed() : &none;
}

void IQVUnionModel::install(IQVUnionModel* (*model)()) { installed = model; }

} // namespace Quarvel
