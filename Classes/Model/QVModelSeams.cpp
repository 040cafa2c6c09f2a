#include "Model/QVModelSeams.h"

#include "Engine/IQVTalkingDataModel.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Game/IQVStore.h"
#include "Game/IQVUnionModel.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGateway.h"
#include "Game/QVPlatform.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Model/QVBaseCenter.h"
#include "Model/QVDebris.h"
#include "Model/QVFlameThrower.h"
#include "Model/QVGoogleChannel.h"
#include "Model/QVGreenMine.h"
#include "Model/QVHeroAltar.h"
#include "Model/QVHeroModel.h"
#include "Model/QVMachineGunThrower.h"
#include "Model/QVMapMetalStore.h"
#include "Model/QVMapOilStore.h"
#include "Model/QVMapRewardStore.h"
#include "Model/QVMapUrStore.h"
#include "Model/QVMetalFactory.h"
#include "Model/QVMetalStore.h"
#include "Model/QVMineHighExp.h"
#include "Model/QVMineNormal.h"
#include "Model/QVMortarTower.h"
#include "Model/QVOilFactory.h"
#include "Model/QVOilStore.h"
#include "Model/QVPowerPlant.h"
#include "Model/QVPowerTower.h"
#include "Model/QVSentryTower.h"
#include "Model/QVStore.h"
#include "Model/QVTalkingDataModel.h"
#include "Model/QVTechnologyCenter.h"
#include "Model/QVUnionCenter.h"
#include "Model/QVUnionModel.h"
#include "Model/QVUraniumFactory.h"
#include "Model/QVUraniumStore.h"
#include "Model/QVWatchTower.h"

namespace Quarvel {

namespace {

template <class Kind>
QVBuilding* make(QVData* record) {
    return new Kind(record);
}

// The building of each configuration type of the base.
void registerBuildingKinds() {
    const struct {
        int type;
        QVBuilding* (*make)(QVData*);
    } kinds[] = {
        {1, make<QVMetalFactory>},      {2, make<QVOilFactory>},        {3, make<QVMetalStore>},
        {4, make<QVOilStore>},          {6, make<QVPowerPlant>},        {7, make<QVUraniumStore>},
        {8, make<QVUraniumFactory>},    {11, make<QVWatchTower>},       {14, make<QVBaseCenter>},
        {28, make<QVUnionCenter>},      {44, make<QVHeroAltar>},        {50, make<QVMineNormal>},
        {51, make<QVMineHighExp>},      {52, make<QVSentryTower>},      {53, make<QVMortarTower>},
        {54, make<QVMachineGunThrower>}, {55, make<QVFlameThrower>},    {56, make<QVBarracksFactory>},
        {57, make<QVTechnologyCenter>}, {58, make<QVPowerTower>},       {59, make<QVPowerTower>},
        {60, make<QVMapRewardStore>},   {61, make<QVMapMetalStore>},    {62, make<QVMapOilStore>},
        {63, make<QVMapUrStore>},
    };
    for (const auto& kind : kinds) QVEntityManager::registerBuildingKind(kind.type, kind.make);
    // The gold mine stands only in bases of the Facebook build.
    QVEntityManager::registerBuildingKind(48, [](QVData* record) -> QVBuilding* {
        return QVGlobals::isFACEBOOK() ? new QVGreenMine(record) : nullptr;
    });
    QVEntityManager::registerBuildingKind(1000, 1999, make<QVDebris>);
}

} // namespace

void installModelSeams() {
    // The buildings of the base, by type.
    registerBuildingKinds();
    // The research, the credit store, the player's union and the analytics, as the game
    // world and the battle below the model ask for them.
    IQVAcademy::install([]() -> IQVAcademy* { return QVAcademy::shared(); });
    IQVStore::install([]() -> IQVStore* { return QVStore::shared(); });
    IQVUnionModel::install([]() -> IQVUnionModel* { return QVUnionModel::shared(); });
    IQVTalkingDataModel::install([]() -> IQVTalkingDataModel* { return QVTalkingDataModel::shared(); });
    // The store's billing channel, which the payment platform prefers when it bills.
    QVPlatform::installStoreChannel([]() -> QVIChannel* { return QVGoogleChannel::shared(); });
    // The heroes' skill levels, as the battle's hero models take them.
    RTSHeroModel::installSkillTable(&QVHeroModel::getSkillLevel, &QVHeroModel::getSkillExp);
    // The player's union as every answer may bring it.
    QVGateway::registerGeneralField("u_i", [](QVData* answer) { QVUnionModel::shared()->dealDataUnion(answer, 1); });
}

} // namespace Quarvel
