// The two logs that ride inside the next base save, driven as the base save drives them:
// it builds its "presave" and "resourcevalidation" texts (freezing what they carry), and
// later either hears the acknowledgement (clearSaveStatus) or fails and builds again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "Model/QVAcademy.h"
#include "Model/QVTalkingDataModel.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "support/GatewayWorld.h"

using namespace Quarvel;

namespace {

// Drops the shared objects and recorded events that one test could leave to the next, such as the
// academy level set for type 301 or an analytics event that would upset a count of one.
void purgeLogs() {
    QVPreSaveRequest::purge();
    QVResourceValidation::purge();
    QVAcademy::purge();
    QVTalkingDataModel::purge();
    platform::AnalyticsSdk::shared().reset();
}

// Splits one validation entry "kind,r1,r2,r3,detail" and decodes its detail.
struct Entry {
    std::string head;          // "kind,r1,r2,r3"
    QVData* detail = nullptr;  // owned
};
// Cuts at the fourth comma, since the JSON detail holds commas of its own. In "1,50,25,0,{...}"
// the commas stand at 1, 4, 7 and 9, so the head is the first nine characters and the detail
// starts at 10. The first search begins at 0 and the later ones one past the last hit, or they
// would find the same comma again. With fewer than four commas the head stays empty and the detail
// null. The caller releases the detail.
Entry splitEntry(const std::string& text) {
    Entry entry;
    size_t at = 0;
    for (int commas = 0; commas < 4 && at != std::string::npos; ++commas) at = text.find(',', at + (commas ? 1 : 0));
    if (at == std::string::npos) return entry;
    entry.head = text.substr(0, at);
    entry.detail = QVJson::decode(text.substr(at + 1).c_str());
    return entry;
}

// Purges before each test as well as after it, so a test neither inherits entries nor leaves them
// behind.
class QVSaveLogsTest : public ::testing::Test {
protected:
    void SetUp() override { purgeLogs(); }
    void TearDown() override { purgeLogs(); }
};

// Runs every kind through one table. Refunds and collections (1 to 4) keep the sign of the amounts
// passed in, while costs (5 to 7) are negated: a building upgrade for 100 and 50 is logged as
// "5,-100,-50,0".
TEST_F(QVSaveLogsTest, ValidationKindsSignsAndDetails) {
    // The cancelled research passes no level and one training case passes 0; both must show this
    // 4. Type 399 has no research and falls back to level 1.
    QVAcademy::shared()->setLevel(301, 4, false);
    struct Case {
        const char* label;
        void (*add)();
        const char* head;
        const char* detail;
        const char* event;      // the analytics event, or "" for none
        const char* recordType; // its record-type parameter
    };
    const Case cases[] = {
        {"1 cancel building upgrade: refund",
         [] { QVResourceValidation::shared()->addCancelBuildingUpgradeRequest(12, 3, 2, 50, 25, 0); }, "1,50,25,0",
         R"({"id":12,"type":3,"level":2})", "building", "2"},
        {"2 cancel research: the academy's level",
         [] { QVResourceValidation::shared()->addCancelAcademyUpgradeRequest(301, 10, 0, 5); }, "2,10,0,5",
         R"({"type":301,"level":4})", "academy", "2"},
        {"3 cancel training", [] { QVResourceValidation::shared()->addCancelUnitsProduceRequest(301, 2, 5, 1, 2, 3); },
         "3,1,2,3", R"({"type":301,"level":2,"count":5})", "produceUnit", "2"},
        {"4 collection", [] { QVResourceValidation::shared()->addCollectResourceRequest(7, 5000, 0, 320, 0); },
         "4,0,320,0", R"({"id":7,"max":5000})", "", ""},
        {"5 building upgrade: cost", [] { QVResourceValidation::shared()->addBuildingUpgradeRequest(12, 3, 2, 100, 50, 0); },
         "5,-100,-50,0", R"({"id":12,"type":3,"level":2})", "building", "1"},
        {"6 research", [] { QVResourceValidation::shared()->addAcademyUpgradeRequest(302, 0, 80, 0); }, "6,0,-80,0",
         R"({"type":302,"level":0})", "academy", "1"},
        {"7 training", [] { QVResourceValidation::shared()->addUnitsProduceRequest(302, 3, 10, 40, 0, 0); },
         "7,-40,0,0", R"({"type":302,"level":3,"count":10})", "produceUnit", "1"},
        {"7 at level 0 takes the academy's level",
         [] { QVResourceValidation::shared()->addUnitsProduceRequest(301, 0, 1, 4, 0, 0); }, "7,-4,0,0",
         R"({"type":301,"level":4,"count":1})", "produceUnit", "1"},
        {"3 at level 0 for a type without research is level 1",
         [] { QVResourceValidation::shared()->addCancelUnitsProduceRequest(399, 0, 2, 4, 0, 0); }, "3,4,0,0",
         R"({"type":399,"level":1,"count":2})", "produceUnit", "2"},
        {"loot logs nothing", [] { QVResourceValidation::shared()->addLootResourceRequest(1, 2, 3, 4, 5); }, nullptr,
         nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The log and the events pile up over calls, so both are emptied for each case; otherwise
        // the counts of one below would fail from the second case on.
        QVResourceValidation::shared()->clear();
        platform::AnalyticsSdk::shared().reset();
        c.add();
        const std::string text = QVResourceValidation::shared()->getResourceValidationData();
        // A null head marks a case that must leave no trace: the text is then empty, not an empty
        // JSON list, and no event is sent.
        if (!c.head) {
            EXPECT_EQ("", text);
            EXPECT_TRUE(platform::AnalyticsSdk::shared().events().empty());
            continue;
        }
        QVData* list = QVJson::decode(text.c_str());
        ASSERT_NE(nullptr, list) << text;
        ASSERT_EQ(1, list->count());
        // The entry holds its own copy of the head and its own decoded detail, so the list can be
        // released straight after.
        Entry entry = splitEntry(list->getString(0));
        list->release();
        EXPECT_EQ(c.head, entry.head);
        QVData* expected = QVJson::decode(c.detail);
        ASSERT_NE(nullptr, entry.detail);
        EXPECT_TRUE(expected->equals(entry.detail)) << entry.detail->toString();
        expected->release();
        entry.detail->release();

        const auto& events = platform::AnalyticsSdk::shared().events();
        // A collection gets this far with a checked entry but reports no event. The table uses ""
        // and not null for that, because the first character is read here.
        if (*c.event == '\0') {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(1u, events.size());
        EXPECT_EQ(c.event, events[0].name);
        // Each event names its record type with a different key; the last branch serves
        // "produceUnit". The value is "1" for the kinds that cost something and "2" for the
        // cancelled ones.
        const std::string recordKey = events[0].name == "building"  ? "buildRecordType"
                                      : events[0].name == "academy" ? "academyRecordType"
                                                                    : "produceUnitTypeRecordType";
        EXPECT_EQ(c.recordType, events[0].parameters.at(recordKey));
    }
}

// The whole parameter map is compared, so an extra parameter fails just as a missing one does.
// Level 3 and count 10 come from the call and are reported as text, while the cost of 40 does not
// appear.
TEST_F(QVSaveLogsTest, TrainingReportsTheLevelBucketOfThePlayer) {
    QVResourceValidation::shared()->addUnitsProduceRequest(302, 3, 10, 40, 0, 0);
    const auto& events = platform::AnalyticsSdk::shared().events();
    ASSERT_EQ(1u, events.size());
    const platform::AnalyticsSdk::Parameters expected = {{"UserLevel", "1~5"},
                                                         {"produceUnitType", "302"},
                                                         {"produceUnitLevel", "3"},
                                                         {"produceUnitCount", "10"},
                                                         {"produceUnitTypeRecordType", "1"}};
    EXPECT_EQ(expected, events[0].parameters);
}

// A save that carries the logs goes to the loopback server; its first answer fails, the
// retry carries the same entries, and after the acknowledgement only the later ones go.
using QVSaveLogsRoundTripTest = testsupport::GatewayTest;

} // namespace
