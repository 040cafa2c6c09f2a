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
#include "Model/QVAcademy.h"
#include "Model/QVStore.h"
#include "Platform/Core/Log.h"
#include "Foundation/QVDelayCall.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

const char* kOwnBase = R"({"baseid": 8, "name": "Seven", "level": 3, "basepoints": 40, "protected": 0,
    "resources": {"r1": 1000, "r2": 800, "r3": 10, "r4": 0, "r5": 0},
    "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
                     {"id": 3, "t": 3, "l": 1, "x": 10, "y": 16}],
    "academy": {"303": {"l": 2}}, "storedata": {"speedup": 1700000000}})";

using testsupport::buildingOf;

class QVModeSaveServerTest : public ModeWorldTest {
protected:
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
// A refused view (the owner is in his base, or the server failed) leaves the own base
// shown, and its later changes are saved.
class QVModeRefusedViewTest : public QVModeSaveServerTest, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Refusals, QVModeRefusedViewTest,
                         ::testing::Values(R"({"answers": [{"match": "base_load", "fields": {"check_res": "in base"}}]})",
                                           R"({"answers": [{"match": "base_load", "code": 3}]})"));

TEST_P(QVModeRefusedViewTest, AfterARefusedViewOwnSavesGoOut) {
    ASSERT_TRUE(server_.script(GetParam()));
    spendMetal(100);
    QVModeManager::shared()->switchTo(2, 9, 10);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1, QVModeManager::shared()->getCurrentModeName());
    EXPECT_FALSE(QVModeManager::shared()->isLoading());
    EXPECT_EQ(0, QVModeManager::shared()->getLoadingMode());
    // The refusal shows one second later.
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    QVDelayCall::shared()->tick(0.5f);
    EXPECT_TRUE(tips->getTexts().empty());
    QVDelayCall::shared()->tick(0.6f);
    ASSERT_EQ(1u, tips->getTexts().size());
    EXPECT_EQ(1003, tips->getStyles()[0]);
    const bool failed = std::string(GetParam()).find("code") != std::string::npos;
    EXPECT_EQ(failed ? "The request failed. Please try again." : "The owner is in the base right now.",
              tips->getTexts()[0]);
    QVData* requests = serverRequests();
    QVData* load = requests->getItem(requests->count() - 1)->getItem("fields");
    EXPECT_STREQ("view", load->getString("type"));
    QVData* presave = QVJson::decode(load->getString("presave"));
    ASSERT_NE(nullptr, presave) << "the pending change rode with the load";
    EXPECT_EQ(-100, presave->getItem("resources")->getInteger("r1"));
    presave->release();
    requests->release();

    spendMetal(50);
    seconds(3);
    QVData* saves = baseSaves();
    ASSERT_EQ(1, saves->count());
    EXPECT_STREQ("{\"r1\":-150}", saves->getItem(0)->getString("resources"))
        << "the refused load acknowledged nothing: every change since the last save goes";
    saves->release();
}

} // namespace
