// The game's configuration tables as the server sends them at login (and as they are
// saved): set up and reloaded from the JSON text, then asked what the game asks of them.

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "fuzz/FuzzSupport.h"

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string text = fuzzsupport::text(data, size);
    QVConfigs::purge();
    QVConfigs* configs = QVConfigs::shared();
    configs->setup(text);
    configs->reload(text);

    for (const auto& entry : configs->getItems()) {
        const QVItem* item = entry.second;
        int cost[6];
        for (int level : {-1, 0, 1, 5, 1000}) {
            item->getUnitProduceCost(cost, level);
            for (const QVItem::LevelList& list : QVItem::levelLists()) item->get(list.name, level);
        }
        item->getUnitUpgradeCost(cost);
        configs->getUnitMaxLevel(entry.first);
        configs->getGroupIdByUnitId(entry.first);
    }
    std::vector<QVItem*> list;
    for (int group = 0; group < 8; ++group) {
        configs->getUnitsByGroup(group, list);
        configs->getBuildingsByGroup(group, list);
        configs->getCanBuildingCount(group);
    }
    configs->getTechnolog(list);
    configs->getMines(list);
    configs->getStoreConfig("1");
    configs->getInteger("gzip_size");
    configs->getUserExpConfig();
    configs->getUserAttackConfig();
    if (QVData* forts = configs->getTerritoryFortsConfig(1)) forts->release();
    configs->getConfigHash(7);
    QVConfigs::purge();

    fuzzsupport::endInput();
    return 0;
}
