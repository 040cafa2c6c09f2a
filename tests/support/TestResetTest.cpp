// The runner resets the process around every test: two tests that each find the process
// fresh and then leave it changed pass in either order only when the reset works.
#include <gtest/gtest.h>

#include "Engine/IRTSBattleWorld.h"
#include "Foundation/IQVAcademy.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVBuilding.h"
#include "Game/QVEntityManager.h"
#include "Game/QVHttpClient.h"
#include "Game/QVModeManager.h"
#include "Game/QVTick.h"
#include "Game/QVStats.h"
#include "Model/QVAcademy.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/TestReset.h"

namespace testsupport {
namespace {

// The first half checks values and the second half changes them, so a value the reset misses fails
// whichever test runs next in the same process. A new check needs a matching change below, and the
// value left behind must differ from the one expected here.
void expectFreshAndLeaveChanged(const char* who) {
    SCOPED_TRACE(who);
    EXPECT_FALSE(Quarvel::QVGlobals::shared()->paused);
    EXPECT_EQ(0, Quarvel::QVTick::shared()->getSecondCount());
    EXPECT_EQ(nullptr, platform::Director::shared().getRunningScene());
    EXPECT_EQ(platform::Clock::kVirtualStartMs, platform::Clock::nowMilliseconds());
    EXPECT_FALSE(platform::LogBuffer::contains("left behind"));
    EXPECT_TRUE(platform::FileUtils::shared().getSearchPaths().empty());
    EXPECT_EQ(testWritablePath(), platform::FileUtils::shared().getWritablePath());
    EXPECT_NE("qv2wq1", Quarvel::QVDevice::getMetaData("SERVER_URL"));
    // Asked before the shared client is used below, since the request sent at the end goes through
    // that client.
    EXPECT_FALSE(Quarvel::QVHttpClient::exists());   // no statistics worker left running
    EXPECT_EQ(0u, Quarvel::QVHttpClient::getTickCount());
    EXPECT_EQ(0, Quarvel::QVStats::shared()->getQueueSize());
    // The seams are the game's again.
    EXPECT_EQ(static_cast<Quarvel::IQVAcademy*>(Quarvel::QVAcademy::shared()), Quarvel::IQVAcademy::shared());
    // Building creation depends on the registered kinds, which the end of this function
    // unregisters; a null result here means the reset did not register them again.
    Quarvel::QVData* debris = new Quarvel::QVData(Quarvel::QVData::DATA_TYPE_OBJECT);
    debris->set("t", 1000);
    EXPECT_NE(nullptr, Quarvel::QVEntityManager::shared()->createBuilding(debris));
    debris->release();
    // The battle sees the game's world again.
    EXPECT_EQ(Quarvel::QVModeManager::shared()->getCurrentModeName(),
              Quarvel::IRTSBattleWorld::shared()->getCurrentModeName());

    Quarvel::QVGlobals::shared()->paused = true;
    // Any value but 0 would do: if 7 survived, the next test's check for 0 would fail.
    Quarvel::QVTick::shared()->setSecondCount(7);
    platform::Director::shared().runWithScene(platform::Scene::create());
    platform::Clock::advance(90);
    platform::log("left behind");
    platform::FileUtils::shared().addSearchPath("/tmp/");
    platform::FileUtils::shared().setWritablePath("/tmp/");
    platform::JavaBridge::shared().setMetaData("SERVER_URL", "qv2wq1");
    Quarvel::QVStats::shared()->reportEvent("user", "%s", "left");
    // Leaves a transfer possibly still in flight, so the reset also has to cope with unfinished
    // network work.
    Quarvel::QVHttpClient::shared()->sendRequest("http://127.0.0.1:9/log.php");
    Quarvel::QVHttpClient::tick();
    // The seams go last. Emptying them leaves the next test's checks dependent on the reset
    // installing the game's own again.
    Quarvel::IQVAcademy::install(nullptr);
    Quarvel::QVEntityManager::unregisterBuildingKinds();
    Quarvel::IRTSBattleWorld::install(nullptr);
}

// In the default order this test leaves the changes and the second one looks for them; shuffled,
// the roles swap. Run alone, either one only checks the reset made before it.
TEST(TestResetTest, FirstFindsAFreshProcess) { expectFreshAndLeaveChanged("first"); }
TEST(TestResetTest, SecondFindsAFreshProcess) { expectFreshAndLeaveChanged("second"); }

} // namespace
} // namespace testsupport
