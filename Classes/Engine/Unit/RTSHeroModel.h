#pragma once

#include <string>

#include "Engine/Unit/RTSUnitModel.h"

namespace Quarvel {

// The model of a hero: its rest and revive countdowns, quality, experience, star level,
// skill and talent.
class RTSHeroModel : public RTSUnitModel {
public:
    // The heroes' table of skill levels, which the heroes' model keeps: the skill level
    // that an experience reaches for a quality, and the experience that a level needs.
    using SkillLevelOf = int (*)(int quality, int experience);
    using SkillExpOf = int (*)(int quality, int level);
    // Installed when the game starts; null (the tests of the engine without the model)
    // leaves every skill level at 0, needing no experience.
    static void installSkillTable(SkillLevelOf levelOf, SkillExpOf expOf);

    // Reads the unit keys and the hero's "rc", "sexp", "exp", "q", "tt" and "tl".
    void initObject(QVData* record) override;
    virtual int getRestCD() const { return restCD; }
    virtual void setRestCD(int seconds) { restCD = seconds; }

    float getReviveCD() const { return reviveCD; }
    void setReviveCD(float seconds) { reviveCD = seconds; }
    int getQuality() const { return quality; }
    void setQuality(int value) { quality = value; }
    float getExp() const { return exp; }
    void setExp(float value) { exp = value; }
    int getSkillExp() const { return skillExp; }
    // The skill experience, and with it the skill level and the experience into it.
    void setSkillExp(int value);
    int getCurSkillExp() const { return curSkillExp; }
    float getStarLv() const { return starLv; }
    void setStarLv(float value) { starLv = value; }
    int getSkillId() const { return skillId; }
    int getSkillLevel() const { return skillLevel; }
    int getTalentId() const { return talentId; }
    int getTalentLevel() const { return talentLevel; }
    std::string getSkillName() const;
    std::string getSkillDescription() const;
    std::string getTalentName() const;
    std::string getTalentDescription() const;
    float getHeroStarProp(int /*a*/, int /*b*/) const { return 0; }

    void hashState(RTSBattleHash& hash) const override;

private:
    void setCurSkillExp();

    int restCD = 0;
    float reviveCD = 0;
    int quality = 0;
    float exp = 0;
    int skillExp = 0;
    int curSkillExp = 0;
    float starLv = 1;
    int skillId = 0;
    int skillLevel = 0;
    int talentId = 0;
    int talentLevel = 0;
};

} // namespace Quarvel
