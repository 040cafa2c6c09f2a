/*
 * Turns game happenings into named analytics events whose parameters are all strings. The record
 * methods build a parameter map and pass it through onEvent to the analytics SDK. Two maps collect
 * state between events: card selections, which eatCardRecord sums up and empties, and hero skills,
 * which pvpAttackRecord attaches and empties. Both must therefore be filled before the matching
 * record call.
 */
#include "Model/QVTalkingDataModel.h"

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVLoginUser.h"
#include "Game/QVStats.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {

QVTalkingDataModel* instance = nullptr;

std::string decimal(int value) {
    return std::to_string(value);
}

} // namespace

// Created on first use without any locking, so the first call must not race with another thread.
QVTalkingDataModel* QVTalkingDataModel::shared() {
    if (!instance) instance = new QVTalkingDataModel();
    return instance;
}

// Drops this class's reference and forgets the pointer, so a later shared() starts with a new
// instance.
void QVTalkingDataModel::purge() {
    if (!instance) return;
    instance->release();
    instance = nullptr;
}

// Discards selections and skills that no event has reported yet; the instance itself stays.
void QVTalkingDataModel::clear() {
    cardStates_.clear();
    heroSkills_.clear();
}

// Groups levels in fives starting at 1: level 5 gives "1~5" and level 7 gives 6 / 5 * 5 + 1 = 6,
// so "6~10". Levels below 1 fall into the first group.
std::string QVTalkingDataModel::getLevelRange(int level) {
    if (level < 1) level = 1;
    const int first = (level - 1) / 5 * 5 + 1;
    return QVStringUtil::format("%d~%d", first, first + 4);
}

std::string QVTalkingDataModel::playerLevelRange() {
    return getLevelRange(QVLoginUser::shared()->getLevel());
}

void QVTalkingDataModel::onEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    platform::AnalyticsSdk::shared().onEvent(name, parameters);
}

void QVTalkingDataModel::newbieRecord(const std::string& stepName, int step) {
    onEvent("newbie", {{"stepName", stepName}, {"step", decimal(step)}});
    // The statistics get name and number joined in one text, "guide" and 3 becoming "guide3",
    // where the SDK event keeps them apart.
    QVStats::shared()->reportEvent("newbie", "%s%d", stepName.c_str(), step);
}

void QVTalkingDataModel::buildingRecord(int buildingId, int buildingType, int recordType) {
    onEvent("building", {{"buildId", decimal(buildingId)},
                         {"buildType", decimal(buildingType)},
                         {"buildRecordType", decimal(recordType)}});
}

void QVTalkingDataModel::academyRecord(int unitType, int recordType) {
    onEvent("academy", {{"academyType", decimal(unitType)}, {"academyRecordType", decimal(recordType)}});
}

void QVTalkingDataModel::produceUnitRecord(int unitType, int level, int count, int recordType) {
    onEvent("produceUnit", {{"UserLevel", playerLevelRange()},
                            {"produceUnitType", decimal(unitType)},
                            {"produceUnitLevel", decimal(level)},
                            {"produceUnitCount", decimal(count)},
                            {"produceUnitTypeRecordType", decimal(recordType)}});
}

// Counts the remembered selections by state. Cards in states 2, 1 and 0 report one experience card
// and one hero card; the deselected one counts in neither.
void QVTalkingDataModel::eatCardRecord(int heroId, int heroType) {
    int expCards = 0;
    int heroCards = 0;
    for (const auto& card : cardStates_) {
        if (card.second == 2) ++expCards;
        if (card.second == 1) ++heroCards;
    }
    onEvent("eatCard", {{"heroId", decimal(heroId)},
                        {"heroType", decimal(heroType)},
                        {"eatExpCard", decimal(expCards)},
                        {"eatHeroCard", decimal(heroCards)}});
    // Emptied after sending, so the next event counts only selections made from here on.
    cardStates_.clear();
}

void QVTalkingDataModel::pvpScoutRecord(int defenderLevel) {
    onEvent("pvpScout", {{"attackerLevel", playerLevelRange()}, {"defenderLevel", getLevelRange(defenderLevel)}});
}

// The attacker's level comes from the caller here, while the scout event takes the logged-in
// player's.
void QVTalkingDataModel::pveAttackRecord(int attackerLevel, int pveId, bool won) {
    onEvent("pveAttack", {{"attackerLevel", getLevelRange(attackerLevel)},
                          {"pveId", decimal(pveId)},
                          {"isWin", won ? "1" : "0"}});
}

void QVTalkingDataModel::pvpAttackRecord(int attackerLevel, int defenderLevel, int destroyPercent) {
    std::map<std::string, std::string> parameters = {{"attackerLevel", getLevelRange(attackerLevel)},
                                                     {"defenderLevel", getLevelRange(defenderLevel)},
                                                     {"destroyPercent", decimal(destroyPercent)}};
    // Each hero type becomes a key of its own: type 3 with value 12 adds "3" = "12". Use counts
    // and skill names are not sent.
    for (const auto& skill : heroSkills_) parameters[decimal(skill.first)] = decimal(skill.second.value);
    onEvent("pvpAttack", parameters);
    // Must follow the sending, since the loop above reads these records; left in place, they would
    // show up again in the next attack.
    clearHeroSkillInfo();
}

void QVTalkingDataModel::claimRewardRecord(int giftId, int claimType) {
    onEvent("claimReward",
            {{"userLevel", playerLevelRange()}, {"giftId", decimal(giftId)}, {"claimType", decimal(claimType)}});
}

void QVTalkingDataModel::noticeClickRecord() {
    onEvent("noticeClick", {{"time", decimal(QVCommUtil::getTimeByArea())}});
}

void QVTalkingDataModel::changeNameRecord() {
    onEvent("changeName", {{"userLevel", playerLevelRange()}});
}

void QVTalkingDataModel::unionMissionRecord(int unionLevel) {
    // Its own event, so that alliance levels do not count as notice clicks.
    onEvent("unionMission", {{"userLevel", playerLevelRange()}, {"unionLevel", decimal(unionLevel)}});
}

// The state is 2 for a selected experience card, 1 for another selected card and 0 for a
// deselected card of either kind.
int QVTalkingDataModel::cardStateOf(bool isExpCard, bool selected) {
    if (isExpCard && selected) return 2;
    return selected ? 1 : 0;
}

void QVTalkingDataModel::recordEarCardChangeState(int heroId, bool isExpCard, bool selected) {
    // Overwrites what was remembered, so the latest choice for a hero counts.
    cardStates_[heroId] = cardStateOf(isExpCard, selected);
}

void QVTalkingDataModel::recordEarCardState(int heroId, bool isExpCard, bool selected) {
    // emplace leaves an existing entry alone, so this sets a starting state without undoing a
    // choice already recorded.
    cardStates_.emplace(heroId, cardStateOf(isExpCard, selected));
}

int QVTalkingDataModel::getCardState(int heroId) const {
    auto found = cardStates_.find(heroId);
    // -1 means nothing was recorded for the hero, as distinct from 0 for a card recorded as not
    // selected.
    return found == cardStates_.end() ? -1 : found->second;
}

// The first use of a hero type fixes value and name; later uses only raise the count. Values 12
// and then 15 for one type leave value 12 and count 2.
void QVTalkingDataModel::recordHeroSkill(int heroType, const std::string& skillName, int value) {
    auto found = heroSkills_.find(heroType);
    if (found == heroSkills_.end()) {
        heroSkills_[heroType] = SkillRecord{value, skillName, 1};
        return;
    }
    ++found->second.count;
}

void QVTalkingDataModel::clearHeroSkillInfo() {
    heroSkills_.clear();
}

// Looks up without inserting, so asking about an unused hero type adds no entry that the attack
// event would send. After a player attack is reported the counts start again from 0.
int QVTalkingDataModel::getHeroSkillCount(int heroType) const {
    auto found = heroSkills_.find(heroType);
    return found == heroSkills_.end() ? 0 : found->second.count;
}

} // namespace Quarvel
