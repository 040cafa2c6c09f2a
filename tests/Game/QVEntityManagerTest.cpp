/*
 * Checks what a setup makes of the hero records of a base, mode by mode, and how a worker holds on
 * to its building. The hero test passes one list to the shared entity manager and reads the
 * outcome in two places: the slot fields in the list itself, which setup rewrites, and the heroes
 * held by the shared unit manager. That manager outlives a case, so it is cleared before each mode
 * and once more after the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Army/RTSAttack.h"
#include "Engine/State/RTSStates.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVAttack.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVBuildingTower.h"
#include "Game/QVGameCenterModel.h"
#include "Game/QVWorker.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

class QVEntityManagerTest : public testsupport::BaseWorldTest {
protected:
    static QVEntityManager* manager() { return QVEntityManager::shared(); }
};

TEST_F(QVEntityManagerTest, HeroSlotsAreKeptOncePerSlotAndTypeInBuildAndReplayOnly) {
    const char* heroes = R"([{"id": 40, "t": "6009", "c": 1}, {"id": 41, "t": "6009", "c": 1},
                             {"id": 42, "t": "6009", "c": 2}, {"id": 43, "t": "6009", "c": 0}])";
    struct Case {
        int mode;
        std::vector<int> slots;
        size_t created;
    };
    const Case cases[] = {
        {1, {1, 0, 0, 0}, 4},   // the second slot 1 is taken; 42's type already holds a slot
        {4, {1, 0, 0, 0}, 4},
        {2, {1, 1, 2, 0}, 0},
        {3, {1, 1, 2, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RTSUnitManager::shared()->clear();
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVData* list = record(heroes);
        // Setup writes into the list it is given, which is why the JSON is decoded anew for each
        // mode. In modes 1 and 4 a record that loses its slot gets "c" 0 but still becomes a hero,
        // so all four are created.
        manager()->setup(nullptr, nullptr, list);
        std::vector<int> slots;
        for (int i = 0; i < list->count(); ++i) slots.push_back(list->getItem(i)->getInteger("c"));
        EXPECT_EQ(c.slots, slots);
        EXPECT_EQ(c.created, RTSUnitManager::shared()->getHeroes().size());
        list->release();
    }
    RTSUnitManager::shared()->clear();
}

TEST_F(QVEntityManagerTest, TheBuilderIsOneAtATime) {
    QVWorker worker;
    QVBuilding* a = place(R"({"t": 1})");
    QVBuilding* b = place(R"({"t": 2})");
    EXPECT_FALSE(worker.isBusy());
    worker.assign(a);
    // A null building is ignored and the worker keeps the first one; cancel() is what frees it.
    worker.assign(nullptr);
    EXPECT_EQ(a, worker.getBuilding());
    worker.assign(b);
    EXPECT_EQ(b, worker.getBuilding());
    worker.cancel();
    EXPECT_FALSE(worker.isBusy());
}

} // namespace
