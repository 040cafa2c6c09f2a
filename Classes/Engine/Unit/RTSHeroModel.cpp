/*
 * Loads a hero's own values on top of the unit's and derives the skill level from total skill
 * experience. The level rules come from two function pointers installed from outside, so this code
 * needs no table of its own. Names and descriptions are looked up by id in the game texts when
 * asked for.
 */
#include "Engine/Unit/RTSHeroModel.h"

#include <algorithm>

#include "Engine/RTSBattleHash.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"

namespace Quarvel {

namespace {

std::string gameText(const std::string& key) {
    return QVLanguage::shared()->getGame(key);
}

struct SkillTable {
    RTSHeroModel::SkillLevelOf levelOf = nullptr;
    RTSHeroModel::SkillExpOf expOf = nullptr;
};

SkillTable& skillTable() {
    // One table for the whole program, created at first use and so ready whenever
    // installSkillTable is called.
    static SkillTable table;
    return table;
}

int skillLevelOf(int quality, int experience) {
    return skillTable().levelOf ? skillTable().levelOf(quality, experience) : 0;
}

int skillExpOf(int quality, int level) {
    return skillTable().expOf ? skillTable().expOf(quality, level) : 0;
}

} // namespace

void RTSHeroModel::installSkillTable(SkillLevelOf levelOf, SkillExpOf expOf) {
    skillTable().levelOf = levelOf;
    skillTable().expOf = expOf;
}

void RTSHeroModel::initObject(QVData* record) {
    RTSUnitModel::initObject(record);
    if (!record) return;
    if (record->hasProperty("rc")) reviveCD = static_cast<float>(record->getInteger("rc"));
    // Must precede setSkillExp, which looks the level up by quality. A later setQuality does not
    // recompute the level.
    quality = item ? item->quality : 0;
    setSkillExp(record->getInteger("sexp"));
    exp = static_cast<float>(record->getInteger("exp"));
    // Stars stay within 1 to 5, so a stored 0 becomes 1 and a 9 becomes 5.
    setStarLv(static_cast<float>(std::clamp(record->getInteger("q"), 1, 5)));
    talentId = record->getInteger("tt");
    talentLevel = std::clamp(record->getInteger("tl"), 0, 5);
    // Heroes load with no energy, replacing whatever the base class left there.
    energy = 0;
    maxEnergy = config ? static_cast<float>(getEnergyMax(*config)) : 0.0f;
    if (item) skillId = item->skill;
}

void RTSHeroModel::setSkillExp(int value) {
    skillExp = value;
    skillLevel = skillLevelOf(quality, value);
    setCurSkillExp();
}

void RTSHeroModel::setCurSkillExp() {
    int e = skillExp;
    // Takes off what the levels already passed cost. At level 3 with 250 experience, and 100 and
    // 120 needed for levels 1 and 2, 30 remain. Levels 0 and 1 subtract nothing.
    for (int level = skillLevel; level >= 2; --level) e -= skillExpOf(quality, level - 1);
    curSkillExp = std::max(e, 0);
}

std::string RTSHeroModel::getSkillName() const {
    return gameText("skillName_" + std::to_string(skillId));
}

std::string RTSHeroModel::getSkillDescription() const {
    return gameText("skillDesc_" + std::to_string(skillId));
}

std::string RTSHeroModel::getTalentName() const {
    // Talents share the skills' text keys, so talent 12 reads "skillName_12".
    return gameText("skillName_" + std::to_string(talentId));
}

std::string RTSHeroModel::getTalentDescription() const {
    return gameText("skillDesc_" + std::to_string(talentId));
}

void RTSHeroModel::hashState(RTSBattleHash& hash) const {
    RTSUnitModel::hashState(hash);
    hash.begin("hero");
    hash.add("reviveCD", reviveCD);
    hash.add("restCD", restCD);
    hash.add("quality", quality);
    hash.add("exp", exp);
    // curSkillExp is left out because it follows from the experience, quality and level.
    hash.add("skillExp", skillExp);
    hash.add("starLevel", starLv);
    hash.add("skillLevel", skillLevel);
}

} // namespace Quarvel
