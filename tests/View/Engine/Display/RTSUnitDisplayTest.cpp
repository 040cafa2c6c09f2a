/*
 * Spawns units and checks where their pictures end up in the game layer and what becomes of them.
 * Spawning attaches a drawing, a shadow and a health bar to a layer that depends on the unit;
 * later state changes, shots and skills add to these nodes or take them away. Sheets and
 * configuration have to be ready before a unit is spawned, since its display is built from them.
 * Effects come from a pool shared by all units, so some checks go through RTSEffects instead of
 * the unit's display.
 */
#include "Engine/Display/RTSUnitDisplay.h"

#include "View/UI/QVGameLayer.h"
#include "support/fixtures/RTSUnitDisplayFixture.h"

using namespace Quarvel;
using platform::Vec2;
using platform::Vec3;

namespace {

// The units' pictures in the layers of the game's own game layer.
class RTSUnitDisplayTest : public RTSUnitDisplayFixture {
protected:
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
};

TEST_F(RTSUnitDisplayTest, AttachPutsEachPictureInItsLayer) {
    unitSheet(302, 1, 0, 0);
    unitSheet(310, 1, 0, 0);
    unitSheet(350, 1, 0, 0);
    unitSheet(303, 1, 0, 0);
    // 50 and 51 lie on either side of the limit between the small shadow, 30 wide, and the large
    // one, 60 wide. Both are set before the units are spawned.
    QVConfigs::shared()->getItem(302)->sizeX = 50;
    QVConfigs::shared()->getItem(303)->sizeX = 51;
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 10, "y": 20})");
    RTSUnit* tank = spawn(attacker(), R"({"t": "303", "x": 30, "y": 40})");
    RTSUnit* aircraft = spawn(attacker(), R"({"t": "310", "x": 50, "y": 60})");

    RTSUnitDisplay* d = displayOf(soldier);
    EXPECT_EQ(gameLayer()->getUnitLayer(), d->getDisplaySprite()->getParent());
    EXPECT_EQ(QVGameLayer::Z_UNITS, d->getDisplaySprite()->getParent()->getLocalZOrder());
    // The map's y becomes the third coordinate and the second is the height: 10, 20 on the ground
    // turns into (10, 0, 20), and the aircraft at 50, 60 into (50, 300, 60).
    EXPECT_EQ(Vec3(10, 0, 20), d->getDisplaySprite()->getPosition3D());
    ASSERT_NE(nullptr, d->getShadow());
    EXPECT_EQ(gameLayer()->getUnitLayer(), d->getShadow()->getParent());
    EXPECT_EQ(30, d->getShadow()->getAnimation()->getContentSize().width) << "sizeX 50: the small shadow";
    EXPECT_EQ(60, displayOf(tank)->getShadow()->getAnimation()->getContentSize().width) << "sizeX 51: the large one";
    ASSERT_NE(nullptr, d->getHeaderInfoHolder());
    EXPECT_EQ(gameLayer()->getUnitLayer(), d->getHeaderInfoHolder()->getParent());

    RTSUnitDisplay* a = displayOf(aircraft);
    EXPECT_EQ(gameLayer()->getAirLayer(), a->getDisplaySprite()->getParent());
    EXPECT_EQ(QVGameLayer::Z_AIR, a->getDisplaySprite()->getParent()->getLocalZOrder());
    EXPECT_EQ(Vec3(50, 300, 60), a->getDisplaySprite()->getPosition3D()) << "at its flight height";
    EXPECT_EQ(platform::Color3B(10, 10, 10), a->getShadow()->getColor()) << "its own drawing, dark";
    // The aircraft's shadow is drawn at the square root of one half, about 0.707.
    EXPECT_FLOAT_EQ(0.70710677f, a->getShadow()->getBody()->getScaleX());

    // The footer mark lives in the bodies layer; its picture is missing here, so the
    // node stays empty and the gap is logged.
    platform::LogBuffer::clear();
    d->showFooterIcon(QV_ENGINE_UNIT_FOOTER_ICON_SELECTED);
    ASSERT_NE(nullptr, d->getFooterIconNode());
    EXPECT_EQ(gameLayer()->getBodiesLayer(), d->getFooterIconNode()->getParent());
    EXPECT_EQ(QVGameLayer::Z_BODIES, gameLayer()->getBodiesLayer()->getLocalZOrder());
    EXPECT_EQ(0u, d->getFooterIconNode()->getChildrenCount());
    // The missing picture shows only in the log, which was cleared just before, so the message
    // must come from this call.
    EXPECT_TRUE(platform::LogBuffer::contains("selected_128.png"));
    d->hideFooterIcon();
    EXPECT_EQ(nullptr, d->getFooterIconNode());
    // Hiding the mark takes its node out of the layer as well; clearing the display's pointer
    // would not be enough.
    EXPECT_EQ(0u, gameLayer()->getBodiesLayer()->getChildrenCount());
}

TEST_F(RTSUnitDisplayTest, TheTransportVehicleDrivesInTheVehicleLayer) {
    RTSConfig::RTSCfgFile file = battleFile();
    RTSConfig::RTSCfgUnit* vehicle = file.add_units();
    vehicle->CopyFrom(file.units(4));   // the tank's definition
    // Must follow CopyFrom(), which replaces all fields and would bring the copied unit's id back.
    vehicle->set_id("350");
    // The earlier battle data is dropped before the extended file is loaded, and the spawn below
    // can find 350 only after that.
    resetBattleData();
    loadDataFile(file);
    unitSheet(350, 1, 0, 0);
    RTSUnit* unit = spawn(attacker(), R"({"t": "350"})");
    ASSERT_NE(nullptr, unit);
    // Everything but the id was copied from another unit, so it is the id 350 that puts the
    // picture into this layer.
    EXPECT_EQ(gameLayer()->getDebrisLayer(), unit->getDisplay()->getDisplaySprite()->getParent());
    EXPECT_EQ(QVGameLayer::Z_DEBRIS, gameLayer()->getDebrisLayer()->getLocalZOrder());
}

TEST_F(RTSUnitDisplayTest, DestroyedUnitsLeaveTheViewAndStructuresShowTheirRuin) {
    unitSheet(303, 1, 0, 0);
    addSheet(52, "static", 1, 40, 40);
    // The ruin is 50 wide and the standing tower 40, so the width read at the end tells which of
    // the two is drawn.
    addSheet(52, "destroyed", 1, 50, 30);
    RTSUnit* tank = spawn(attacker(), R"({"t": "303"})");
    RTSUnit* tower = spawn(defender(), R"({"t": "52", "x": 100, "y": 100})");
    // Taken after both units are spawned, so that only what the tank loses changes the count.
    const unsigned unitsBefore = gameLayer()->getUnitLayer()->getChildrenCount();

    tank->getDisplay()->changeState("destroyed");
    EXPECT_EQ(nullptr, tank->getDisplay()->getDisplaySprite());
    EXPECT_FALSE(tank->getDisplay()->isAttached());
    EXPECT_EQ(unitsBefore - 3, gameLayer()->getUnitLayer()->getChildrenCount()) << "drawing, shadow and health bar";

    tower->getDisplay()->changeState("destroyed");
    // Unlike the tank, the tower has a sheet for its destroyed state, so it keeps a sprite and
    // stays attached.
    ASSERT_NE(nullptr, tower->getDisplay()->getDisplaySprite());
    EXPECT_TRUE(tower->getDisplay()->isAttached());
    EXPECT_EQ(50, tower->getDisplay()->getDisplaySprite()->getAnimation()->getContentSize().width);
}

TEST_F(RTSUnitDisplayTest, FiringShowsTheDisplaysParticlesAtTheMuzzle) {
    unitSheet(302, 1, 0, 0);
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 10, "y": 20})");
    // The records go into the configuration of the spawned soldier's model, and showParticles()
    // below reads them from there by tag.
    RTSConfig::RTSCfgDisplay* record = soldier->getModel()->getConfig()->mutable_display();
    auto add = [&](const char* sprite, int probability) {
        RTSConfig::RTSCfgParticle* p = record->add_particles();
        p->set_tag(RTSConfig::RTS_PARTICLE_TAG_FIRED);
        p->set_sprite(sprite);
        p->set_speed(0);
        p->set_interval(0);
        p->set_rotation(0);
        p->set_direction(0);
        p->set_scale(1);
        p->set_count(1);
        p->set_probability(probability);
        p->set_lifetime(0.75f);
        p->set_offsettype(RTSConfig::RTS_PARTICLE_OFFSET_TYPE_FIRE_POSITION);
    };
    // Both records have probability 0 and both still show, so a zero here does not mean that a
    // particle never appears.
    add("800", 0);
    add("701", 0);
    IRTSDisplay* display = soldier->getDisplay();
    // The angle is set before the shot, because the flash takes its turn from it: 90 gives -90 in
    // its rotation.
    display->setMoveAngle(90);
    display->showParticles(RTSConfig::RTS_PARTICLE_TAG_FIRED, soldier);
    display->showParticles(RTSConfig::RTS_PARTICLE_TAG_DEAD, soldier);   // no record of that tag

    // Shell cases live in the same layer as the flash, so they are subtracted: one flash is left,
    // and the record for 701 adds no flash of its own.
    ASSERT_EQ(1u, gameLayer()->getUpperBuildingEffectLayer()->getChildrenCount() -
                      RTSEffects::shared()->getShellCases().size());
    RTSSprite* flash = nullptr;
    // The pool may hold other sprites, so the flash is looked up by its name and not by its place.
    for (RTSSprite* s : RTSEffects::shared()->getEffectPool()) {
        if (s->getName() == "800") flash = s;
    }
    ASSERT_NE(nullptr, flash);
    EXPECT_EQ(Vec3(-90, -90, 0), flash->getRotation3D()) << "turned with the unit";
    EXPECT_EQ(0, flash->getLocalZOrder()) << "the record's index";
    // 0.75 has an exact binary form, so the float in the record still equals the double compared
    // here.
    EXPECT_DOUBLE_EQ(0.75, flash->getAnimation()->getLifecycle());
    EXPECT_EQ(1u, RTSEffects::shared()->getShellCases().size()) << "sprite 701 ejects a shell case";
    EXPECT_TRUE(RTSEffects::shared()->getShellCases().front()->isActive());
}

TEST_F(RTSUnitDisplayTest, SkillAnimationsFollowTheUnitAndReturnToThePool) {
    unitSheet(302, 1, 0, 0);
    RTSUnit* soldier = spawn(attacker(), R"({"t": "302", "x": 10, "y": 20})");
    RTSUnitDisplay* display = displayOf(soldier);
    display->addAnimation("800", soldier);
    display->addAnimation("800", soldier);   // shown once
    display->addAnimation("999", soldier);   // no such effect
    // Three calls leave one entry: the repeated name is not added again and the unknown one adds
    // nothing.
    ASSERT_EQ(1u, display->getAnimations().size());
    ASSERT_NE(nullptr, display->getAnimationHolder());
    EXPECT_EQ(gameLayer()->getUpperBuildingEffectLayer(), display->getAnimationHolder()->getParent());
    // The pointer is kept for the end of the test, where the pool has to hand out this same
    // object.
    RTSSprite* effect = display->getAnimations().at("800");
    EXPECT_EQ(display->getAnimationHolder(), effect->getParent());
    EXPECT_FLOAT_EQ(1.0f / 50, effect->getBody()->getScaleX()) << "radius 1 of 50";
    EXPECT_EQ(-1, effect->getAnimation()->getLoopCount()) << "loops for ever";

    soldier->getModel()->setPosition3D(Vec3(40, 0, 70));
    // Moving the model is followed by a tick, which brings the holder to the unit's new place; the
    // effects hang below the holder and move along with it.
    display->tick(0.025f);
    EXPECT_EQ(Vec3(40, 0, 70), display->getAnimationHolder()->getPosition3D());

    display->removeAnimation("800");
    EXPECT_TRUE(display->getAnimations().empty());
    // The pool returns the very sprite that was just removed, so removing an effect frees it for
    // reuse instead of destroying it.
    EXPECT_EQ(effect, RTSEffects::shared()->getPool(800, "static")) << "free again";
    display->removeAnimations();
    // removeAnimations() also clears the holder, even though no effect was left to remove.
    EXPECT_EQ(nullptr, display->getAnimationHolder());
}

} // namespace
