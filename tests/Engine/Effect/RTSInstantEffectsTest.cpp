/*
 * Checks effects that act at once on the battle, namely the order mark, mining and the animation,
 * besides the lookup of an effect object by type. SetUp adds the effect definitions, and the tests
 * apply them through the factory, then read units, weapons, movers and generators. The path map is
 * static and so shared between tests, which is why it is emptied both before and after each one.
 */
#include "Engine/Effect/RTSInstantEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/Effect/RTSEffectModel.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSPathing.h"
#include "Foundation/RTSDirector.h"
#include "Engine/SkillState/IRTSSkillState.h"
#include "Engine/Unit/RTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Platform/Scene/ActionRepeat.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

class RTSInstantEffectsTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
        edit([](RTSCfgFile& file) {
            effectIn(file, "e_quake", RTS_EFFECT_TYPE_QUAKE, {8, 2});
            effectIn(file, "e_quake_short", RTS_EFFECT_TYPE_QUAKE, {3});
            effectIn(file, "e_quake_bare", RTS_EFFECT_TYPE_QUAKE, {});
            effectIn(file, "e_mark", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {12});
            effectIn(file, "e_mine", RTS_EFFECT_TYPE_MINING, {});
            effectIn(file, "e_fog", RTS_EFFECT_TYPE_OPEN_FOG, {120});
            effectIn(file, "e_fog_bare", RTS_EFFECT_TYPE_OPEN_FOG, {});
            effectIn(file, "e_flash", RTS_EFFECT_TYPE_ADD_ANIMATION, {2})->add_params("817");
        });
    }
    void TearDown() override {
        std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
        CombatWorldTest::TearDown();
    }
};

TEST_F(RTSInstantEffectsTest, EachTypeHasItsEffectObject) {
    RTSEffectFactory* factory = RTSEffectFactory::shared();
    EXPECT_EQ(RTSAddAnimiationEffect::shared(), factory->getEffect(RTS_EFFECT_TYPE_ADD_ANIMATION));
    EXPECT_EQ(RTSQuakeEffect::shared(), factory->getEffect(RTS_EFFECT_TYPE_QUAKE));
    EXPECT_EQ(RTSMiningEffect::shared(), factory->getEffect(RTS_EFFECT_TYPE_MINING));
    EXPECT_EQ(RTSOpenFogEffect::shared(), factory->getEffect(RTS_EFFECT_TYPE_OPEN_FOG));
    // A type without an effect object yields null, so a caller has to check the result.
    EXPECT_EQ(nullptr, factory->getEffect(RTS_EFFECT_TYPE_ORDER_TARGET));
}

TEST_F(RTSInstantEffectsTest, TheForcedOrderMarkSendsTheSelectionAndMarksTheOwnArmy) {
    IRTSUnit* barracks = spawn(defender(), R"({"id": 2, "t": "56", "x": 200, "y": -100, "l": 1})");
    IRTSUnit* soldier = soldierAt(attacker(), 600, 600, 10);
    IRTSUnit* idle = soldierAt(attacker(), 650, 600, 11);
    IRTSUnit* enemy = soldierAt(defender(), 0, 300, 20);
    // The mark acts for the current player, so this has to be set before the effect is applied:
    // the selected soldier gets the order, and both attacking soldiers get the state.
    RTSGame::shared()->setCurrentPlayer(attacker());
    soldier->setSelected(true);

    // The barracks stands on the cell of the mark.
    const Vec2 mark(200, -100);
    const Vec2 cell = RTSDirector::getInstance()->layerToGrid(mark, RTSPathing::CELL);
    // The map is one flat array, row by row, and the value 2 is the id the barracks was spawned
    // with; the cell thus leads the mark to the building to attack.
    RTSPathing::MAP[static_cast<int>(cell.y) * RTSPathing::GRID + static_cast<int>(cell.x)] = 2;
    RTSEffectFactory::shared()->applyEffects(soldier, mark, {"e_mark"}, {}, {}, nullptr);
    EXPECT_EQ(barracks, soldier->getWeapon()->getModel()->getTarget()) << "the selection attacks the building";
    EXPECT_NE(barracks, idle->getWeapon()->getModel()->getTarget()) << "only the selection is ordered";
    EXPECT_TRUE(soldier->existSkillState(12));
    EXPECT_TRUE(idle->existSkillState(12)) << "every own unit carries the mark";
    EXPECT_FALSE(enemy->existSkillState(12));
    EXPECT_FALSE(barracks->existSkillState(12));

    // A free cell: the selection walks to the mark.
    std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
    const Vec2 field(-300.6f, 420.2f);
    RTSEffectFactory::shared()->applyEffects(soldier, field, {"e_mark"}, {}, {}, nullptr);
    const IRTSMoveModel* move = soldier->getMover()->getModel();
    // Both coordinates lose their fraction toward zero: -300.6 becomes -300, where rounding down
    // would give -301.
    EXPECT_EQ(-300, move->getEndX());
    EXPECT_EQ(420, move->getEndZ());
}

TEST_F(RTSInstantEffectsTest, AMiningStrokeLoadsTheWorkerFromTheGeneralGenerator) {
    IRTSUnit* worker = unitAt(defender(), "400", 0, 0, 5);
    IRTSUnit* soldier = soldierAt(defender(), 50, 0, 2);
    auto* load = dynamic_cast<RTSUnitModel*>(worker->getModel());
    ASSERT_NE(nullptr, load);
    // The load is counted in whole points, so a maximum of 15.7 caps it at 15.
    load->setMaxEnergy(15.7f);

    QVGlobals::shared()->random->init(31);
    QVRandom replica;
    replica.init(31);
    QVRandom battle;
    battle.init(7);   // the seed the battle fixture gives the battle generator

    // Stance 0 turns to 1 with the stroke, 1 and 3 mine and stay as they are, and 2 mines nothing.
    // The repeated 1s at the end fill the load up to the cap.
    const struct { unsigned stance; unsigned stanceAfter; bool mines; } cases[] = {
        {0, 1, true}, {1, 1, true}, {3, 3, true}, {2, 2, false}, {1, 1, true}, {1, 1, true}, {1, 1, true},
    };
    int expected = 0;
    for (const auto& c : cases) {
        load->setStance(c.stance);
        hit(worker, nullptr, Vec2(0, 0), {"e_mine"});
        // The replica draws only for strokes that mine, so a draw made in stance 2 would put the
        // two generators out of step. A stroke adds twice the draw: from 12, a draw of 4 would
        // give 20 and is cut to 15.
        if (c.mines) expected = std::min(expected + 2 * replica.nextInt(10), 15);
        EXPECT_EQ(c.stanceAfter, load->getStance()) << c.stance;
        EXPECT_EQ(expected, load->getCarriedAmount()) << c.stance;
    }
    EXPECT_EQ(15, load->getCarriedAmount()) << "capped at what the worker carries";
    EXPECT_EQ(battle.nextInt(), QVGlobals::shared()->battleRandom->nextInt()) << "the battle generator is untouched";

    hit(soldier, nullptr, Vec2(0, 0), {"e_mine"});
    EXPECT_EQ(0, dynamic_cast<RTSUnitModel*>(soldier->getModel())->getCarriedAmount()) << "a soldier mines nothing";
    EXPECT_EQ(0u, soldier->getModel()->getStance());
}

TEST_F(RTSInstantEffectsTest, AnAnimationWithoutPictureChangesNothingInTheBattle) {
    IRTSUnit* target = soldierAt(attacker(), 0, 0, 10);
    hit(nullptr, target, RTS_POINT_NONE(), {"e_flash"});
    // With neither source, target nor point the effect must still return and give its model back.
    hit(nullptr, nullptr, RTS_POINT_NONE(), {"e_flash"});
    EXPECT_EQ(100, life(target));
    EXPECT_TRUE(target->getSkillStates().empty());
    for (RTSEffectModel* model : RTSEffectFactory::shared()->getPool()) EXPECT_FALSE(model->isInUse());
}

} // namespace
