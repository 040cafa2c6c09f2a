/*
 * Answers its reads from one owned object record; while there is none, they give 0 or null. Single
 * writes create the record through ensureData, and setup replaces it whole with a clone.
 */
#include "Game/QVPreloadedData.h"

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
QVPreloadedData* instance = nullptr;

// An unknown kind gives null, which both callers test before they touch the record.
const char* lotteryKey(int type) {
    switch (type) {
    case QVPreloadedData::HERO_LOTTERY_FREE:
        return "hero_free_draw";
    case QVPreloadedData::HERO_LOTTERY_ONE:
        return "hero_one_draw";
    case QVPreloadedData::HERO_LOTTERY_TEN:
        return "hero_ten_draw";
    default:
        return nullptr;
    }
}
}

QVPreloadedData* QVPreloadedData::shared() {
    if (!instance) instance = new QVPreloadedData();
    return instance;
}

void QVPreloadedData::purge() {
    delete instance;
    instance = nullptr;
}

QVPreloadedData::~QVPreloadedData() {
    platform::releaseAndNull(data_);
}

void QVPreloadedData::clear() {
    platform::releaseAndNull(data_);
}

void QVPreloadedData::setup(QVData* record) {
    // Cloned before the old record is released: getData hands out the kept record, so the argument
    // may be that very object or a part of it.
    QVData* copy = record ? record->clone() : nullptr;
    platform::releaseAndNull(data_);
    data_ = copy;
}

QVData* QVPreloadedData::ensureData() {
    if (!data_) data_ = new QVData(QVData::DATA_TYPE_OBJECT);
    return data_;
}

void QVPreloadedData::set(const char* key, QVData* record) {
    if (!key || !*key || !record) return;
    QVData* copy = record->clone();
    ensureData()->set(key, copy);
    // Gives up the clone's creating reference, so that the record is left as its holder.
    copy->release();
}

void QVPreloadedData::setMapCostRefreshNum(int n) {
    ensureData()->set("refresh_num", n);
}

int QVPreloadedData::getMapCostRefreshNum() const {
    return data_ ? data_->getInteger("refresh_num") : 0;
}

void QVPreloadedData::setMapFreeRefreshData(QVData* record) {
    // set ignores a null record and would leave the old counters in place, so null removes the key
    // here.
    if (!record) {
        if (data_) data_->removeItem("refresh_free");
        return;
    }
    set("refresh_free", record);
}

int QVPreloadedData::getMapFreeRefreshNum() const {
    QVData* free = data_ ? data_->getItem("refresh_free") : nullptr;
    return free ? free->getInteger("free_num") : 0;
}

int QVPreloadedData::getMapFreeRefreshLastTime() const {
    QVData* free = data_ ? data_->getItem("refresh_free") : nullptr;
    return free ? free->getInteger("time") : 0;
}

QVData* QVPreloadedData::getAttackList() const {
    return data_ ? data_->getItem("attacklist") : nullptr;
}

QVData* QVPreloadedData::getHeroLottery(int type) const {
    const char* key = lotteryKey(type);
    return data_ && key ? data_->getItem(key) : nullptr;
}

void QVPreloadedData::clearHeroLottery(int type) {
    const char* key = lotteryKey(type);
    if (data_ && key) data_->removeItem(key);
}

} // namespace Quarvel
