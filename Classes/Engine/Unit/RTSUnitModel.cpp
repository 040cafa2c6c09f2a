/*
 * Fills a unit or structure model from one entity record and tells the spatial grid about the
 * result. initObject resolves the type text to a config record and an item, then derives position,
 * level cap, level and life, stopping early when there is no config. Later steps read what earlier
 * ones set: setPosition needs the item, and the life lookup needs the capped level.
 */
#include "Engine/Unit/RTSUnitModel.h"

#include <cmath>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

constexpr float kLevelCap = 100;
constexpr float kHeroLevelCap = 50;
constexpr int kDeadMark = -1;   // "h" of a unit that is dead

// The numbers of the unit data file read as 0 when a record leaves them out, not as the
// unmasked form of a missing value.
int sightOf(const RTSCfgUnit& type) {
    return type.has_sight() ? type.sight() : 0;
}
int radiusOf(const RTSCfgUnit& type) {
    return type.has_radius() ? type.radius() : 0;
}
int attackableSizeOf(const RTSCfgUnit& type) {
    return type.has_attackablesize() ? type.attackablesize() : 0;
}

} // namespace

int RTSUnitModel::getEnergyMax(const RTSCfgUnit& type) {
    return type.has_energy() && type.energy().has_energymax() ? type.energy().energymax() : 0;
}

void RTSUnitModel::setPosition(const platform::Vec2& point) {
    platform::Vec2 p = point;
    // A footprint with sizeX 10 adds about 7.07 to y. The shift is applied on each call, so a
    // structure's caller passes the unshifted map point, not a position read back from the model.
    if (structure && item) p.y += static_cast<float>(item->sizeX) * 0.70710677f;
    position = p;
    RTSUnitGrid::moved(this);
}

void RTSUnitModel::initObject(QVData* record) {
    if (!record) return;
    // The id, type and group are written here directly: the spatial index refiles.
    struct Refile {
        const IRTSUnitModel* model;
        // Runs on every return below, also the one taken without a config, so the grid sees the
        // fields in their final state.
        ~Refile() { RTSUnitGrid::touch(model); }
    } refile{this};
    if (record->getInteger("id") != 0) id = static_cast<uint32_t>(record->getInteger("id"));
    int itemId = 0;
    if (record->hasProperty("t")) {
        QVData* t = record->getItem("t");
        std::string text;
        if (t) t->getString(text);
        type = text;
        itemId = std::atoi(text.c_str());
    }
    if (!type.empty()) {
        config = RTSConfiguration::shared()->getUnit(type);
        item = QVConfigs::shared()->getItem(itemId);
        if (config) maxEnergy = static_cast<float>(getEnergyMax(*config));
    }
    if (!config) return;

    setAttributes(config->attributes());
    if (structure) {
        const int size = attackableSizeOf(*config);
        // Without an attackable size the radius is in effect multiplied by 16: a radius of 3 gives
        // 3 * 40 * 0.5 * 0.8 = 48.
        attackRadius = size != 0 ? static_cast<float>(size)
                                 : static_cast<float>(static_cast<int>(radiusOf(*config) * 40 * 0.5 * 0.8));
    }
    setPosition(platform::Vec2(static_cast<float>(record->getInteger("x")), static_cast<float>(record->getInteger("y"))));
    position3D = platform::Vec3(static_cast<float>(record->getInteger("x")), 0, static_cast<float>(record->getInteger("y")));
    startingPoint = position;

    levelCap = kLevelCap;
    if (item) {
        // The length of the list is the cap: with 12 upgrade times, a structure that is not heroic
        // and records level 15 ends at 12. Costs count only when there are no upgrade times.
        if (!item->upgradeTime.empty()) {
            levelCap = static_cast<float>(item->upgradeTime.size());
        } else if (!item->costs.empty()) {
            levelCap = static_cast<float>(item->costs.size());
        }
    }
    int lvl = record->getInteger("l");
    if (heroic) {
        levelCap = kHeroLevelCap;
    } else if (!structure) {
        lvl = IQVAcademy::shared()->getLevel(itemId, record->getBoolean("attacker"));
    }
    if (lvl == 0) lvl = 1;
    level = std::fmin(static_cast<float>(lvl), levelCap);

    // The base is 0, so above level 1 a type with no life upgrade for that level yields 0, which
    // then becomes 1.
    maxLife = static_cast<float>(static_cast<int>(
        RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_LIFE, type, static_cast<int>(level), 0, nullptr)));
    if (maxLife == 0) maxLife = 1;
    if (record->hasProperty("h") && record->getInteger("h") == kDeadMark) {
        life = 0;
        setAlive(false);
    } else {
        life = maxLife;
    }
    viewRange = pursuitRange = static_cast<float>(sightOf(*config));
    container = static_cast<unsigned>(record->getInteger("c"));
    stance = static_cast<unsigned>(record->getInteger("s"));
}

} // namespace Quarvel
