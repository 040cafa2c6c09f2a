/*
 * Logs resource movements in order and hands them to base saves as text. The add methods turn
 * their amounts and a small JSON detail into an entry, with costs negated, and upgrades and
 * training are also reported to IQVTalkingDataModel. getResourceValidationData fixes how many of
 * the oldest entries belong to the save in flight, and clearSaveStatus removes exactly those once
 * it is acknowledged. Entries added between the two calls wait at the end of the list for the next
 * save.
 */
#include "Game/QVResourceValidation.h"

#include <initializer_list>
#include <utility>

#include "Foundation/QVData.h"
#include "Foundation/QVStringUtil.h"
#include "Foundation/IQVAcademy.h"
#include "Engine/IQVTalkingDataModel.h"

namespace Quarvel {

namespace {
QVResourceValidation* instance = nullptr;

// The compact JSON of an object of integer members.
std::string detailOf(std::initializer_list<std::pair<const char*, int>> members) {
    QVData* detail = new QVData(QVData::DATA_TYPE_OBJECT);
    for (const auto& member : members) detail->set(member.first, member.second);
    // The text is taken before the release, which gives up the one reference held here.
    const std::string text = detail->toString();
    detail->release();
    return text;
}

RESOURCE_VALIDATION_ENTITY entity(int kind, int r1, int r2, int r3, const std::string& detail) {
    RESOURCE_VALIDATION_ENTITY made;
    made.kind = kind;
    made.r1 = r1;
    made.r2 = r2;
    made.r3 = r3;
    made.detail = detail;
    return made;
}

int academyLevel(int type) {
    return IQVAcademy::shared()->getLevel(type, false);
}

// Training logged without a level is at the unit type's research level, at least 1.
int trainingLevel(int type, int level) {
    // A level of 0 means none was given: with research at 3 it becomes 3, with no research it
    // becomes 1, while a given 5 stays 5.
    if (level != 0) return level;
    const int researched = academyLevel(type);
    return researched != 0 ? researched : 1;
}
}

QVResourceValidation* QVResourceValidation::shared() {
    if (!instance) instance = new QVResourceValidation();
    return instance;
}

void QVResourceValidation::purge() {
    delete instance;
    instance = nullptr;
}

void QVResourceValidation::clear() {
    entities_.clear();
    // Both must be reset together: a count left above the emptied list would make
    // getResourceValidationData read past its end.
    frozen_ = 0;
}

void QVResourceValidation::addEntity(const RESOURCE_VALIDATION_ENTITY& entity) {
    entities_.push_back(entity);
}

void QVResourceValidation::addCancelBuildingUpgradeRequest(int id, int type, int level, int r1, int r2, int r3) {
    addEntity(entity(KIND_CANCEL_BUILDING_UPGRADE, r1, r2, r3, detailOf({{"id", id}, {"type", type}, {"level", level}})));
    IQVTalkingDataModel::shared()->buildingRecord(id, type, IQVTalkingDataModel::RECORD_TYPE_CANCEL);
}

void QVResourceValidation::addCancelAcademyUpgradeRequest(int type, int r1, int r2, int r3) {
    // The level is looked up at the time of the call, so calling before or after a research level
    // changes decides which one is logged.
    addEntity(entity(KIND_CANCEL_ACADEMY_UPGRADE, r1, r2, r3, detailOf({{"type", type}, {"level", academyLevel(type)}})));
    IQVTalkingDataModel::shared()->academyRecord(type, IQVTalkingDataModel::RECORD_TYPE_CANCEL);
}

void QVResourceValidation::addCancelUnitsProduceRequest(int type, int level, int count, int r1, int r2, int r3) {
    // The parameter is overwritten so that the log entry and the record below carry the same
    // level.
    level = trainingLevel(type, level);
    addEntity(entity(KIND_CANCEL_UNITS_PRODUCE, r1, r2, r3,
                     detailOf({{"type", type}, {"level", level}, {"count", count}})));
    IQVTalkingDataModel::shared()->produceUnitRecord(type, level, count, IQVTalkingDataModel::RECORD_TYPE_CANCEL);
}

void QVResourceValidation::addCollectResourceRequest(int id, int max, int r1, int r2, int r3) {
    addEntity(entity(KIND_COLLECT_RESOURCE, r1, r2, r3, detailOf({{"id", id}, {"max", max}})));
}

void QVResourceValidation::addBuildingUpgradeRequest(int id, int type, int level, int r1, int r2, int r3) {
    // The caller passes positive costs: 500, 0 and 20 are logged as -500, 0 and -20.
    addEntity(entity(KIND_BUILDING_UPGRADE, -r1, -r2, -r3, detailOf({{"id", id}, {"type", type}, {"level", level}})));
    IQVTalkingDataModel::shared()->buildingRecord(id, type, IQVTalkingDataModel::RECORD_TYPE_START);
}

void QVResourceValidation::addAcademyUpgradeRequest(int type, int r1, int r2, int r3) {
    addEntity(entity(KIND_ACADEMY_UPGRADE, -r1, -r2, -r3, detailOf({{"type", type}, {"level", academyLevel(type)}})));
    IQVTalkingDataModel::shared()->academyRecord(type, IQVTalkingDataModel::RECORD_TYPE_START);
}

void QVResourceValidation::addUnitsProduceRequest(int type, int level, int count, int r1, int r2, int r3) {
    level = trainingLevel(type, level);
    addEntity(entity(KIND_UNITS_PRODUCE, -r1, -r2, -r3, detailOf({{"type", type}, {"level", level}, {"count", count}})));
    IQVTalkingDataModel::shared()->produceUnitRecord(type, level, count, IQVTalkingDataModel::RECORD_TYPE_START);
}

void QVResourceValidation::addLootResourceRequest(int, int, int, int, int) {
}

// Each entry is written as a JSON string by the record writer, which escapes every quote,
// backslash and control byte of the detail, so the log stays valid JSON whatever a
// detail holds.
std::string QVResourceValidation::getResourceValidationData() {
    // New entries go to the end, so a fixed count always names the same ones. With 3 logged and
    // frozen, 2 more may arrive and a resend still gives the first 3.
    if (frozen_ == 0) frozen_ = static_cast<int>(entities_.size());
    if (frozen_ == 0) return "";
    QVData* list = new QVData(QVData::DATA_TYPE_ARRAY);
    for (int i = 0; i < frozen_; ++i) {
        const RESOURCE_VALIDATION_ENTITY& e = entities_[i];
        // The detail comes last because it can contain commas itself; the first four commas
        // separate the fields. A building upgrade costing 100 of r1 starts with 5,-100,0,0, and
        // the JSON follows.
        list->add(QVStringUtil::format("%d,%d,%d,%d,%s", e.kind, e.r1, e.r2, e.r3, e.detail.c_str()));
    }
    const std::string text = list->toString();
    list->release();
    return text;
}

void QVResourceValidation::clearSaveStatus() {
    if (frozen_ == 0) return;
    // The count cannot exceed the list, since entries are removed just here and in clear, and both
    // set it back to 0.
    entities_.erase(entities_.begin(), entities_.begin() + frozen_);
    frozen_ = 0;
}

} // namespace Quarvel
