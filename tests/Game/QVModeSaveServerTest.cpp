// The own base against the loopback server: loading, autosaves, failures and resends.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/IQVMode.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeView.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Log.h"
#include "Foundation/QVDelayCall.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

// The tests reckon from r1 = 1000: a charge of 100 that is stored once leaves 900, and one stored
// twice would leave 800.
const char* kOwnBase = R"({"baseid": 8, "name": "Seven", "level": 3, "basepoints": 40, "protected": 0,
    "resources": {"r1": 1000, "r2": 800, "r3": 10, "r4": 0, "r5": 0},
    "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
                     {"id": 3, "t": 3, "l": 1, "x": 10, "y": 16}],
    "academy": {"303": {"l": 2}}, "storedata": {"speedup": 1700000000}})";

using testsupport::buildingOf;

class QVModeSaveServerTest : public ModeWorldTest {
protected:
    // The base must be seeded before the load asks for it, so every test here starts with the own
    // base already loaded.
    void SetUp() override {
        ModeWorldTest::SetUp();
        seedOwnBase(kOwnBase);
        loadOwnBase();
    }
    // Spends metal as an economic action does; the base is marked changed.
    static void spendMetal(int amount) { QVGameWorld::shared()->charge(0, amount, false, true); }
};

// A failed save leaves the change pending: the next attempt sends the same delta, and
// the store takes it once.
class QVModeFailedSaveTest : public QVModeSaveServerTest, public ::testing::WithParamInterface<const char*> {};

// Each script holds one bad answer for a base save, so the first attempt meets it and the retry
// gets the server's ordinary answer.
TEST_P(QVModeFailedSaveTest, ResendsTheSameDelta) {
    ASSERT_TRUE(server_.script(GetParam()));
    spendMetal(100);
    // The loop ends as soon as the server has seen two saves; the limit of 40 seconds only keeps a
    // missing retry from hanging the test.
    for (int i = 0; i < 40 && baseSaveCount() < 2; ++i) second();
    QVData* saves = baseSaves();
    ASSERT_EQ(2, saves->count());
    // The save carries the change, not the new amount: -100 rather than 900. That is why a retry
    // must repeat the very same text.
    EXPECT_STREQ("{\"r1\":-100}", saves->getItem(0)->getString("resources"));
    EXPECT_STREQ(saves->getItem(0)->getString("resources"), saves->getItem(1)->getString("resources"));
    saves->release();
    // Two recorded saves only prove that the retry arrived. Its answer may still be under way, so
    // the clock runs on until the manager is idle before failures and stock are checked.
    for (int i = 0; i < 20 && !QVModeManager::shared()->isIdle(); ++i) second();
    EXPECT_EQ(0, QVModeManager::shared()->getFailures());
    QVData* record = stored();
    EXPECT_EQ(900, record->getItem("base")->getItem("resources")->getInteger("r1"));
    record->release();
}

// The three ways to fail: an HTTP error with an unreadable body, a well-formed answer with a
// non-zero code, and an answer held back for 6 seconds.
INSTANTIATE_TEST_SUITE_P(Failures, QVModeFailedSaveTest,
                         ::testing::Values(R"({"answers": [{"match": "base_save", "status": 500, "body": "oops"}]})",
                                           R"({"answers": [{"match": "base_save", "code": 3}]})",
                                           R"({"answers": [{"match": "base_save", "delay": 6}]})"));

// The first save is queued with -100 as its delta. The second finds it waiting and adds no
// request, and the 50 spent in between is not merged into it: it follows as its own delta of -50,
// not as -150.
TEST_F(QVModeSaveServerTest, TwoSavesInOneSecondMakeOneRequest) {
    spendMetal(100);
    QVGameWorld::shared()->save(true);
    spendMetal(50);
    QVGameWorld::shared()->save(true);
    EXPECT_EQ(1u, gateway_->getQueueSize());
    second();
    ASSERT_EQ(1, baseSaveCount());
    seconds(3);
    QVData* saves = baseSaves();
    ASSERT_EQ(2, saves->count()) << "the second change goes with the autosave afterwards";
    EXPECT_STREQ("{\"r1\":-100}", saves->getItem(0)->getString("resources"));
    EXPECT_STREQ("{\"r1\":-50}", saves->getItem(1)->getString("resources"));
    saves->release();
}

// Nothing is spent here, so the callback alone has to bring about a save within the next second.
// The presave travels as JSON text inside a field and is decoded again before its members are
// read.
TEST_F(QVModeSaveServerTest, TheRatingAnswerRidesInThePresave) {
    QVModeBuild::shared()->okCallBack();
    second();
    QVData* saves = baseSaves();
    ASSERT_EQ(1, saves->count());
    QVData* presave = QVJson::decode(saves->getItem(0)->getString("presave"));
    ASSERT_TRUE(presave && presave->count() == 1);
    EXPECT_STREQ("rating", presave->getItem(0)->getString("mod"));
    EXPECT_STREQ("updatestatus", presave->getItem(0)->getString("act"));
    EXPECT_EQ(1, presave->getItem(0)->getInteger("status"));
    EXPECT_EQ(7, presave->getItem(0)->getInteger("user_id"));
    presave->release();
    saves->release();
    QVData* record = stored();
    EXPECT_EQ(1, record->getItem("presave")->count()) << "the server kept the text";
    record->release();
}

// The validation log rides inside a load's "presave" as the same text a save carries.
TEST_F(QVModeSaveServerTest, TheValidationLogRidesInALoadAsInASave) {
    // This entry's detail contains quotes, which makes the text sensitive to lost or doubled
    // escaping on its way through the load.
    QVResourceValidation::shared()->addAcademyUpgradeRequest(302, 0, 500, 0);
    spendMetal(10);
    const std::string text = QVResourceValidation::shared()->getResourceValidationData();
    ASSERT_NE(std::string::npos, text.find('"')) << "the entries hold quoted texts";
    // User 9 with base 10 must exist on the server, because the switch below loads exactly that
    // pair.
    ASSERT_TRUE(server_.seedBase(R"({"userid": 9, "base": {"baseid": 10}})"));
    QVModeManager::shared()->switchTo(2, 9, 10);
    ASSERT_TRUE(tickAndAnswer());
    QVData* record = stored();
    QVData* logs = record->getItem("resourcevalidation");
    ASSERT_TRUE(logs && logs->count() == 1);
    EXPECT_EQ(text, logs->getString(0));
    record->release();
}

} // namespace
