#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSPlayer;
class IRTSUnit;

// How the candidates of a search are ranked; each value is also the starting best value
// of a ranking, above any real distance or life.
enum QV_ENGINE_FIND_TARGET_ORDER : int32_t {
    QV_ENGINE_FIND_TARGET_ORDER_LIFE = 2147483547,       // lowest current life first
    QV_ENGINE_FIND_TARGET_ORDER_DISTANCE = 2147483548,   // nearest to the search point first
};

// One candidate of a ranked search: its index among the candidates and its key.
struct RTSEngineSortData {
    int32_t index = 0;
    int32_t key = 0;
};

using RTSTargetPriorities = std::vector<const RTSConfig::RTSCfgTargetPriority*>;

// The searches over all battle units through which weapons and effects choose whom to
// hit. Every search walks the unit manager's list in its stored order, so that results
// and their tie-breaks are the same on every run of one battle.
class RTSFindTarget {
public:
    static RTSFindTarget* shared();   // created on first use
    static void purge();
    virtual ~RTSFindTarget() = default;

    // The best unit by the priorities in their order, else the best of the main filter.
    // A unit that cannot move only picks targets its weapon reaches.
    IRTSUnit* getTarget(IRTSPlayer* player, IRTSUnit* unit, const platform::Vec2& point, uint32_t staticRequired,
                        uint32_t staticExcluded, uint32_t dynamicRequired, float minDistance, float maxDistance,
                        const RTSTargetPriorities& priorities, int32_t order);
    // Up to count units (0: all), best first; with priorities only those of the first
    // priority that matches any candidate.
    void getTargets(IRTSPlayer* player, IRTSUnit* unit, const platform::Vec2& point, uint32_t staticRequired,
                    uint32_t staticExcluded, uint32_t dynamicRequired, float minDistance, float maxDistance,
                    const RTSTargetPriorities& priorities, int32_t order, std::vector<IRTSUnit*>& out,
                    unsigned count);
    // The units inside a circular sector; angles in radians.
    void getTargets(IRTSPlayer* player, IRTSUnit* unit, const platform::Vec2& center, uint32_t staticRequired,
                    uint32_t staticExcluded, uint32_t dynamicRequired, float radius, float angleFrom, float angleTo,
                    const RTSTargetPriorities& priorities, std::vector<IRTSUnit*>& out);
    // The test of one candidate: range (a structure's reach grows by half its width),
    // group (with a reference unit) and attributes.
    bool filterTarget(IRTSPlayer* player, IRTSUnit* candidate, uint32_t staticRequired, uint32_t staticExcluded,
                      uint32_t dynamicRequired, float distance, int minDistance, int maxDistance,
                      IRTSUnit* reference);

    // The priorities of a weapon or effect record, in its order.
    template <class Record>
    static RTSTargetPriorities prioritiesOf(const Record& record) {
        RTSTargetPriorities out;
        for (const RTSConfig::RTSCfgTargetPriority& priority : record.priorities()) out.push_back(&priority);
        return out;
    }

private:
    RTSFindTarget() = default;
    bool matchesPriority(IRTSPlayer* player, IRTSUnit* candidate, const RTSConfig::RTSCfgTargetPriority* priority);
};

} // namespace Quarvel
