#include "Model/QVTalkingDataModel.h"

#include "Foundation/QVStringUtil.h"
#include "Game/QVLoginUser.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {
QVTalkingDataModel* s_model = nullptr;

std::string decimal(int value) {
    return std::to_string(value);
}
}

QVTalkingDataModel* QVTalkingDataModel::shared() {
    if (!s_model) s_model = new QVTalkingDataModel();
    return s_model;
}

void QVTalkingDataModel::purge() {
    platform::releaseAndNull(s_model);
}

void QVTalkingDataModel::clear() {
}

std::string QVTalkingDataModel::getLevelRange(int level) {
    if (level < 1) level = 1;
    const int first = (level - 1) / 5 * 5 + 1;
    return QVStringUtil::format("%d~%d", first, first + 4);
}

void QVTalkingDataModel::buildingRecord(int buildingId, int buildingType, int recordType) {
    platform::AnalyticsSdk::shared().onEvent("building", {{"buildId", decimal(buildingId)},
                                                          {"buildType", decimal(buildingType)},
                                                          {"buildRecordType", decimal(recordType)}});
}

void QVTalkingDataModel::academyRecord(int unitType, int recordType) {
    platform::AnalyticsSdk::shared().onEvent(
        "academy", {{"academyType", decimal(unitType)}, {"academyRecordType", decimal(recordType)}});
}

void QVTalkingDataModel::produceUnitRecord(int unitType, int level, int count, int recordType) {
    platform::AnalyticsSdk::shared().onEvent(
        "produceUnit", {{"UserLevel", getLevelRange(QVLoginUser::shared()->getLevel())},
                        {"produceUnitType", decimal(unitType)},
                        {"produceUnitLevel", decimal(level)},
                        {"produceUnitCount", decimal(count)},
                        {"produceUnitTypeRecordType", decimal(recordType)}});
}

} // namespace Quarvel
