#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Turns gameplay moments (buildings, research and training started or cancelled) into
// named events with text parameters for the game-analytics SDK.
class QVTalkingDataModel : public platform::Ref {
public:
    enum RECORD_TYPE {
        RECORD_TYPE_START = 1,    // started, its cost charged
        RECORD_TYPE_CANCEL = 2,   // cancelled, refunded
    };

    static QVTalkingDataModel* shared();   // created on first use
    static void purge();
    void clear();

    // The player's level bucket: levels in fives from 1 ("1~5", "6~10", ...); a level of
    // 0 or less counts as 1.
    static std::string getLevelRange(int level);

    void buildingRecord(int buildingId, int buildingType, int recordType);
    void academyRecord(int unitType, int recordType);
    void produceUnitRecord(int unitType, int level, int count, int recordType);

private:
    QVTalkingDataModel() = default;
    QVTalkingDataModel(const QVTalkingDataModel&) = delete;
    QVTalkingDataModel& operator=(const QVTalkingDataModel&) = delete;
};

} // namespace Quarvel
