/*
 * Checks the accounts the game world keeps: the level that follows from points, the resource
 * stocks, the data of a save, random names, and what is forgotten between bases. Two figures run
 * side by side for a resource, its stock and the delta of changes not yet saved. Charging and
 * funding move both, exportData() hands out the delta, and resetting the delta after a save leaves
 * the stock alone. clear() empties the stocks but keeps the server time offset, which restart()
 * sets back to 0.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVGameWorldFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVGameWorldTest, TheLevelFollowsThePointThresholds) {
    // Thresholds of the fixture: 0, 100, 300, 700, 1500, 3100.
    const struct {
        // Reaching a threshold is enough, so the level is one more than the number of thresholds
        // reached: 150 points reach 0 and 100 and give level 3, and 3100 points reach all six and
        // give 7. One point past the last threshold the level jumps to 60.
        int points, level;
    } cases[] = {{-5, 1}, {0, 2}, {50, 2}, {100, 3}, {150, 3}, {3100, 7}, {3101, 60}, {99999, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // Points add up in the world, so each case needs a new one.
        fresh();
        QVModeManager::shared()->setCurrentModeName(2);   // no level-up tip
        world()->addPoints(static_cast<float>(c.points));
        world()->update(nullptr);
        EXPECT_EQ(c.level, world()->getLevel());
    }
}

TEST_F(QVGameWorldTest, ChargeEachAndFundEachTakeAllOrNothing) {
    world()->setResurce(0, 100);
    world()->setResurce(1, 50);
    // The first resource could pay its 10, but 60 of the second exceed its 50, so neither is
    // touched.
    EXPECT_FALSE(world()->chargeEach(10, 60, 0, 0, 0, false)) << "oil falls short";
    EXPECT_EQ(100, world()->getResource(0));
    EXPECT_TRUE(world()->chargeEach(10, 50, 0, 0, 0, true));
    EXPECT_EQ(50, world()->getResource(1)) << "check only";
    EXPECT_TRUE(world()->chargeEach(10, 50, 0, 0, 0, false)) << "zero amounts are never checked";
    EXPECT_EQ(90, world()->getResource(0));
    EXPECT_EQ(0, world()->getResource(1));
    // The delta holds the charge alone; the 100 put in by setResurce() did not count as a change.
    EXPECT_EQ(-10, world()->getResourceDelta()->getR1());

    world()->setCapacity(0, 100);
    world()->setCapacity(1, 100);
    // The stock is 90 of 100, so 10 of the 500 fit and the rest is lost, while the second resource
    // takes its 30 in full.
    world()->fundEach(500, 30, 0, 0, 0, false, true);
    EXPECT_EQ(100, world()->getResource(0)) << "cut to the room";
    EXPECT_EQ(30, world()->getResource(1));
    world()->fundEach(500, 0, 0, 0, 0, true, false);
    EXPECT_EQ(600, world()->getResource(0)) << "beyond the capacity when ignored";

    // The stocks are now 600 and 30, with nothing of the third. 700 - 600 leaves 100 to find, 10
    // is covered and so gets no entry, and 5 is missing whole, which makes the total 105.
    QVData* cost = record(R"({"r1": 700, "r2": 10, "r3": 5})");
    QVData* need = new QVData(QVData::DATA_TYPE_OBJECT);
    world()->calcResourceNeed(cost, need);
    EXPECT_EQ(100, need->getInteger("r1"));
    EXPECT_FALSE(need->hasProperty("r2"));
    EXPECT_EQ(5, need->getInteger("r3"));
    EXPECT_EQ(105, need->getInteger("total"));
    need->release();
    cost->release();
}

TEST_F(QVGameWorldTest, TheSaveSnapshotCarriesTheUnsavedChanges) {
    world()->setCapacity(0, 1000);
    world()->fund(0, 50, false, true);
    world()->charge(0, 20, false, true);
    world()->fund(2, 7, true, true);
    QVData* latest = new QVData(QVData::DATA_TYPE_OBJECT);
    world()->exportData(latest);
    EXPECT_EQ(30, latest->getItem("resources")->getInteger("r1"));
    EXPECT_EQ(7, latest->getItem("resources")->getInteger("r3"));
    EXPECT_EQ(0, latest->getItem("resources")->getInteger("r2"));
    EXPECT_DOUBLE_EQ(100, latest->getDouble("damage")) << "nothing to destroy";
    latest->release();

    world()->getResourceDelta()->reset();   // the save answer
    latest = new QVData(QVData::DATA_TYPE_OBJECT);
    world()->exportData(latest);
    // The saved 30 is not sent a second time.
    EXPECT_EQ(0, latest->getItem("resources")->getInteger("r1"));
    EXPECT_EQ(30, world()->getResource(0)) << "the stock stays";
    latest->release();
}

TEST_F(QVGameWorldTest, RandomNamesComeFromTheList) {
    testsupport::TempFolder names;
    // An output stream creates a file but not its folder, so the folder has to exist before the
    // list is written.
    std::filesystem::create_directories(names.path() + "config");
    auto writeList = [&](const std::string& json) {
        std::ofstream(names.path() + "config/name_en_US.json") << json;
    };
    platform::FileUtils::shared().setSearchPaths({names.path()});
    QVGlobals::shared()->random->init(7);
    EXPECT_EQ("", world()->getRandomName()) << "no file";

    // The female and the male list hold the same single name, so the result does not depend on
    // which one is drawn from.
    writeList(R"({"fname": {"i": [{"l": "Ada"}]}, "femalename": {"i": [{"l": "Stone"}]},
                  "malename": {"i": [{"l": "Stone"}]}})");
    EXPECT_EQ("Ada Stone", world()->getRandomName());
    // A new world is needed for the rewritten file to be read in place of the list already loaded.
    // The missing file above was not remembered, since the next call found the list without a
    // purge.
    QVGameWorld::purge();
    writeList(R"({"fname": {"i": [{"l": "Ada"}]}, "femalename": {"i": []}})");
    EXPECT_EQ("Ada ", world()->getRandomName()) << "an empty or missing list gives nothing";
}

// Nothing of the last base shows through a clear, and a new start sets the server's
// clock and the modes afresh.
TEST_F(QVGameWorldTest, ClearForgetsStocksAndShieldAndRestartTheClockAndModes) {
    QVData* base = record(R"({"resources": {"r1": 700, "r2": 300}, "protected": 3600, "baseid": 8, "userid": 7})");
    world()->setup(base);
    base->release();
    world()->setServerTimeOffset(120);
    QVModeManager::shared()->setChangeCounter(4);
    QVModeManager::shared()->setIdle(false);
    world()->clear();
    EXPECT_EQ(0, world()->getOwnResources().r1);
    EXPECT_EQ(0, world()->getOwnResources().r2);
    EXPECT_EQ(0u, world()->getProtected());
    EXPECT_EQ(120, world()->getServerTimeOffset()) << "a base load clears the world within its answer";
    EXPECT_EQ(0, QVModeManager::shared()->getChangeCounter());
    EXPECT_TRUE(QVModeManager::shared()->isIdle());

    // The three modes get values that differ from those expected after the restart, so each check
    // shows a real change.
    QVModeManager::shared()->setCurrentMode(2);
    QVModeManager::shared()->setPreviousMode(1);
    QVModeManager::shared()->setLoadingMode(3);
    world()->restart();
    EXPECT_EQ(0, world()->getServerTimeOffset());
    EXPECT_EQ(1, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ(0, QVModeManager::shared()->getPreviousMode());
    EXPECT_EQ(0, QVModeManager::shared()->getLoadingMode());
    // The flag belongs to the shared globals, which outlive this test.
    QVGlobals::shared()->paused = false;
}

} // namespace
