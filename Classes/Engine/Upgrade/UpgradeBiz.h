#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quarvel {

class IRTSPlayer;

// Hands the levels of a battle's units (unit level, hero star level, skill level) to
// their player's per-unit upgrade levels while the battle's units are set up.
class UpgradeBiz {
public:
    // Empties the three level maps; called before a base's entities are set up.
    static void clear();

    static void setUnitLevel(IRTSPlayer* player, const std::string& unitType, int32_t level, uint32_t unitId);
    static void setUnitStarLevel(IRTSPlayer* player, const std::string& unitType, int32_t starLevel,
                                 uint32_t unitId);
    // Records a skill level and sets the levels of the upgrades of the skill's effects.
    static void setSkillLevel(IRTSPlayer* player, const std::string& skillId, int32_t level, uint32_t unitId);
    static void updateSkills(IRTSPlayer* player, const std::string& skillId, uint32_t unitId);

    // The effect ids of a skill (a weapon or a passive ability), fire-weapon effects
    // followed into the skills they fire.
    static void getSkillEffects(const std::string& skillId, std::set<std::string>& visited,
                                std::vector<std::string>& effects);

    static int32_t getUnitLevel(uint32_t unitId) { return find(unitLevels_, unitId); }
    static int32_t getUnitStarLevel(uint32_t unitId) { return find(unitStarLevels_, unitId); }
    static int32_t getSkillLevel(uint32_t unitId) { return find(skillLevels_, unitId); }

private:
    static void addEffect(const std::string& effectId, std::set<std::string>& visited,
                          std::vector<std::string>& effects);
    static void setLevelsByType(IRTSPlayer* player, const std::string& unitType, int32_t level, uint32_t unitId,
                                int levelType);
    static int32_t find(const std::map<uint32_t, int32_t>& levels, uint32_t unitId) {
        auto it = levels.find(unitId);
        return it == levels.end() ? 0 : it->second;
    }

    static std::map<uint32_t, int32_t> unitLevels_;
    static std::map<uint32_t, int32_t> unitStarLevels_;
    static std::map<uint32_t, int32_t> skillLevels_;
};

} // namespace Quarvel
