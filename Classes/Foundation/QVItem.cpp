/*
 * Answers questions about an item's per-level numbers and looks after the cost records and display
 * states it owns. Level lookups clamp instead of failing, so a list shorter than the level asked
 * for keeps answering with its last entry. The methods count levels differently: get() takes a
 * zero-based index, getUnitProduceCost() a level starting at 1, and getUnitUpgradeCost() uses the
 * current research level as the index of the next one. clear() has to run before the lists are
 * filled again, and completeMineData() after it, because that method builds costs from the lists
 * and only while there are none.
 */
#include "Foundation/QVItem.h"

#include <algorithm>

#include "Foundation/IQVAcademy.h"

namespace Quarvel {

namespace {

// The base centre, whose level gates the levels of the mines.
constexpr int kBaseCenterType = 14;
// The two trap mines, whose costs are their production costs.
constexpr int kTrapMineId = 50;
constexpr int kHighExpMineId = 51;

// The list entry at index, the last entry past the end, 0 for an empty list.
int entryOrLast(const std::vector<int>& list, int index) {
    // Comes first because back() on an empty vector is undefined. With three entries, index 1
    // gives the second, and index 3 or more gives the third.
    if (list.empty()) return 0;
    if (index < 0) index = 0;
    if (index >= static_cast<int>(list.size())) return list.back();
    return list[index];
}

} // namespace

// Each sub-state deletes its own sub-states in turn, so deleting the top state frees the whole
// tree.
QVItem::STATE_DATA::~STATE_DATA() {
    for (STATE_DATA* sub : subStates) delete sub;
}

QVItem::ITEM_DATA::~ITEM_DATA() {
    for (auto& entry : states) delete entry.second;
}

QVItem::QVItem() = default;

// Only the costs need a loop here; the display states go with itemData, whose destructor deletes
// them.
QVItem::~QVItem() {
    for (COST_DATA* cost : costs) delete cost;
}

const std::vector<int>* QVItem::propertyList(const std::string& propertyName) const {
    // The per-level lists that get() answers, compared in this order.
    const std::pair<const char*, const std::vector<int>*> lists[] = {
        {"capacity", &capacity},
        {"capacityR1", &capacityR1},
        {"capacityR2", &capacityR2},
        {"capacityR3", &capacityR3},
        {"capacityR4", &capacityR4},
        {"range", &range},
        {"produce", &produce},
        {"cycleTime", &cycleTime},
        {"upgradeTime", &upgradeTime},
        {"quantity", &quantity},
        {"productionCostR1", &productionCostR1},
        {"productionCostR2", &productionCostR2},
        {"productionCostR3", &productionCostR3},
        {"productionCostR4", &productionCostR4},
        {"productionCostR5", &productionCostR5},
        {"productionTime", &productionTime},
        {"XpGain", &XpGain},
        {"population", &population},
        {"expLvRequires", &expLvRequires},
        {"eleccost", &eleccost},
        {"elecLimit", &elecLimit},
    };
    // The upgrade costs and upgradeAcademyLevel are not in the table, so get() answers 0 for those
    // names.
    for (const auto& entry : lists) {
        if (propertyName == entry.first) return entry.second;
    }
    return nullptr;
}

int QVItem::get(const std::string& propertyName, int level) const {
    const std::vector<int>* list = propertyList(propertyName);
    return list ? entryOrLast(*list, level) : 0;
}

void QVItem::getUnitProduceCost(int out[6], int level) const {
    // Level 0 asks the academy for the current level; a unit not yet researched is priced as level
    // 1.
    if (level == 0) {
        level = IQVAcademy::shared()->getLevel(id, false);
        if (level == 0) level = 1;
    }
    const std::vector<int>* lists[6] = {&productionCostR1, &productionCostR2, &productionCostR3,
                                        &productionCostR4, &productionCostR5, &productionTime};
    // Each list is clamped by its own length: level 3 of a five-entry list reads index 2, while
    // level 7 reads index 4, the last.
    for (int i = 0; i < 6; ++i) {
        const std::vector<int>& list = *lists[i];
        if (list.empty()) {
            out[i] = 0;
            continue;
        }
        // A level below 1 (never asked for by the game) reads the first entry.
        const int index = std::max(0, std::min(level, static_cast<int>(list.size())) - 1);
        out[i] = list[index];
    }
}

// Entry 0 is the price of reaching level 1, so the current level is already the index of the next
// one: at level 2 this reads index 2, the step to level 3. Beyond the last entry the final price
// repeats, so the result does not tell that the top level is reached.
void QVItem::getUnitUpgradeCost(int out[6]) const {
    const int level = IQVAcademy::shared()->getLevel(id, false);
    const std::vector<int>* lists[6] = {&upgradeCostR1, &upgradeCostR2, &upgradeCostR3,
                                        &upgradeCostR4, &upgradeCostR5, &upgradeTime};
    for (int i = 0; i < 6; ++i) out[i] = entryOrLast(*lists[i], level);
}

// Holds pointers to members rather than to one item's vectors, so a single table built on first
// use serves every item. A new per-level list must be entered here for clear() to empty it, and in
// propertyList() for get() to answer it.
const std::vector<QVItem::LevelList>& QVItem::levelLists() {
    static const std::vector<LevelList> lists = {
        {"capacity", &QVItem::capacity},
        {"capacityR1", &QVItem::capacityR1},
        {"capacityR2", &QVItem::capacityR2},
        {"capacityR3", &QVItem::capacityR3},
        {"capacityR4", &QVItem::capacityR4},
        {"cycleTime", &QVItem::cycleTime},
        {"produce", &QVItem::produce},
        {"quantity", &QVItem::quantity},
        {"upgradeAcademyLevel", &QVItem::upgradeAcademyLevel},
        {"upgradeCostR1", &QVItem::upgradeCostR1},
        {"upgradeCostR2", &QVItem::upgradeCostR2},
        {"upgradeCostR3", &QVItem::upgradeCostR3},
        {"upgradeCostR4", &QVItem::upgradeCostR4},
        {"upgradeCostR5", &QVItem::upgradeCostR5},
        {"upgradeTime", &QVItem::upgradeTime},
        {"productionCostR1", &QVItem::productionCostR1},
        {"productionCostR2", &QVItem::productionCostR2},
        {"productionCostR3", &QVItem::productionCostR3},
        {"productionCostR4", &QVItem::productionCostR4},
        {"productionCostR5", &QVItem::productionCostR5},
        {"productionTime", &QVItem::productionTime},
        {"population", &QVItem::population},
        {"eleccost", &QVItem::eleccost},
        {"expLvRequires", &QVItem::expLvRequires},
        {"XpGain", &QVItem::XpGain},
        {"elecLimit", &QVItem::elecLimit},
        {"range", &QVItem::range},
    };
    return lists;
}

void QVItem::clear() {
    // The records are deleted before the vector drops the pointers to them. Fields that are not
    // lists, such as group and order, keep their values.
    for (COST_DATA* cost : costs) delete cost;
    costs.clear();
    for (const LevelList& entry : levelLists()) (this->*entry.list).clear();
}

void QVItem::completeMineData() {
    if (id != kTrapMineId && id != kHighExpMineId) return;
    category = "building";
    // Existing costs win, but the category above is set either way.
    if (!costs.empty()) return;
    // The number of production times decides the number of levels. With times 60 and 120 there are
    // two costs, the second needing one building of type 14 at level 2; a shorter cost list
    // repeats its last entry.
    for (size_t i = 0; i < productionTime.size(); ++i) {
        const int index = static_cast<int>(i);
        COST_DATA* cost = new COST_DATA();
        cost->r1 = entryOrLast(productionCostR1, index);
        cost->r2 = entryOrLast(productionCostR2, index);
        cost->r3 = entryOrLast(productionCostR3, index);
        cost->r4 = entryOrLast(productionCostR4, index);
        cost->r5 = entryOrLast(productionCostR5, index);
        cost->time = productionTime[i];
        cost->requirements.push_back({kBaseCenterType, 1, index + 1});
        costs.push_back(cost);
    }
}

void QVItem::addState(STATE_DATA* state) {
    if (!state) return;
    // The item owns the pointer from here on, and a duplicate is deleted at once, so a caller must
    // not use the state after the call.
    auto inserted = itemData.states.emplace(state->name, state);
    if (!inserted.second) delete state;   // the first state of a name stays
}

QVItem::STATE_DATA* QVItem::getState(const std::string& stateName) const {
    // Level-numbered state names share the item's one state of each kind.
    static const std::pair<const char*, const char*> aliases[] = {
        {"level_state_", "static"}, {"level_base_", "base"},       {"level_top_", "top"},
        {"level_icon_", "icon"},    {"level_damaged_", "damaged"}, {"level_destroyed_", "destroyed"},
    };
    std::string key = stateName;
    for (const auto& alias : aliases) {
        // The match may lie anywhere in the name and the number is dropped: "level_icon_3" looks
        // up "icon". A name without an alias is looked up as it stands.
        if (stateName.find(alias.first) != std::string::npos) {
            key = alias.second;
            break;
        }
    }
    auto it = itemData.states.find(key);
    return it == itemData.states.end() ? nullptr : it->second;
}

} // namespace Quarvel
