#pragma once

#include <map>
#include <string>

#include "Engine/IQVTalkingDataModel.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

// Turns gameplay moments (tutorial steps, buildings, research, production, hero feeding,
// attacks, rewards, notices, renames, alliance levels) into custom events of the game
// analytics service, with text parameters; tutorial steps also become statistics events.
// It also keeps what a report needs later: the card state of each hero chosen for feeding
// and the first skill each hero type fired in the current battle.
class QVTalkingDataModel : public platform::Ref, public IQVTalkingDataModel {
public:
    static QVTalkingDataModel* shared();   // created on first use
    static void purge();
    void clear();   // forgets the card states and the skill records

    // Levels in buckets of five from 1: "1~5", "6~10", ...; a level of 0 or less counts as 1.
    static std::string getLevelRange(int level);

    void newbieRecord(const std::string& stepName, int step) override;
    void buildingRecord(int buildingId, int buildingType, int recordType) override;
    void academyRecord(int unitType, int recordType) override;
    void produceUnitRecord(int unitType, int level, int count, int recordType) override;
    // Reports the kept card states and forgets them.
    void eatCardRecord(int heroId, int heroType);
    void pvpScoutRecord(int defenderLevel);
    void pveAttackRecord(int attackerLevel, int pveId, bool won) override;
    // Also reports the first skill value of each hero type, then forgets the skill records.
    void pvpAttackRecord(int attackerLevel, int defenderLevel, int destroyPercent) override;
    void claimRewardRecord(int giftId, int claimType);
    void noticeClickRecord();
    void changeNameRecord();
    // An alliance reaching its last level.
    void unionMissionRecord(int unionLevel);

    // A hero card chosen for feeding: 2 when both flags are set, 1 when only the second
    // is, else 0. The change form overwrites; the other keeps a state already there.
    void recordEarCardChangeState(int heroId, bool isExpCard, bool selected);
    void recordEarCardState(int heroId, bool isExpCard, bool selected);
    int getCardState(int heroId) const;   // -1 when none is kept

    // A skill fired by a hero in battle: the first value per hero type is kept, every one
    // counted.
    void recordHeroSkill(int heroType, const std::string& skillName, int value) override;
    void clearHeroSkillInfo();
    int getHeroSkillCount(int heroType) const;

private:
    struct SkillRecord {
        int value = 0;
        std::string name;
        int count = 0;
    };

    QVTalkingDataModel() = default;
    QVTalkingDataModel(const QVTalkingDataModel&) = delete;
    QVTalkingDataModel& operator=(const QVTalkingDataModel&) = delete;

    static void onEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static std::string playerLevelRange();
    static int cardStateOf(bool isExpCard, bool selected);

    std::map<int, int> cardStates_;          // hero id -> 0, 1 or 2
    std::map<int, SkillRecord> heroSkills_;  // hero type -> its first skill
};

} // namespace Quarvel
