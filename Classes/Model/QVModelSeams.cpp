#include "Model/QVModelSeams.h"

#include "Foundation/QVData.h"
#include "Game/QVGateway.h"
#include "Model/QVUnionModel.h"

namespace Quarvel {

void installModelSeams() {
    // The player's union as every answer may bring it.
    QVGateway::registerGeneralField("u_i", [](QVData* answer) { QVUnionModel::shared()->dealDataUnion(answer, 1); });
}

} // namespace Quarvel
