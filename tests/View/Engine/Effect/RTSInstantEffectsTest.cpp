/*
 * Applies quake and fog effects through the effect factory and reads the result from the shared
 * game layer. A quake is found there as a repeat action under a fixed tag, an opened fog as the
 * count, centre and radius kept by the mask layer. The effects are written into the configuration
 * in SetUp with their amounts in braces, some with too few, to test the defaults.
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
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// The instant effects that shake the game's own game layer or open its fog.
class RTSInstantEffectsTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        // The path map is static and outlives a test, so it is cleared here and again in TearDown.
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
    // The fog layer and the running quake belong to the shared game layer, so they are taken off
    // before the base class tears down its world; otherwise the next test would start with them.
    void TearDown() override {
        std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
        if (QVGameLayer* layer = QVGameLayer::shared()) {
            layer->setMaskBlackLayer(nullptr);
            layer->stopAllActions();
        }
        CombatWorldTest::TearDown();
    }
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
};

TEST_F(RTSInstantEffectsTest, AQuakeShakesTheViewForItsDurationWithItsStrength) {
    ASSERT_NE(nullptr, gameLayer());
    // The rounding comes before the duration is applied: 2.5 becomes 2, and 2 x 2 = 4 rounds.
    // Multiplying first would give 5.
    const struct { const char* effect; unsigned rounds; const char* label; } cases[] = {
        {"e_quake", 4, "strength 8 for 2: 2.5 rounds a unit, rounded down"},
        {"e_quake_short", 2, "no duration counts as 1"},
        {"e_quake_bare", 2, "no amounts: the least quake"},
    };
    for (const auto& c : cases) {
        // Neither a player nor a target is needed.
        RTSEffectFactory::shared()->applyEffects(nullptr, Vec2(0, 0), {c.effect}, {}, {}, nullptr);
        // No frame runs between the cases, so the 4 rounds of the first quake would still be found
        // under the tag if the second quake didn't take its place.
        auto* quake = dynamic_cast<platform::Repeat*>(gameLayer()->getActionByTag(QVGameLayer::QUAKE_ACTION_TAG));
        ASSERT_NE(nullptr, quake) << c.label;
        EXPECT_EQ(c.rounds, quake->getTimes()) << c.label;
    }
}

TEST_F(RTSInstantEffectsTest, OpenFogOpensAroundTheTargetWhenThereIsAFogLayer) {
    IRTSUnit* scout = soldierAt(attacker(), 120, -40, 10);
    RTSEffectFactory::shared()->applyEffects(nullptr, scout, {"e_fog"}, {}, {}, nullptr);   // no fog: nothing

    gameLayer()->setMaskBlackLayer(QVMaskBlackLayer::create());
    QVMaskBlackLayer* fog = gameLayer()->getMaskBlackLayer();
    ASSERT_NE(nullptr, fog);
    // The count is a running total over the cases. A target wins over the point given with it, so
    // the first opening is at the scout and not at (500, 500). Without a place, or without a
    // radius, nothing opens: the count stays at 2 and the centre at (-70, 30).
    const struct { IRTSUnit* target; Vec2 point; const char* effect; unsigned opened; Vec2 center; } cases[] = {
        {scout, Vec2(500, 500), "e_fog", 1, Vec2(120, -40)},
        {nullptr, Vec2(-70, 30), "e_fog", 2, Vec2(-70, 30)},
        {nullptr, RTS_POINT_NONE(), "e_fog", 2, Vec2(-70, 30)},
        {nullptr, Vec2(10, 10), "e_fog_bare", 2, Vec2(-70, 30)},
    };
    for (const auto& c : cases) {
        hit(nullptr, c.target, c.point, {c.effect});
        EXPECT_EQ(c.opened, fog->getOpenFogCount()) << c.effect;
        EXPECT_EQ(c.center, fog->getLastOpenedCenter()) << c.effect;
        // After the cases that open nothing, 120 is still the radius of the opening before.
        EXPECT_EQ(120, fog->getLastOpenedRadius()) << c.effect;
    }
}

} // namespace
