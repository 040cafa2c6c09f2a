/*
 * Drives the timed factories and the weapon fire queue by hand, one tick call per frame, and reads
 * the outcome from a wounded soldier's life, the items still held or the number of projectiles.
 * Effects and weapons are written into the configuration through edit before anything refers to
 * them by id. The factories are shared objects that keep their items between calls, so an item
 * that has done its work must also be gone from the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Effect/RTSDotEffectFactory.h"
#include "Engine/Effect/RTSOrderTargetEffectFactory.h"
#include "Engine/Weapon/RTSWeaponFireDot.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

// Damage-over-time spots, orders at a point and weapon fire items of a battle that stands
// alone; the spot's effect is a heal of 1 on the soldiers at the spot, so each application
// shows as one point of life.
class RTSTimedEffectsTest : public testsupport::CombatWorldTest {
protected:
    void SetUp() override {
        CombatWorldTest::SetUp();
        source_ = soldierAt(attacker(), 500, 500, 1);
    }

    // A dot effect of the amounts whose spot heals the units within 50 of it.
    std::string dotEffect(const std::vector<float>& amounts, const std::string& heal = "e_tick") {
        // The counter gives each call its own id (e_dot1, e_dot2), so one test can hold several
        // dot effects with different amounts.
        const std::string id = "e_dot" + std::to_string(++effects_);
        edit([&](RTSCfgFile& file) {
            // The heal is added once; a later call finds it by id and only refers to it, so no two
            // effects share an id.
            if (!findEffect(file, heal)) effectIn(file, heal, RTS_EFFECT_TYPE_LIFE, {1, 50});
            effectIn(file, id, RTS_EFFECT_TYPE_ADD_DOT, amounts)->add_params(heal);
        });
        return id;
    }
    static bool findEffect(RTSCfgFile& file, const std::string& id) {
        for (const RTSCfgEffect& effect : file.effects()) {
            if (effect.id() == id) return true;
        }
        return false;
    }
    IRTSUnit* wounded(float x, float y, int id) {
        IRTSUnit* unit = soldierAt(attacker(), x, y, id);
        // Starting at 10 leaves room to gain life, so one heal reads as 11.
        unit->getModel()->setLife(10);
        return unit;
    }

    IRTSUnit* source_ = nullptr;
    int effects_ = 0;
};

TEST_F(RTSTimedEffectsTest, NoDotWithoutTwoAmountsOrWhenAimedAtAUnit) {
    IRTSUnit* marker = wounded(0, 0, 10);
    hit(source_, nullptr, Vec2(0, 0), {dotEffect({3})});
    EXPECT_TRUE(RTSDotEffectFactory::shared()->getItems().empty());
    // The amounts are sufficient here and only the aim differs, so the list stays empty because a
    // unit is targeted and no point is given.
    hit(source_, marker, RTS_POINT_NONE(), {dotEffect({3, 1})});
    EXPECT_TRUE(RTSDotEffectFactory::shared()->getItems().empty()) << "a spot lies on the ground";
    hit(source_, nullptr, Vec2(0, 0), {dotEffect({3, 1})});
    EXPECT_EQ(1u, RTSDotEffectFactory::shared()->getItems().size());
}

TEST_F(RTSTimedEffectsTest, AnOrderAtAPointAppliesWhenItsOwnerArrivesAndPassesOnWhenItDies) {
    edit([](RTSCfgFile& file) { effectIn(file, "e_tick", RTS_EFFECT_TYPE_LIFE, {1, 50}); });
    IRTSUnit* leader = spawn(attacker(), R"({"id": 10, "t": "302", "x": 300, "y": 0, "c": 1})");
    // The follower shares the leader's group, which is where a new owner is looked for.
    IRTSUnit* follower = spawn(attacker(), R"({"id": 11, "t": "302", "x": 200, "y": 0, "c": 1})");
    IRTSUnit* marker = wounded(0, 0, 12);
    RTSOrderTargetEffectItem* item = RTSOrderTargetEffectItem::create();
    item->setOwnerUnit(leader);
    item->setOwnerPlayer(attacker());
    item->setTargetPoint(Vec2(0, 0));
    item->setEffectIds({"e_tick"});
    RTSOrderTargetEffectFactory::shared()->add(item);
    RTSOrderTargetEffectFactory::shared()->tick();
    EXPECT_FLOAT_EQ(10, life(marker)) << "300 away";
    leader->adjustHealth(-1000, false);
    // This tick only hands the order over: the follower stands 200 away, so the heal waits until
    // it has been moved to 30.
    RTSOrderTargetEffectFactory::shared()->tick();
    EXPECT_EQ(follower, item->getOwnerUnit()) << "the group's first living unit takes the order";
    follower->getModel()->setPosition(Vec2(30, 0));
    RTSOrderTargetEffectFactory::shared()->tick();
    EXPECT_FLOAT_EQ(11, life(marker));
    EXPECT_TRUE(RTSOrderTargetEffectFactory::shared()->getItems().empty());
}

TEST_F(RTSTimedEffectsTest, AWeaponFireItemFiresItsCountOfShotsAtItsRate) {
    edit([](RTSCfgFile& file) {
        RTSCfgWeapon* volley = weaponIn(file, "w_volley");
        volley->set_projectilerate(3);
        volley->set_projectilecount(2);
    });
    RTSWeaponFireDot::shared()->fire(source_, "w_volley", Vec2(0, 0));
    // A missing shooter and an unknown weapon id add no item, so the count below stays at the one
    // valid call.
    RTSWeaponFireDot::shared()->fire(nullptr, "w_volley", Vec2(0, 0));
    RTSWeaponFireDot::shared()->fire(source_, "w_none", Vec2(0, 0));
    ASSERT_EQ(1u, RTSWeaponFireDot::shared()->getItems().size());
    std::vector<int> shotFrames;
    // Rate 3 and count 2 give shots on frames 3 and 6; running on to 10 shows that frame 9 brings
    // no third one.
    for (int frame = 1; frame <= 10; ++frame) {
        const size_t before = manager()->getProjectiles().size();
        RTSWeaponFireDot::shared()->tick();
        if (manager()->getProjectiles().size() > before) shotFrames.push_back(frame);
    }
    EXPECT_EQ((std::vector<int>{3, 6}), shotFrames);
    EXPECT_TRUE(RTSWeaponFireDot::shared()->getItems().empty());
}

} // namespace
