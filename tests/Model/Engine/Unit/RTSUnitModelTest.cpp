/*
 * Checks how an entity record becomes a unit model: its level, life, alive flag and position. Each
 * row holds one JSON record with the values expected from it. Units take their level from the
 * academy, which is set up first, while structures and heroes take theirs from the record within a
 * cap.
 */
#include "Engine/Unit/RTSUnitModel.h"

#include "Model/QVAcademy.h"
#include "support/fixtures/RTSUnitModelFixture.h"

using namespace Quarvel;

namespace {

// Unit models at the levels the academy's research gives them.
using RTSUnitModelTest = RTSUnitModelFixture;

TEST_F(RTSUnitModelTest, InitObjectFromEntityRecords) {
    // The two sides get different levels so that a mix-up shows: type 302 has 150 life at level 2
    // and 200 at level 3.
    QVAcademy::shared()->setLevel(302, 3, true);    // the attacker's research
    QVAcademy::shared()->setLevel(302, 2, false);   // the defender's
    const struct {
        const char* json;
        float level, life, maxLife;
        bool alive;
        float x, y;
        const char* label;
    } cases[] = {
        {R"({"id": 7, "t": "302", "x": 10, "y": 20})", 2, 150, 150, true, 10, 20, "own research level 2"},
        {R"({"t": "302", "attacker": true, "l": 9})", 3, 200, 200, true, 0, 0, "attacker's research, not l"},
        {R"({"t": "302", "h": 0})", 2, 150, 150, true, 0, 0, "h 0 is full life"},
        {R"({"t": "302", "h": -1})", 2, 0, 150, false, 0, 0, "h -1 is dead"},
        {R"({"t": "303", "h": 55})", 1, 400, 400, true, 0, 0, "any other h is full life"},
        {R"({"t": "52", "l": 0})", 1, 1200, 1200, true, 0, 0, "l 0 of a structure is level 1"},
        // 3 cells of footprint move the barracks down by 3 x 0.70710677.
        {R"({"t": "56", "l": 500, "x": 40, "y": 40})", 12, 1, 1, true, 40, 40 + 3 * 0.70710677f,
         "level capped by 12 upgrade times; life from missing upgrades"},
        {R"({"t": "14", "l": 7})", 3, 1, 1, true, 0, 0, "level capped by 3 costs"},
        {R"({"t": "6009", "l": 80})", 50, 1, 1, true, 0, 0, "heroes are capped at 50"},
    };
    for (const auto& c : cases) {
        // The model belongs to the test, which deletes it at the end of each round.
        RTSUnitModel* model = read(c.json);
        EXPECT_FLOAT_EQ(c.level, model->getLevel()) << c.label;
        EXPECT_FLOAT_EQ(c.life, model->getLife()) << c.label;
        EXPECT_FLOAT_EQ(c.maxLife, model->getMaxLife()) << c.label;
        EXPECT_EQ(c.alive, model->isAlive()) << c.label;
        EXPECT_FLOAT_EQ(c.x, model->getPosition().x) << c.label;
        EXPECT_FLOAT_EQ(c.y, model->getPosition().y) << c.label;
        // The starting point has to include the downward shift as well: for the barracks both are
        // 40 + 2.1213 = 42.1213.
        EXPECT_FLOAT_EQ(c.y, model->getStartingPoint().y) << c.label;
        delete model;
    }
}

} // namespace
