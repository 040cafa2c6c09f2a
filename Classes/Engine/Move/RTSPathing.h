#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSUnit;
class RTSBattleHash;

// One path request: from a start cell to an end cell, for a unit ordered to an exact
// point. Requests grouped under it take its path, each ending at its own point.
class RTSPathingObj {
public:
    RTSPathingObj(const platform::Vec2& start, const platform::Vec2& end, const platform::Vec2& target,
                  IRTSUnit* unit)
        : start(start), end(end), target(target), unit(unit) {}
    ~RTSPathingObj();

    // Appends the exact point the unit was ordered to.
    void amendTarget(std::vector<platform::Vec2>& path) const { path.push_back(target); }
    void hashState(RTSBattleHash& hash) const;

    platform::Vec2 start;
    platform::Vec2 end;
    platform::Vec2 target;
    IRTSUnit* unit;                           // not owned; may be null
    std::vector<RTSPathingObj*> followers;    // owned

private:
    RTSPathingObj(const RTSPathingObj&) = delete;
    RTSPathingObj& operator=(const RTSPathingObj&) = delete;
};

// The battle's path finding on an 80 x 80 grid of 20-unit cells whose cells hold the id
// of the building standing on them. A ground unit whose straight line is blocked asks
// for a path; requests with nearly the same start and end share one search, and each
// frame solves the waiting searches until its share of the frame is used.
class RTSPathing {
public:
    static constexpr int GRID = 80;
    static constexpr int CELL = 20;
    // The grid, row by row: 0 free, else the unit id of the building on the cell.
    static int MAP[GRID * GRID];

    static RTSPathing* shared();   // created on first use
    // Drops every request and the grid.
    static void purge();
    // Drops every request; each unit that waited for a path stops and waits no more.
    void clear();

    // Groups the waiting requests and solves the grouped searches within the budget.
    void tick();
    // Rebuilds the grid from the base's buildings. Requests still waiting for their path
    // are kept and searched on the new grid.
    void resetCosts();
    // Queues a request and answers true, or false when the straight line is clear.
    bool getPath(const platform::Vec2& from, const platform::Vec2& to, IRTSUnit* unit);
    // Drops the unit's requests that are still waiting to be grouped.
    void clearPath(IRTSUnit* unit);
    // A unit that goes away is taken out of every request (its requests stay, unanswered).
    static void forgetUnit(IRTSUnit* unit);
    // Moves a cell on the unit's footprint to the nearest free cell on the cross through it.
    void adjustEndPoint(IRTSUnit* unit, platform::Vec2& cell) const;

    // A* from cell to cell; appends the cells of the found path, start first.
    static void find(std::vector<platform::Vec2>& path, const platform::Vec2& start, const platform::Vec2& end,
                     int type);
    // Removes the cells that the cell before them sees past, and the end cell.
    static void makePathStraight(std::vector<platform::Vec2>& path);
    static bool isInsight(const platform::Vec2& a, const platform::Vec2& b);
    static bool isGridInsight(const platform::Vec2& a, const platform::Vec2& b);
    // The search cost of a cell: 9 (closed) outside the grid or under an existing
    // building, else 0.
    static int getMapData(int x, int y, int type);
    static uint32_t getUnit(const platform::Vec2& cell);
    static bool isInPathableArea(const platform::Vec2& cell);
    // Whether the search looks building ids up in an index built once per search rather
    // than in the unit list for every neighbour (the same answers either way).
    static void setMapIndexEnabled(bool enabled) { s_mapIndex = enabled; }

    const std::vector<std::vector<RTSPathingObj*>>& getGroups() const { return groups_; }
    const std::vector<RTSPathingObj*>& getQueue() const { return queue_; }
    unsigned getTickCount() const { return tickCount_; }

    // Feeds the waiting requests into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSPathing() = default;
    ~RTSPathing();
    RTSPathing(const RTSPathing&) = delete;
    RTSPathing& operator=(const RTSPathing&) = delete;

    // Gives the unit of a dropped request its answer: no path, stand still.
    static void tellNoPath(IRTSUnit* unit);
    void addRequest(RTSPathingObj* request);
    void solve(RTSPathingObj* leader);

    std::vector<std::vector<RTSPathingObj*>> groups_;   // owned requests
    std::vector<RTSPathingObj*> queue_;                 // owned leaders
    unsigned tickCount_ = 0;
    static bool s_mapIndex;
};

} // namespace Quarvel
