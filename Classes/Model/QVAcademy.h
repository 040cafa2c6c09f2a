#pragma once

#include <map>
#include <vector>

#include "Foundation/IQVAcademy.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;
class QVItem;

// Research: raises the level of a unit type, one type at a time, in the technology
// centre. The level decides the unit's strength in battle and its production cost. The
// academy keeps the player's research table, saved with the base under "academy", and a
// second table that applies in the battle being played.
class QVAcademy : public platform::Ref, public IQVAcademy {
public:
    // One research entry.
    struct ACADEMY_ITEM_DATA {
        int level = 0;   // "l"
        int time = 0;    // "t": seconds left of a running research, 0 when none
    };
    typedef std::map<int, ACADEMY_ITEM_DATA> Table;   // by unit type

    static QVAcademy* shared();   // created on first use
    static void purge();
    // Empties the player table and forgets a pending start stamp (a restart, or the world
    // emptied for the next base); the battle table stays for the battle it was made for.
    void clear() override;

    // Fills the player table from an "academy" record; the table is not emptied first.
    void setup(QVData* record) override;
    // Writes "academy" into a base record (left out when no entry is written).
    void exportData(QVData* record) const override;
    // (unit type, level, seconds left) of every entry of level 1 or more, for a recording.
    void exportData(std::vector<int>& list, bool battle) const override;
    // The research start stamp "bu" of the save delta.
    void diff(QVData* record) override;
    void clearSaveStatus() override;
    // At the start of an attack: the player table moves into the battle table; a record
    // with "academy" (an attack's or a replay's) gives the battle table its research alone.
    void prepareAttackData(QVData* record) override;

    // The level in the battle table (battle true) or the player table; 0 without entry.
    int getLevel(int type, bool battle) const override;
    void setLevel(int type, int level, bool battle);

    // "error" (0 allowed) and "errorMsg" of a research command; "resource" when only
    // resources are missing.
    void upgradeCheck(QVItem* item, QVData* result, bool checkBusy);
    // Starts the research of the type's next level; false while one runs, at the maximum
    // level or when the player cannot pay.
    bool upgrade(QVItem* item);
    // Stops the running research of the type and refunds half its cost.
    bool cancel(QVItem* item);
    // Ends the research of the type (the clock ran out, or it was bought finished).
    void upgraded(QVItem* item);
    // The configuration item of the type being researched, or null.
    QVItem* getUpgradingUnit() const;
    bool isResearching() const override { return getUpgradingUnit() != nullptr; }
    int getTime(int type) const;
    // The full duration of the type's next research; 0 for a type without entry.
    int getTotalTime(int type) const;

    // Once a second in build mode: the running research counts down while the technology
    // centre can function.
    void tick(float dt) override;
    unsigned getTickCount() const { return tickCount_; }
    // Sets the technology centre's researching flag (the group is not used).
    void setState(int group, bool on) override;
    // Gives the mines on the map their research level.
    void syncBuildingLevel();

    const Table& getTable(bool battle) const { return battle ? battleTable_ : playerTable_; }
    int getStartStamp() const { return startStamp_; }

private:
    QVAcademy() = default;
    QVAcademy(const QVAcademy&) = delete;
    QVAcademy& operator=(const QVAcademy&) = delete;

    unsigned tickCount_ = 0;
    Table playerTable_;
    Table battleTable_;
    int startStamp_ = 0;     // server seconds of the last research start
    bool saveDirty_ = false;
};

} // namespace Quarvel
