/*
 * Handles the references held by the union's records and writes a player out as a data object.
 * Each list entry stands for one reference, released before its list is emptied.
 */
#include "Game/QVVoUnion.h"

#include "Foundation/QVData.h"

namespace Quarvel {

// The record exists from construction on; renewContribution() swaps it for a new one.
QVVoPlayer::QVVoPlayer() : contributionRecord(new QVVoContribution()) {}

QVVoPlayer::~QVVoPlayer() { platform::releaseAndNull(contributionRecord); }

void QVVoPlayer::renewContribution() {
    platform::releaseAndNull(contributionRecord);
    contributionRecord = new QVVoContribution();
}

QVData* QVVoPlayer::getData() const {
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("id", baseId);
    record->set("u", userId);
    record->set("n", name);
    record->set("l", level);
    record->set("h", honour);
    record->set("cb", contribution);
    record->set("v", v);
    return record;
}

QVVoUnion::~QVVoUnion() {
    clearMembers();
    clearApplicants();
}

void QVVoUnion::clearMembers() {
    for (QVVoPlayer* player : members) player->release();
    members.clear();
}

void QVVoUnion::clearApplicants() {
    for (QVVoPlayer* player : applicants) player->release();
    applicants.clear();
}

void QVVoUnion::clear() {
    clearMembers();
    clearApplicants();
    contributions.clear();
    // ctr1 and ctr2 also end at 0 below, whereas a newly built union starts them at 100000.
    id = flag = experience = memberCount = maxMembers = honour = needLevel = m = login = 0;
    name.clear();
    leaderName.clear();
    description.clear();
    unionContribution = playerContribution = officerCount = 0;
    r1 = r2 = r5 = ctr1 = ctr2 = 0;
    victories = defeats = 0;
    giftLevel_ = giftExp_ = giftNextExp_ = copyStatus_ = 0;
}

QVVoUnionGift::~QVVoUnionGift() { platform::releaseAndNull(reward_); }

void QVVoUnionGift::setRewardObj(QVData* reward) {
    // Retained before the old reward is released: setting the same object again takes its count
    // from 1 to 2 and back, never to 0.
    if (reward) reward->retain();
    platform::releaseAndNull(reward_);
    reward_ = reward;
}

// Setting an empty list releases every unit still held.
QVVoUnionReinUnit::~QVVoUnionReinUnit() { setReinList({}); }

void QVVoUnionReinUnit::setReinList(const std::vector<QVVoUnit*>& units) {
    // The new units are retained first, so a unit present in both lists survives the swap; null
    // entries are skipped but stay in the list.
    for (QVVoUnit* unit : units) {
        if (unit) unit->retain();
    }
    for (QVVoUnit* unit : units_) {
        if (unit) unit->release();
    }
    units_ = units;
}

} // namespace Quarvel
