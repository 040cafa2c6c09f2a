// The tutorial's built-in home base: shown without a request, saved locally, and sent
// whole with the first real save.
#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Model/QVAcademy.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;

// Each test starts with the tutorial's home base already shown. The flag is set before loadBase,
// because it is the tutorial that lets the base load without queueing a request. The ids passed
// are 0 and 0, yet the loaded base reports user 7 and base 8.
class QVModeTutorialTest : public testsupport::ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        QVLoginUser::shared()->setInTutorial(true);
        QVModeBuild::shared()->loadBase(0, 0);
    }
};

// The first attack of the tutorial goes against the built-in computer base.
TEST_F(QVModeTutorialTest, TheFirstAttackLoadsTheBuiltInComputerBase) {
    QVData* fort = QVJson::decode(R"({"id": 1, "bt": 2, "l": 1})");
    QVBaseObject* target = new QVBaseObject(fort);
    QVAttack::shared()->setTarget(target);
    target->release();
    fort->release();
    // The 67 entities from SetUp go first, so the 46 counted below come from the switch alone.
    // Nothing ticks between switchTo and the checks: the mode, the stocks and the research levels
    // must be in place when it returns.
    QVEntityManager::shared()->clear();
    QVModeManager::shared()->switchTo(3, 0, 0);
    EXPECT_EQ(3, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ(46u, QVEntityManager::shared()->getEntities().size());
    EXPECT_EQ(1500, QVGameWorld::shared()->getOwnResources().r1);
    EXPECT_EQ(5, QVAcademy::shared()->getLevel(201, false));
    EXPECT_EQ(0u, gateway_->getQueueSize());
}

TEST_F(QVModeTutorialTest, TheHomeBaseRendersWithoutARequest) {
    EXPECT_EQ(67u, QVEntityManager::shared()->getEntities().size());
    EXPECT_EQ(1, QVModeManager::shared()->getCurrentModeName());
    EXPECT_FALSE(QVModeManager::shared()->isLoading());
    EXPECT_EQ(10000, QVGameWorld::shared()->getResource(0));
    EXPECT_EQ(7, QVGameWorld::shared()->getUserId());
    EXPECT_EQ(8, QVGameWorld::shared()->getBaseId());
    EXPECT_EQ(0u, gateway_->getQueueSize());
    QVData* requests = serverRequests();
    // A null list counts as no requests, and only a real one is released.
    EXPECT_EQ(0, requests ? requests->count() : 0);
    if (requests) requests->release();
}

TEST_F(QVModeTutorialTest, SavesAreAnsweredLocallyAndTheFirstRealSaveCarriesEveryPosition) {
    // The charge marks the base as changed; without it the save would have nothing to tell and the
    // checks below would pass for the wrong reason.
    QVGameWorld::shared()->charge(0, 500, false, true);
    QVGameWorld::shared()->save(true);
    seconds(3);
    EXPECT_EQ(0u, gateway_->getQueueSize());
    EXPECT_EQ(0, baseSaveCount());
    EXPECT_TRUE(QVModeManager::shared()->isIdle());
    // Equal counters mean that the 500 spent counts as sent, although no save reached the server.
    EXPECT_EQ(QVModeManager::shared()->getChangeCounter(), QVModeManager::shared()->getSentChangeCounter());

    // The tutorial is over; the server has never seen this base.
    QVLoginUser::shared()->setInTutorial(false);
    // No save is called here: the autosave must pick up this new change within the two seconds.
    QVGameWorld::shared()->charge(0, 100, false, true);
    seconds(2);
    QVData* saves = baseSaves();
    ASSERT_EQ(1, saves->count());
    QVData* buildings = QVJson::decode(saves->getItem(0)->getString("buildingdata"));
    ASSERT_NE(nullptr, buildings);
    QVData* mod = buildings->getItem("mod");
    ASSERT_NE(nullptr, mod);
    EXPECT_EQ(67, mod->count());
    int positioned = 0;
    for (int i = 0; i < mod->count(); ++i) {
        if (mod->getItem(i)->hasProperty("x") && mod->getItem(i)->hasProperty("y")) ++positioned;
    }
    EXPECT_EQ(67, positioned);
    // Only the 100 spent after the tutorial is sent. A delta of -600 would mean that the earlier
    // 500 was still pending.
    EXPECT_STREQ("{\"r1\":-100}", saves->getItem(0)->getString("resources"))
        << "what the tutorial spent was answered locally";
    buildings->release();
    saves->release();
}

} // namespace
