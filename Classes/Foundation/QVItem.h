#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {
class Node;
}

namespace Quarvel {

class QVMovieClip;
class RTSSprite;

// One definition of the game's configuration, a building, unit, technology or mine found
// by its id: what it costs and does at each level (from the server's tables) and how it
// is drawn (from the item display file shipped with the game).
class QVItem : public platform::Ref {
public:
    // The cost of one level, with the buildings that must stand before it can be bought.
    struct COST_DATA {
        int r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
        int time = 0;
        std::vector<std::vector<int>> requirements;   // [building type, count, minimum level]
        std::vector<std::vector<int>> items;
    };

    // One frame of an animated display state.
    struct FRAME_DATA {
        int x = 0, y = 0, width = 0, height = 0;
        int oX = 0, oY = 0, oFX = 0, oFY = 0, oW = 0, oH = 0;
    };

    // One display state: an image, optionally animated, with layers drawn on top of it.
    struct STATE_DATA {
        std::string init;   // start mode of the animation: empty or "NULL" still, "R" random pauses
        std::string name;
        std::string src;    // "images/" and the file's field
        std::string type;   // "spriteFrame" only defines an engine sprite frame
        int collideWidth = 0, collideHeight = 0, collideX = 0, collideY = 0;
        int row = 0, column = 0, frameH = 0, frameW = 0, width = 0, height = 0, x = 0, y = 0;
        int offsetX = 0, offsetY = 0, shootY = 0, radiusX = 0, radiusY = 0;
        int oX = 0, oY = 0, oFX = 0, oFY = 0;
        float scale = 1.0f;
        std::vector<FRAME_DATA> frames;
        std::vector<std::string> particles;
        std::vector<STATE_DATA*> subStates;   // owned, drawn in order

        STATE_DATA() = default;
        ~STATE_DATA();
        STATE_DATA(const STATE_DATA&) = delete;
        STATE_DATA& operator=(const STATE_DATA&) = delete;
    };

    // The display data of the item as the display file gives it.
    struct ITEM_DATA {
        std::string category, cls, type, name;
        int id = 0;
        int fps = 0;   // not in the file: the movie clip takes 0 as 12 frames a second
        int row = 0, column = 0, idleRows = 0, moveRows = 0, fireRows = 0, fireKeyRow = 0, layer = 0;
        int loopLength = 0, radiusX = 0, radiusY = 0, shootX = 0, shootY = 0, sizeX = 0, sizeY = 0;
        std::unordered_map<std::string, STATE_DATA*> states;   // owned

        ITEM_DATA() = default;
        ~ITEM_DATA();
        ITEM_DATA(const ITEM_DATA&) = delete;
        ITEM_DATA& operator=(const ITEM_DATA&) = delete;
    };

    QVItem();   // an empty item, for an id the display file does not know
    // An item from one line of the display file: its id, properties and states fields.
    QVItem(int itemId, const std::string& properties, const std::string& states);
    ~QVItem() override;

    // The per-level property of that name at a zero-based level (callers pass the level
    // minus 1): a negative level counts as 0, one past the end gives the last entry; an
    // empty list or an unknown name gives 0.
    int get(const std::string& propertyName, int level) const;
    // out[0..4] the production cost r1 to r5, out[5] the production time; a level of 0
    // stands for the unit's research level.
    void getUnitProduceCost(int out[6], int level) const;
    // out[0..4] the cost of researching the next level r1 to r5, out[5] its time.
    void getUnitUpgradeCost(int out[6]) const;
    // Empties the configuration half before a reload; the display half stays.
    void clear();

    // One per-level list of the configuration half and the record member it is read from.
    struct LevelList {
        const char* name;
        std::vector<int> QVItem::*list;
    };
    // Every per-level list, in the order a record is read.
    static const std::vector<LevelList>& levelLists();

    // --- display ---
    STATE_DATA* getState(const std::string& stateName) const;
    // A new movie clip showing the state, or null (no state, a particle-only state, or an
    // image that cannot be loaded).
    QVMovieClip* getDisplay(const STATE_DATA* state) const;
    // A new display node for the named state: the icon as a sprite, the state alone, or
    // the state with its layers; null when there is nothing to show.
    platform::Node* getDisplay(const std::string& stateName, bool ownOnly) const;
    // A new battle sprite for the named state, or null without such a state: the pictures
    // of the state and its layers in one body (tags 1, 2, ... in order), and the particle
    // effects of those that have no picture.
    RTSSprite* getRTSSprite(const std::string& stateName) const;
    platform::Vec2 getOffset(const STATE_DATA* state) const;
    int getGroundOffset(const STATE_DATA* state) const;
    int getHeadBarOffset(const STATE_DATA* state) const;

    // Adds a display state, keeping the first one of a name; the item takes it over.
    void addState(STATE_DATA* state);

    // --- configuration half ---
    int id = 0;
    std::string category;
    std::string type;
    int group = 0;
    int order = 0;
    bool blocked = false;
    int animSkip = 0, requires = 0, soundPack = 0, storage = 0, skill = 0, quality = 0, redeemNum = 0;
    std::string name;
    std::string description;
    std::vector<COST_DATA*> costs;   // owned, first level first

    std::vector<int> capacity, capacityR1, capacityR2, capacityR3, capacityR4, cycleTime, produce, quantity;
    std::vector<int> upgradeAcademyLevel, upgradeCostR1, upgradeCostR2, upgradeCostR3, upgradeCostR4, upgradeCostR5;
    std::vector<int> upgradeTime, productionCostR1, productionCostR2, productionCostR3, productionCostR4,
        productionCostR5, productionTime, population, eleccost, expLvRequires, XpGain, elecLimit, range;

    // --- display half ---
    ITEM_DATA itemData;
    // The summary that entities and units read: the display data, with the sizes replaced
    // by the battle definition's radius where it has one.
    int moveRows = 0, idleRows = 0, fireRows = 0, fireKeyRow = 0, loopLength = 0, shootX = 0, shootY = 0;
    int sizeX = 0, sizeY = 0, radiusX = 0, radiusY = 0, column = 0, row = 0;
    std::string displayName;

    // Builds the costs of a mine (ids 50 and 51) from its production lists when the server
    // sends none: one level per production time, each needing the base centre at that level.
    void completeMineData();

private:
    QVItem(const QVItem&) = delete;
    QVItem& operator=(const QVItem&) = delete;

    const std::vector<int>* propertyList(const std::string& propertyName) const;
    platform::Node* createIconSprite(const std::string& file) const;
};

} // namespace Quarvel
