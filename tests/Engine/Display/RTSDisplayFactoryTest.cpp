/*
 * Checks which display class a unit gets and what that display works out from its picture item.
 * The fixture reloads the battle data with four more projectile units, so that a spawned type
 * leads through its configured display type to one class. Sizes, height and aspect ratio come from
 * the item, so a test adds the picture states before it spawns the unit, or else sets the config
 * again. Hit positions follow different rules for ground units, aircraft and structures.
 */
#include "Engine/Display/RTSDisplayFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "Engine/Display/RTSAirUnitDisplay.h"
#include "Engine/Display/RTSDisplayNone.h"
#include "Engine/Display/RTSProjectileFireDisplay.h"
#include "Engine/Display/RTSProjectileLaserDisplay.h"
#include "Engine/Display/RTSProjectileMissileDisplay.h"
#include "Engine/Display/RTSUnitDisplay.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

class RTSDisplayFactoryTest : public testsupport::BattleWorldTest {
protected:
    // The battle data with one more unit type of each display type.
    void SetUp() override {
        BattleWorldTest::SetUp();
        resetBattleData();
        RTSConfig::RTSCfgFile file = battleFile();
        // The order fixes the ids that the tests use: 901 missile, 902 laser, 903 fire, 904 none.
        const RTSConfig::RTS_DISPLAY_TYPE types[] = {
            RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_MISSILE, RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_LASER,
            RTSConfig::RTS_DISPLAY_TYPE_PROJECTILE_FIRE, RTSConfig::RTS_DISPLAY_TYPE_NONE};
        int id = 901;
        for (RTSConfig::RTS_DISPLAY_TYPE type : types) {
            RTSConfig::RTSCfgUnit* unit = file.add_units();
            unit->set_id(std::to_string(id++));
            unit->set_attributes(RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_PROJECTILE);
            unit->mutable_display()->set_displaytype(type);
            unit->mutable_display()->set_displayid("");
        }
        loadDataFile(file);
    }

    // A display state of the item: frames of the heights, frameW x frameH, offsetY.
    static void addState(int itemId, const char* name, int frameW, int frameH, int offsetY,
                         std::initializer_list<int> heights) {
        QVItem::STATE_DATA* state = new QVItem::STATE_DATA();
        state->name = name;
        state->frameW = frameW;
        state->frameH = frameH;
        state->offsetY = offsetY;
        for (int h : heights) {
            // Only the height is filled in; the other frame values keep their defaults, as no test
            // here checks them.
            QVItem::FRAME_DATA frame;
            frame.height = h;
            state->frames.push_back(frame);
        }
        QVConfigs::shared()->getItem(itemId)->addState(state);
    }
};

TEST_F(RTSDisplayFactoryTest, TheDisplayTypeChoosesTheDisplay) {
    const struct { const char* type; const std::type_info& display; } cases[] = {
        {"302", typeid(RTSUnitDisplay)},
        {"310", typeid(RTSAirUnitDisplay)},
        {"901", typeid(RTSProjectileMissileDisplay)},
        {"902", typeid(RTSProjectileLaserDisplay)},
        {"903", typeid(RTSProjectileFireDisplay)},
        {"904", typeid(RTSDisplayNone)},
    };
    for (const auto& c : cases) {
        RTSUnit* unit = spawn(attacker(), std::string(R"({"t": ")") + c.type + R"("})");
        ASSERT_NE(nullptr, unit) << c.type;
        const auto* display = unit->getDisplay();
        // typeid looks at the object behind the pointer to find its real class, so null must be
        // ruled out first. The names are compared as strings, so that a failure prints both.
        ASSERT_NE(nullptr, display) << c.type;
        EXPECT_EQ(std::string(c.display.name()), typeid(*display).name()) << c.type;
        EXPECT_EQ(c.type, unit->getDisplay()->getConfig()->displayid()) << "an empty display id names the type";
    }
}

TEST_F(RTSDisplayFactoryTest, SizesHeightAndAspectRatioComeFromTheItem) {
    QVItem* item = QVConfigs::shared()->getItem(303);
    item->sizeX = 2;
    item->sizeY = 3;
    // The highest frame: trunc(40 x 0.5 + 70 x 0.5 - 10) = 45.
    addState(303, "static", 60, 40, 10, {50, 70, 30});
    addState(310, "static", 30, 60, 0, {20});
    addState(302, "static", 0, 0, 0, {10});
    // Height is half the frame height plus half the picture height less the offset: 30 + 10 = 40
    // for the aircraft and 0 + 5 = 5 for the soldier. The ratio is the longer side over the
    // shorter, so 60 x 40 gives 1.5 and 30 x 60 gives 2. With both sides 0 the ratio is 0, where a
    // division would give no finite number.
    const struct { const char* type; int sizeX, sizeY, height, flight; float ratio; const char* label; } cases[] = {
        {"303", 2, 3, 45, 0, 1.5f, "a wide drawing"},
        {"310", 0, 0, 40, 300, 2, "a tall drawing gives the inverse; aircraft fly at 300"},
        {"302", 0, 0, 5, 0, 0, "a state without frame sizes has no ratio"},
    };
    for (const auto& c : cases) {
        RTSUnit* unit = spawn(attacker(), std::string(R"({"t": ")") + c.type + R"(", "x": 10, "y": 20})");
        const IRTSDisplay* display = unit->getDisplay();
        EXPECT_EQ(c.sizeX, display->getSizeX()) << c.label;
        EXPECT_EQ(c.sizeY, display->getSizeY()) << c.label;
        EXPECT_EQ(c.height, display->getHeight()) << c.label;
        EXPECT_EQ(c.flight, display->getFlightHeight()) << c.label;
        EXPECT_FLOAT_EQ(c.ratio, display->getAspectRatio()) << c.label;
        EXPECT_TRUE(std::isfinite(display->getAspectRatio())) << c.label;
        EXPECT_EQ("static", display->getDisplayState()) << c.label;
        EXPECT_TRUE(display->isAttached()) << "attached with its item: " << c.label;
    }
}

TEST_F(RTSDisplayFactoryTest, HitPositions) {
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 10, "y": 20})");
    RTSUnit* aircraft = spawn(attacker(), R"({"t": "310", "x": 10, "y": 20})");
    addState(310, "static", 30, 60, 0, {20});
    // The aircraft was spawned before its picture state existed. Setting its own config again
    // makes the display take up the new state.
    aircraft->getDisplay()->setConfig(aircraft->getDisplay()->getConfig());
    EXPECT_EQ(Vec2(10, 20), soldier->getDisplay()->getHitPosition());
    // Map x and y become x and z in space, where y is the height. The point the shot comes from
    // makes no difference for the soldier.
    EXPECT_EQ(Vec3(10, 0, 20), soldier->getDisplay()->getHitPosition3D(Vec2(0, 0)));
    EXPECT_EQ(Vec2(10, 320), aircraft->getDisplay()->getHitPosition()) << "raised by the flight height";

    // A structure is hit on its side towards +z, within its attackable size.
    RTSUnit* tower = spawn(defender(), R"({"t": "52", "x": 100, "y": 100})");
    tower->getModel()->setAttackableSize(20);
    // Two of the shots come from the -z side, (0, 0) and (100, -50), and must still land on the +z
    // half. Only the bounds of the hit are checked, a radius of 20 around the centre, with 0.001
    // allowed for rounding.
    for (const Vec2& from : {Vec2(0, 0), Vec2(200, 300), Vec2(100, -50)}) {
        const Vec3 hit = tower->getDisplay()->getHitPosition3D(from);
        const float dx = hit.x - 100, dz = hit.z - 100;
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 20.001f);
        EXPECT_GE(dz, -0.001f) << "the +z half";
        EXPECT_EQ(0, hit.y);
    }
    tower->getModel()->setAttackableSize(0);
    EXPECT_EQ(Vec3(100, 0, 100), tower->getDisplay()->getHitPosition3D(Vec2(0, 0))) << "no size, its centre";
}

} // namespace
