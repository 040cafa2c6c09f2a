#include <gtest/gtest.h>

#include <vector>

#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Game/QVBuilding.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

class RTSMapGridTest : public testsupport::BaseWorldTest {};

// The building grid names, row by row, the building that covers each cell: only standing
// buildings whose record flag "f" is set, over their whole footprint.
TEST_F(RTSMapGridTest, EachCellNamesTheStandingFlaggedBuildingOverIt) {
    QVBuilding* tower = place(R"({"id": 1, "t": "52", "l": 1, "f": 1})", 3, 5);   // 2 x 2
    QVBuilding* unflagged = place(R"({"id": 2, "t": "52", "l": 1})", 10, 10);
    QVBuilding* fallen = place(R"({"id": 3, "t": "52", "l": 1, "f": 1})", 20, 20);
    ASSERT_TRUE(tower && unflagged && fallen);
    ASSERT_EQ(2, tower->getFootprintSize());
    fallen->getModel()->setAlive(false);

    RTSMap map;
    map.initMap();
    std::vector<IRTSBuilding*> cells;
    map.saveGridInfo(cells);
    ASSERT_EQ(1600u, cells.size());
    int covered = 0;
    for (IRTSBuilding* cell : cells) covered += cell ? 1 : 0;
    EXPECT_EQ(4, covered);
    for (int j = 5; j < 7; ++j) {
        for (int i = 3; i < 5; ++i) EXPECT_EQ(tower, cells[j * 40 + i]) << i << "," << j;
    }
    EXPECT_EQ(nullptr, cells[10 * 40 + 10]);
    EXPECT_EQ(nullptr, cells[20 * 40 + 20]);
}

} // namespace
