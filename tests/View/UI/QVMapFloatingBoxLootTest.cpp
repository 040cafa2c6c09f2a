// The loot a viewed base offers, by the level of the player's own base centre.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVMapFloatingBox.h"
#include "support/BaseWorld.h"

namespace {

using namespace Quarvel;

class QVMapFloatingBoxLootTest : public testsupport::BaseWorldTest {};

TEST_F(QVMapFloatingBoxLootTest, UraniumShowsAboveBaseCentreLevelFourWhenThereIsSome) {
    // The key ends in the id of the record below, so the box takes this base as already viewed and
    // fills in its loot.
    QVStorage::shared()->setValue("view_look7002", "true");
    // Loot is half of each rr value, cut to a whole number: 90 gives 45, 7 gives 3. Uranium needs
    // both a centre above level 4 and a half that is not zero, so level 4 with 40 shows none, and
    // neither does level 5 with 1, because 1 / 2 is 0.
    const struct {
        int centreLevel;
        int rr3;
        bool uranium;
    } cases[] = {{4, 40, false}, {5, 40, true}, {5, 1, false}, {6, 0, false}};
    for (const auto& c : cases) {
        QVBuilding* centre = place(R"({"id": 1, "t": 14, "l": )" + std::to_string(c.centreLevel) + "}", 10, 10);
        ASSERT_NE(nullptr, centre);
        QVData* record = QVJson::decode(R"({"ld": 32, "st": 0, "id": 7002, "bt": 2, "rr1": 90, "rr2": 7, "rr3": )" +
                                        std::to_string(c.rr3) + "}");
        QVMapFloatingBox* box = QVMapFloatingBox::shared();
        box->init(record, platform::Vec2(0, 0));
        record->release();
        EXPECT_EQ(45, box->getLoot()[0]);
        EXPECT_EQ(3, box->getLoot()[1]);
        EXPECT_EQ(c.rr3 / 2, box->getLoot()[2]);
        EXPECT_EQ(c.uranium, box->isUraniumShown()) << c.centreLevel << " " << c.rr3;
        platform::Node* label = box->getLootPanel()->getChildByTag(1003);
        // At level 4 the label may be absent, so there the flag alone is checked.
        if (c.centreLevel > 4) {
            ASSERT_NE(nullptr, label);
            EXPECT_EQ(c.uranium, label->isVisible());
        }
        // The next case places its centre with the same id on the same cell, so the world is
        // emptied first.
        QVEntityManager::shared()->clear();
    }
}

} // namespace
