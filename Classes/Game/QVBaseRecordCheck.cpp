/*
 * Judges one building or unit record at a time and answers with a message fragment such as "its
 * level 1200 is out of range", or with an empty string when nothing is wrong. A building goes
 * through place, countdowns, level, stored amount and training queue in that order, a unit through
 * type, position and level. The first fault found ends the check, so a record with several faults
 * reports one. The helpers keep no state between calls, and a null record passes as faultless.
 */
#include "Game/QVBaseRecordCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Foundation/QVData.h"
#include "config.pb.h"

namespace Quarvel {

namespace {

// The map's side in building cells when no battle map is loaded yet.
constexpr float kDefaultCellsPerSide = 40;

// %g keeps six significant digits, so 1234567 reads 1.23457e+06: enough for a message, and short
// enough for the buffer whatever the value.
std::string number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A countdown as the building reads it (an unsigned number kept as an int).
std::string countdownFault(QVData* record, const char* key) {
    // An absent countdown is no fault; only one that the record carries is judged.
    if (!record->hasProperty(key)) return "";
    // An unsigned 4294967295 becomes -1 in this cast, so the lower bound below catches what is too
    // big for an int.
    const int seconds = static_cast<int>(record->getUInteger(key));
    if (seconds >= 0 && seconds <= QVBaseRecordCheck::MAX_COUNTDOWN_SECONDS) return "";
    return std::string("its countdown \"") + key + "\" of " + std::to_string(seconds) + " s is out of range";
}

std::string levelFault(QVData* record) {
    const int level = record->getInteger("l");
    if (level >= 0 && level <= QVBaseRecordCheck::MAX_LEVEL) return "";
    return "its level " + std::to_string(level) + " is out of range";
}

// The footprint's side in cells, as the building reads it from its unit data.
int footprintOf(QVData* record) {
    std::string type;
    // No type, an unknown type or a unit without a radius gives a side of 0, and placeFault then
    // tests the bare cell.
    if (QVData* t = record->getItem("t")) t->getString(type);
    const RTSConfig::RTSCfgUnit* unit = type.empty() ? nullptr : RTSConfiguration::shared()->getUnit(type);
    return unit && unit->has_radius() ? unit->radius() : 0;
}

std::string placeFault(QVData* record) {
    // Read as the entity manager reads them: floats of the grid cell.
    const float x = record->getFloat("x");
    const float y = record->getFloat("y");
    const int side = footprintOf(record);
    float width = kDefaultCellsPerSide;
    float height = kDefaultCellsPerSide;
    if (RTSMap* map = RTSGame::shared()->getCurrentMap()) {
        width = map->getBuildingCellSize().width;
        height = map->getBuildingCellSize().height;
    }
    // Written so that a value that is no number fails too.
    if (side >= 0 && x >= 0 && y >= 0 && x + static_cast<float>(side) <= width &&
        y + static_cast<float>(side) <= height) {
        // On a 40-cell side, a building of side 3 at x = 37 ends at 40 and passes; at x = 38 it
        // would reach 41 and is refused.
        return "";
    }
    return "its cell (" + number(x) + ", " + number(y) + ") with a side of " + std::to_string(side) +
           " is out of the map";
}

std::string queueFault(QVData* record) {
    QVData* queue = record->getItem("mq");
    if (!queue || !queue->isArray()) return "";
    if (queue->count() > QVBaseRecordCheck::MAX_QUEUE_PAIRS) {
        return "its training queue of " + std::to_string(queue->count()) + " entries is too long";
    }
    // Each count is bounded before it is added, so 100 pairs of 10000 make at most 1000000 here.
    long long total = 0;
    for (int i = 0; i < queue->count(); ++i) {
        QVData* pair = queue->getItem(i);
        // An entry that is not a pair is passed over, not reported as a fault.
        if (!pair || !pair->isArray() || pair->count() < 2) continue;
        const int count = pair->getInteger(1);
        if (count < 0 || count > QVBaseRecordCheck::MAX_QUEUED_UNITS) {
            return "its training queue holds a count of " + std::to_string(count);
        }
        total += count;
    }
    // Two pairs of 6000 pass one by one, yet their 12000 together are refused.
    if (total > QVBaseRecordCheck::MAX_QUEUED_UNITS) {
        return "its training queue holds " + std::to_string(total) + " units";
    }
    return "";
}

} // namespace

std::string QVBaseRecordCheck::buildingFault(QVData* record, bool fixedPlace) {
    if (!record) return "";
    if (!fixedPlace) {
        const std::string fault = placeFault(record);
        if (!fault.empty()) return fault;
    }
    for (const char* key : {"cB", "cU", "rCP"}) {
        const std::string fault = countdownFault(record, key);
        if (!fault.empty()) return fault;
    }
    std::string fault = levelFault(record);
    if (!fault.empty()) return fault;
    if (record->hasProperty("st")) {
        const double stored = record->getDouble("st");
        // The negated test refuses NaN as well; 2147483647 is the last amount let through.
        if (!(stored >= 0 && stored <= INT32_MAX)) return "its stored amount " + number(stored) + " is out of range";
    }
    return queueFault(record);
}

std::string QVBaseRecordCheck::unitFault(QVData* record) {
    if (!record) return "";
    // Buildings come from "buildingdata" alone: a unit record of a building's type would be
    // a building nobody owns.
    std::string type;
    if (QVData* t = record->getItem("t")) t->getString(type);
    if (!type.empty() && RTSUnitAttributesUtil::isStructure(type)) return "its type is a building's, not a unit's";
    for (const char* key : {"x", "y"}) {
        if (!record->hasProperty(key)) continue;
        const double value = record->getDouble(key);
        // Both signs are covered: -10000 still passes, -10001 does not, and NaN fails.
        if (!(std::fabs(value) <= MAX_GROUND_DISTANCE)) {
            return std::string("its position \"") + key + "\" of " + number(value) + " is off the map";
        }
    }
    return levelFault(record);
}

} // namespace Quarvel
