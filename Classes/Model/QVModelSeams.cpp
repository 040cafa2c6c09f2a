#include "Model/QVModelSeams.h"

#include "Engine/IQVTalkingDataModel.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/QVData.h"
#include "Game/QVGateway.h"
#include "Model/QVAcademy.h"
#include "Model/QVHeroModel.h"
#include "Model/QVTalkingDataModel.h"
#include "Model/QVUnionModel.h"

namespace Quarvel {

void installModelSeams() {
    // The research and the analytics, as the game world and the battle below the model
    // ask for them.
    IQVAcademy::install([]() -> IQVAcademy* { return QVAcademy::shared(); });
    IQVTalkingDataModel::install([]() -> IQVTalkingDataModel* { return QVTalkingDataModel::shared(); });
    // The heroes' skill levels, as the battle's hero models take them.
    RTSHeroModel::installSkillTable(&QVHeroModel::getSkillLevel, &QVHeroModel::getSkillExp);
    // The player's union as every answer may bring it.
    QVGateway::registerGeneralField("u_i", [](QVData* answer) { QVUnionModel::shared()->dealDataUnion(answer, 1); });
}

} // namespace Quarvel
