/*
 * Checks how a called unit, one created with a limit, uses that limit up and leaves the battle.
 * Limit type 1 counts shots through onFire(), which returns true when the shot is refused; limit
 * type 2 counts frames through onTick(). Once the limit is spent the model is marked as being
 * removed: a ground unit dies, while an aircraft stays alive until onTick() finds it off the map.
 * The tests make these two calls by hand in place of a battle loop.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/CallUnit/RTSCallUnitBiz.h"
#include "Engine/Display/IRTSDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "support/BattleWorld.h"
#include "support/ImageFiles.h"

using namespace Quarvel;

namespace {

class RTSCallUnitBizTest : public testsupport::BattleWorldTest {
protected:
    // A one-frame picture for the aircraft, so that its display has a sprite on the map.
    void givePicture(int itemId) {
        std::filesystem::create_directories(writablePath() + "assets/images");
        const std::string file = "images/sheet_" + std::to_string(itemId) + ".png";
        // The sheet is 100 wide for five frames of 20, which start at x = 0, 20, 40, 60 and 80.
        testsupport::writePng(platform::FileUtils::shared().getSearchPaths().front(), file, 100, 20);
        QVItem* item = QVConfigs::shared()->getItem(itemId);
        item->loopLength = 8;
        item->idleRows = 1;
        auto* state = new QVItem::STATE_DATA();
        state->name = "static";
        state->src = file;
        state->frameW = 20;
        state->frameH = 20;
        for (int i = 0; i < 5; ++i) {
            QVItem::FRAME_DATA frame;
            frame.x = i * 20;
            frame.width = 20;
            frame.height = 20;
            state->frames.push_back(frame);
        }
        item->addState(state);
    }
    RTSUnit* called(const std::string& type, int limitType, float amount, int id) {
        QVData* data = record("{\"id\": " + std::to_string(id) + ", \"t\": \"" + type + "\", \"x\": 0, \"y\": 0}");
        RTSUnit* unit = RTSUnitFactory::shared()->create(attacker(), data, true, limitType, amount);
        data->release();
        return unit;
    }
    static bool leaving(IRTSUnit* unit) { return unit->getModel()->getCallUnitRemoving(); }
};

TEST_F(RTSCallUnitBizTest, AShotLimitCountsWholeShotsAndThenTheUnitLeaves) {
    struct Case {
        float shots;
        int fired;
    };
    const Case cases[] = {{3, 3}, {2.7f, 2}, {0.5f, 0}};
    int id = 10;
    for (const Case& c : cases) {
        RTSUnit* unit = called("302", 1, c.shots, ++id);
        int fired = 0;
        // Five attempts are more than the largest limit of 3, so the unit should leave before the
        // cap is reached. With 2.7 shots the remaining 0.7 buys no third shot, and with 0.5 the
        // very first attempt is refused.
        for (int attempt = 0; attempt < 5 && !leaving(unit); ++attempt) {
            if (!RTSCallUnitBiz::onFire(unit)) ++fired;
            RTSCallUnitBiz::onTick(unit);
        }
        EXPECT_EQ(c.fired, fired) << c.shots;
        EXPECT_TRUE(leaving(unit));
        EXPECT_FALSE(unit->getModel()->isAlive()) << "a ground unit leaves by dying";
        EXPECT_TRUE(RTSCallUnitBiz::onFire(unit)) << "no shot once leaving";
    }
}

TEST_F(RTSCallUnitBizTest, ATimeLimitCountsFramesAndBlocksNoShots) {
    RTSUnit* unit = called("302", 2, 2, 10);
    // The limit of 2 is given in seconds and kept in frames: 2 x 40 = 80.
    EXPECT_FLOAT_EQ(80, unit->getModel()->getCallUnitLimitAmount());
    EXPECT_FALSE(RTSCallUnitBiz::onFire(unit));
    int frame = 0;
    // The cap of 200 ends the loop even if the unit never leaves.
    while (!leaving(unit) && frame < 200) {
        ++frame;
        RTSCallUnitBiz::onTick(unit);
    }
    EXPECT_EQ(80, frame);
    EXPECT_TRUE(RTSCallUnitBiz::onFire(unit)) << "a leaving unit never fires";
}

TEST_F(RTSCallUnitBizTest, ALeavingAircraftIsRemovedOnceOffTheMap) {
    givePicture(310);
    // 0.01 s is 0.4 of a frame, so the first tick already uses the limit up.
    RTSUnit* unit = called("310", 2, 0.01f, 10);
    RTSCallUnitBiz::onTick(unit);
    ASSERT_TRUE(leaving(unit));
    ASSERT_TRUE(unit->getModel()->isAlive()) << "it flies off";
    RTSSprite* sprite = unit->getDisplay()->getDisplaySprite();
    ASSERT_NE(nullptr, sprite);
    // A coordinate of 2000 either way still counts as on the map; 2001 is past it. The case that
    // keeps the unit comes first, because the second one ends its life.
    const struct {
        platform::Vec3 at;
        bool removed;
    } cases[] = {{{2000, 0, -2000}, false}, {{0, 0, 2001}, true}};
    for (const auto& c : cases) {
        sprite->setPosition3D(c.at);
        RTSCallUnitBiz::onTick(unit);
        EXPECT_EQ(c.removed, !unit->getModel()->isAlive()) << c.at.x << " " << c.at.z;
    }
    EXPECT_FALSE(unit->getDisplay()->isAttached());
}

TEST_F(RTSCallUnitBizTest, AnOrdinaryUnitIsNeverBlockedOrCounted) {
    RTSUnit* unit = spawn(attacker(), R"({"id": 10, "t": "302", "x": 0, "y": 0})");
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(RTSCallUnitBiz::onFire(unit));
        RTSCallUnitBiz::onTick(unit);
    }
    EXPECT_FALSE(leaving(unit));
    EXPECT_TRUE(unit->getModel()->isAlive());
}

} // namespace
