/*
 * Tests how configured numbers and upgrade tables combine into the amounts a battle reads. The
 * helpers build an in-memory config file, the fixture loads it, and the shared upgrade system then
 * answers by property, record id and level or rewrites an effect or passive ability for a unit.
 * Levels are kept on the player, either player-wide or for one unit id, and the test unit ties a
 * model id to such a player. Data has to be loaded before a query, and levels set before an
 * upgrade that should see them. Level 1 stands for the configured record, so the first entry of an
 * upgrade table answers level 2.
 */
#include "Engine/Upgrade/RTSUpgradeSystem.h"

#include <vector>

#include "Engine/Effect/IRTSEffectModel.h"
#include "Engine/Game/RTSPlayer.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"
#include "Engine/Upgrade/RTSUpgradeLevel.h"
#include "Engine/Upgrade/RTSUpgradeFactory.h"
#include "Engine/Upgrade/RTSUpgradeLevels.h"
#include "Engine/Upgrade/UpgradeBiz.h"
#include "support/BattleData.h"

using namespace RTSConfig;
using namespace Quarvel;

namespace {

// The meaning of an amount depends on its position and on the effect type, so the vector's order
// is kept. The returned record still belongs to the file; callers use it to add what this helper
// does not take, such as a probability or params.
RTSCfgEffect* addEffect(RTSCfgFile& file, const std::string& id, RTS_EFFECT_TYPE type,
                        const std::vector<float>& amounts) {
    RTSCfgEffect* effect = file.add_effects();
    effect->set_id(id);
    effect->set_type(type);
    for (float amount : amounts) effect->add_amounts(amount);
    return effect;
}

// One table with one item over the targets; level k + 2 sets every (type, amount) of
// levels[k].
struct Property {
    RTS_PROPERTY_TYPE type;
    // Replaces the configured number instead of adding to it: 110 over a range of 100 reads as
    // 110, not 210.
    float amount;
};
// By default the table goes by the owner's unit level and applies to a single unit. Tests of other
// level sources or of model items pass the last two arguments.
RTSCfgUpgrade* addUpgrade(RTSCfgFile& file, const std::string& id, std::vector<std::string> targets,
                          const std::vector<std::vector<Property>>& levels,
                          RTS_UPGRADE_LEVEL_TYPE levelType = RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL,
                          RTS_UPGRADE_APPLY_TYPE apply = RTS_UPGRADE_APPLY_TYPE_UNIT) {
    RTSCfgUpgrade* upgrade = file.add_upgrades();
    upgrade->set_id(id);
    upgrade->set_leveltype(levelType);
    RTSCfgUpgradeItem* item = upgrade->add_items();
    item->set_apply(apply);
    for (const std::string& target : targets) item->add_targets(target);
    for (const auto& level : levels) {
        // An empty inner vector still adds a record, so later entries keep their level numbers.
        // Tests that only look at recorded levels pass such empty entries.
        RTSCfgUpgradeLevel* record = item->add_levels();
        record->set_time(0);
        for (const Property& property : level) {
            RTSCfgUpgradeProperty* p = record->add_properties();
            p->set_type(property.type);
            p->set_amount(property.amount);
        }
    }
    return upgrade;
}

// A unit of a player, with the model id.
class TestUnit {
public:
    // The player is retained for as long as this object lives, since the unit and the tests keep
    // using it through plain pointers; the destructor gives that reference back.
    explicit TestUnit(uint32_t id) : player_(RTSPlayer::create()) {
        player_->retain();
        auto* model = new IRTSUnitModel();
        // Tests pass this same number as the unit id when they set a level. With a different
        // number the upgrade would find no level for the unit and leave its effects as configured.
        model->setId(id);
        unit_.setModel(model);
        // The owner is the way from a unit to its recorded levels; an effect applied by a unit
        // without a player is not upgraded.
        unit_.setOwnerPlayer(player_);
    }
    ~TestUnit() { player_->release(); }
    IRTSUnit* unit() { return &unit_; }
    RTSPlayer* player() { return player_; }
    RTSUpgradeLevels* levels() { return player_->getUpgradeLevels(); }

private:
    RTSPlayer* player_;
    IRTSUnit unit_;
};

} // namespace

// The tests share one upgrade system, so each loads its own data first and expects answers from
// that data alone.
class RTSUpgradeSystemTest : public testsupport::BattleDataTest {
protected:
    RTSUpgradeSystem* system() { return RTSUpgradeSystem::shared(); }
};

// Without a level, getAmount reads the configured record. A property that does not fit the record,
// an absent field and an unknown id all give 0.
TEST_F(RTSUpgradeSystemTest, ConfiguredAmountsByProperty) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgUnit* unit = file.add_units();
    unit->set_id("u");
    unit->set_attributes(1);
    unit->set_sight(150);
    unit->set_foodground(3);
    unit->set_repairtime(40);
    unit->mutable_life()->set_lifemax(500);
    RTSCfgMover* mover = unit->mutable_mover();
    mover->set_speed(1.25f);
    // Has neither mover nor sight, to show that absent fields read as 0 and that reading them adds
    // nothing to the record.
    RTSCfgUnit* bare = file.add_units();
    bare->set_id("bare");
    bare->set_attributes(1);
    RTSCfgWeapon* weapon = file.add_weapons();
    weapon->set_id("w");
    weapon->set_maxrange(220);
    weapon->set_rate(80);
    weapon->set_projectilerate(4);
    weapon->set_projectilecount(3);
    weapon->mutable_firecost()->set_amount(60);
    addEffect(file, "life", RTS_EFFECT_TYPE_LIFE, {-60, 30});
    // The cases below read the time from index 2 (8), the probability from index 3 (0.9) and the
    // rates from index 4 (0.5).
    addEffect(file, "state", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {2, 200, 8, 0.9f, 0.5f});
    addEffect(file, "state4", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {2, 200, 8, 0.9f});
    // The probability is a field of its own here, not one of the amounts, which is why it is read
    // through a different property than that of a skill state.
    addEffect(file, "dot", RTS_EFFECT_TYPE_ADD_DOT, {5, 1})->set_probability(0.5f);
    addEffect(file, "energy", RTS_EFFECT_TYPE_ENERGY, {12});
    addEffect(file, "shield", RTS_EFFECT_TYPE_ADD_LIFE_SHIELD, {300, 150, 0});
    RTSCfgPassiveAbility* passive = file.add_passive();
    passive->set_id("p");
    passive->set_event(RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS);
    passive->add_eventamounts(0.3f);
    RTSCfgPassiveAbility* onDie = file.add_passive();
    // Differs from "p" only in id and event, so the 0 expected for it shows that the event decides
    // whether the first event amount counts as a life rate.
    onDie->set_id("p_die");
    onDie->set_event(RTS_UNIT_EVENT_DIE);
    onDie->add_eventamounts(0.3f);
    loadDataFile(file);

    struct Case {
        RTS_PROPERTY_TYPE type;
        const char* id;
        float expected;
    };
    // Both the damage and the armor rate read 0.5 from "state", whose first amount is 2: reading
    // does not check which state it is. Rewriting an effect does, as the effect copy test below
    // shows for the armor rate.
    const Case cases[] = {
        {RTS_PROPERTY_TYPE_DAMAGE, "life", -60},
        {RTS_PROPERTY_TYPE_SPLASH, "life", 30},
        {RTS_PROPERTY_TYPE_DAMAGE, "state", 0},              // only life effects
        {RTS_PROPERTY_TYPE_WEAPON_SPEED, "w", 80},
        {RTS_PROPERTY_TYPE_WEAPON_RANGE, "w", 220},
        {RTS_PROPERTY_TYPE_RATE, "w", 4},
        {RTS_PROPERTY_TYPE_PROJECTILE_COUNT, "w", 3},
        {RTS_PROPERTY_TYPE_WEAPON_FIRECOST, "w", 60},
        {RTS_PROPERTY_TYPE_MOVE_SPEED, "u", 1.25f},
        {RTS_PROPERTY_TYPE_SIGHT, "u", 150},
        {RTS_PROPERTY_TYPE_LIFE, "u", 500},
        {RTS_PROPERTY_TYPE_ENERGY, "u", 0},                  // no energy record
        {RTS_PROPERTY_TYPE_FOOD_GROUND, "u", 3},
        {RTS_PROPERTY_TYPE_FOOD_AIR, "u", 0},                // absent, not the mask's image of 0
        {RTS_PROPERTY_TYPE_REPAIRTIME, "u", 40},
        {RTS_PROPERTY_TYPE_SIGHT, "bare", 0},
        {RTS_PROPERTY_TYPE_MOVE_SPEED, "bare", 0},
        {RTS_PROPERTY_TYPE_SKILLSTATE_TIME, "state", 8},
        {RTS_PROPERTY_TYPE_SKILLSTATE_PROBABILITY, "state", 0.9f},
        {RTS_PROPERTY_TYPE_SKILLSTATE_RATE_DAMAGE, "state", 0.5f},
        {RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ARMOR, "state", 0.5f},
        {RTS_PROPERTY_TYPE_SKILLSTATE_RATE_DAMAGE, "state4", 0},   // needs more than four amounts
        {RTS_PROPERTY_TYPE_DOT_TIME, "dot", 5},
        {RTS_PROPERTY_TYPE_EFFECT_PROBABILITY, "dot", 0.5f},
        {RTS_PROPERTY_TYPE_EFFECT_PROBABILITY, "life", 0},
        {RTS_PROPERTY_TYPE_EFFECT_ENERGY, "energy", 12},
        {RTS_PROPERTY_TYPE_EFFECT_LIFE_SHIELD, "shield", 300},
        {RTS_PROPERTY_TYPE_EVENT_LIFERATE, "p", 0.3f},
        {RTS_PROPERTY_TYPE_EVENT_LIFERATE, "p_die", 0},
        {RTS_PROPERTY_TYPE_STORAGE, "u", 0},
        {RTS_PROPERTY_TYPE_DAMAGE, "unknown", 0},
    };
    // The comparison is exact on purpose: the amounts are handed through without arithmetic, so
    // 0.9f must come back as the same float.
    for (const Case& c : cases) {
        EXPECT_EQ(system()->getAmount(c.type, c.id), c.expected) << "property " << c.type << " of " << c.id;
    }
    // Level 1 answers the configured value whatever the base.
    EXPECT_EQ(system()->getAmount(RTS_PROPERTY_TYPE_WEAPON_RANGE, "w", 1, 99, nullptr), 220);
    // Reading the move speed does not create a mover.
    EXPECT_FALSE(RTSConfiguration::shared()->getUnit("bare")->has_mover());
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w", 1), 220);
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxSpeed("u", 1), 1.25f);
    EXPECT_EQ(RTSUpgradeFactory::shared()->getCapacity(nullptr, 0), 0);
}

// Unsigned fields above 2^31 and upgrade amounts beyond the int range were once converted
// from float to int undefined; the level queries saturate.
TEST_F(RTSUpgradeSystemTest, LegacyGettersSaturateNumbersBeyondTheIntRange) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgUnit* unit = file.add_units();
    unit->set_id("u");
    unit->set_attributes(1);
    // Fits the unsigned field but lies above 2147483647, the largest int, so the getter has to
    // clamp it.
    unit->set_repairtime(3000000000u);
    RTSCfgWeapon* weapon = file.add_weapons();
    weapon->set_id("w");
    // The largest unsigned value; as a float it rounds up to 4294967296, so even converting back
    // to unsigned would overflow.
    weapon->set_maxrange(4294967295u);
    // Exactly 2^31, the smallest value that no longer fits an int. Together with the projectile
    // rate below, which must come back unchanged, it pins the limit from both sides.
    weapon->set_rate(2147483648u);
    weapon->set_projectilerate(2147483520u);   // the largest float below 2^31
    RTSCfgWeapon* other = file.add_weapons();
    other->set_id("w2");
    other->set_maxrange(4000000000u);
    other->set_rate(3000000000u);
    // The only entry answers level 2, so "w2" saturates upwards from its configured range at level
    // 1 and downwards from this amount at level 2.
    addUpgrade(file, "up", {"w2"}, {{{RTS_PROPERTY_TYPE_WEAPON_RANGE, -1e30f}}});
    loadDataFile(file);

    EXPECT_EQ(RTSLegacyConfigUtil::getRepairTime("u", 1), 2147483647);
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w", 1), 2147483647);
    EXPECT_EQ(RTSLegacyConfigUtil::getReloadTime("w", 1), 2147483647);
    EXPECT_EQ(RTSLegacyConfigUtil::getFireRate("w", 1), 2147483520);
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w2", 1), 2147483647);
    EXPECT_EQ(RTSLegacyConfigUtil::getReloadTime("w2", 1), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would have a wider type.
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w2", 2), -2147483647 - 1);
}

// Tables are applied in id order and a later one overwrites an earlier one. They are added here as
// b, a, c, so insertion order would give a different winner than id order.
TEST_F(RTSUpgradeSystemTest, AmountsAtLevelsReplaceTheBaseAndTheLastTableWins) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgWeapon* weapon = file.add_weapons();
    weapon->set_id("w");
    weapon->set_maxrange(100);
    weapon->set_rate(50);
    // Level 3 holds the same property twice; the properties are applied in order, so 125 replaces
    // 120.
    addUpgrade(file, "up_b", {"w"}, {{{RTS_PROPERTY_TYPE_WEAPON_RANGE, 110}},
                                     {{RTS_PROPERTY_TYPE_WEAPON_RANGE, 120}, {RTS_PROPERTY_TYPE_WEAPON_RANGE, 125}}});
    // "w" is the second target, which shows that a match does not depend on the position in the
    // list. At level 3 the 999 is set first and then overwritten by up_b.
    addUpgrade(file, "up_a", {"x", "w"}, {{{RTS_PROPERTY_TYPE_WEAPON_SPEED, 45}},
                                          {{RTS_PROPERTY_TYPE_WEAPON_RANGE, 999}}});
    // Does not target "w", so it must neither change the range nor appear in the list of upgrades
    // below.
    addUpgrade(file, "up_c", {"other"}, {{{RTS_PROPERTY_TYPE_WEAPON_RANGE, 1}}});
    loadDataFile(file);

    struct Case {
        RTS_PROPERTY_TYPE type;
        int level;
        float base;
        float expected;
        const char* why;
    };
    // The base of 7 differs from the configured 100, so a result tells where it came from: 100 is
    // the record, 7 the fallback. Level 4 would need entry 2, and both tables end at entry 1.
    const Case cases[] = {
        {RTS_PROPERTY_TYPE_WEAPON_RANGE, 0, 7, 100, "level 0 reads the configured record"},
        {RTS_PROPERTY_TYPE_WEAPON_RANGE, 1, 7, 100, "level 1 reads the configured record"},
        {RTS_PROPERTY_TYPE_WEAPON_RANGE, 2, 7, 110, "level 2 reads entry 0"},
        {RTS_PROPERTY_TYPE_WEAPON_RANGE, 3, 7, 125, "up_b wins over up_a; its last property wins"},
        {RTS_PROPERTY_TYPE_WEAPON_RANGE, 4, 7, 7, "beyond every item: the base"},
        {RTS_PROPERTY_TYPE_WEAPON_SPEED, 2, 50, 45, "only up_a sets the speed at level 2"},
        {RTS_PROPERTY_TYPE_WEAPON_SPEED, 3, 50, 50, "nothing sets the speed at level 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(system()->getAmount(c.type, "w", c.level, c.base), c.expected) << c.why;
    }
    // The list holds just the tables that target the id, in id order. Its last element is
    // therefore the one that wins when several set the same property.
    std::vector<RTSCfgUpgrade*> upgrades;
    system()->getUpgrades("w", upgrades);
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0]->id(), "up_a");
    EXPECT_EQ(upgrades[1]->id(), "up_b");
    // Level lookup accepts a missing item and gives null, and the amount lookup accepts a missing
    // level and gives back the value passed in, so the two can be chained without checks.
    EXPECT_EQ(system()->getUpgradeLevel(nullptr, 2), nullptr);
    EXPECT_EQ(system()->getUpgradeLevelPropertyAmount(nullptr, 4.5f), 4.5f);
    EXPECT_EQ(RTSLegacyConfigUtil::getMaxAttackRange("w", 3), 125);
}

// Each case has its own effect and table, with -70 at level 2 and -85 at level 3, so a changed
// slot shows which level was used.
TEST_F(RTSUpgradeSystemTest, AnEffectCopyIsRewrittenForTheLevelOfTheUnitThatAppliesIt) {
    RTSCfgFile file;
    file.set_version(1);
    struct Case {
        const char* id;
        RTS_EFFECT_TYPE type;
        std::vector<float> amounts;
        RTS_PROPERTY_TYPE property;
        int level;
        std::vector<float> expected;
    };
    const std::vector<float> state2 = {2, 200, 8, 1, 0.5f};
    // The slot written depends on the effect type, the first amount and the number of amounts.
    // Damage goes to index 0 of a life effect but to index 4 of skill state 13; the armor rate is
    // written for state 1 and not for state 2. A life shield with two amounts instead of three
    // stays as it is, and level 9, beyond the table, keeps the configured -60.
    const Case cases[] = {
        {"damage_l1", RTS_EFFECT_TYPE_LIFE, {-60, 30}, RTS_PROPERTY_TYPE_DAMAGE, 1, {-60, 30}},
        {"damage_l2", RTS_EFFECT_TYPE_LIFE, {-60, 30}, RTS_PROPERTY_TYPE_DAMAGE, 2, {-70, 30}},
        {"damage_l3", RTS_EFFECT_TYPE_LIFE, {-60, 30}, RTS_PROPERTY_TYPE_DAMAGE, 3, {-85, 30}},
        {"damage_l9", RTS_EFFECT_TYPE_LIFE, {-60, 30}, RTS_PROPERTY_TYPE_DAMAGE, 9, {-60, 30}},
        {"damage_none", RTS_EFFECT_TYPE_LIFE, {}, RTS_PROPERTY_TYPE_DAMAGE, 2, {}},
        {"damage_state13", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {13, 0, 5, 1, -20}, RTS_PROPERTY_TYPE_DAMAGE, 2,
         {13, 0, 5, 1, -70}},
        {"damage_state2", RTS_EFFECT_TYPE_ADD_SKILL_STATE, state2, RTS_PROPERTY_TYPE_DAMAGE, 2, state2},
        {"splash_life", RTS_EFFECT_TYPE_LIFE, {-60, 30}, RTS_PROPERTY_TYPE_SPLASH, 3, {-60, -85}},
        {"splash_shock", RTS_EFFECT_TYPE_SHOCK, {1, 30}, RTS_PROPERTY_TYPE_SPLASH, 2, {1, -70}},
        {"splash_short", RTS_EFFECT_TYPE_LIFE, {-60}, RTS_PROPERTY_TYPE_SPLASH, 2, {-60}},
        {"splash_energy", RTS_EFFECT_TYPE_ENERGY, {5, 30}, RTS_PROPERTY_TYPE_SPLASH, 2, {5, 30}},
        {"state_time", RTS_EFFECT_TYPE_ADD_SKILL_STATE, state2, RTS_PROPERTY_TYPE_SKILLSTATE_TIME, 2,
         {2, 200, -70, 1, 0.5f}},
        {"dot_time", RTS_EFFECT_TYPE_ADD_DOT, {5, 1}, RTS_PROPERTY_TYPE_DOT_TIME, 3, {-85, 1}},
        {"animation_time", RTS_EFFECT_TYPE_ADD_ANIMATION, {5}, RTS_PROPERTY_TYPE_DOT_TIME, 2, {-70}},
        {"state_probability", RTS_EFFECT_TYPE_ADD_SKILL_STATE, state2, RTS_PROPERTY_TYPE_SKILLSTATE_PROBABILITY, 2,
         {2, 200, 8, -70, 0.5f}},
        {"energy", RTS_EFFECT_TYPE_ENERGY, {12}, RTS_PROPERTY_TYPE_EFFECT_ENERGY, 2, {-70}},
        {"rate_damage_on_2", RTS_EFFECT_TYPE_ADD_SKILL_STATE, state2, RTS_PROPERTY_TYPE_SKILLSTATE_RATE_DAMAGE, 2,
         {2, 200, 8, 1, -70}},
        {"rate_armor_on_2", RTS_EFFECT_TYPE_ADD_SKILL_STATE, state2, RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ARMOR, 2, state2},
        {"rate_armor_on_1", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {1, 0, 8, 1, 0.2f},
         RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ARMOR, 2, {1, 0, 8, 1, -70}},
        {"rate_speed_on_10", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {10, 0, 8, 1, 0.2f},
         RTS_PROPERTY_TYPE_SKILLSTATE_RATE_WEAPON_SPEED, 2, {10, 0, 8, 1, -70}},
        {"rate_range_on_11", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {11, 0, 8, 1, 0.2f},
         RTS_PROPERTY_TYPE_SKILLSTATE_RATE_ATTACK_RANGE, 2, {11, 0, 8, 1, -70}},
        {"rate_move_on_9", RTS_EFFECT_TYPE_ADD_SKILL_STATE, {9, 0, 8, 1, 0.2f},
         RTS_PROPERTY_TYPE_SKILLSTATE_RATE_MOVE_SPEED, 2, {9, 0, 8, 1, -70}},
        {"state_range", RTS_EFFECT_TYPE_ADD_SKILL_STATE, state2, RTS_PROPERTY_TYPE_SKILLSTATE_RANGE, 2,
         {2, -70, 8, 1, 0.5f}},
        {"life_shield", RTS_EFFECT_TYPE_ADD_LIFE_SHIELD, {300, 150, 0}, RTS_PROPERTY_TYPE_EFFECT_LIFE_SHIELD, 3,
         {-85, 150, 0}},
        {"life_shield_short", RTS_EFFECT_TYPE_ADD_LIFE_SHIELD, {300, 150}, RTS_PROPERTY_TYPE_EFFECT_LIFE_SHIELD, 3,
         {300, 150}},
        {"unused_property", RTS_EFFECT_TYPE_LIFE, {-60}, RTS_PROPERTY_TYPE_COST_METAL, 2, {-60}},
    };
    for (const Case& c : cases) {
        addEffect(file, c.id, c.type, c.amounts);
        addUpgrade(file, std::string("up_") + c.id, {c.id}, {{{c.property, -70}}, {{c.property, -85}}});
    }
    loadDataFile(file);

    TestUnit unit(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set under the id of the unit's model, 42. If the player-wide 2 set next were used
        // instead, damage_l3 would give -70 rather than -85, and damage_l1 would change at all.
        unit.levels()->setLevel(std::string("up_") + c.id, c.level, 42);
        // A player-wide level does not count for the effect of a unit.
        unit.levels()->setLevel(std::string("up_") + c.id, 2);
        IRTSEffectModel model;
        model.setConfig(RTSConfiguration::shared()->getEffect(c.id));
        system()->upgrade(&model, unit.unit());
        system()->upgrade(&model, unit.unit());   // again for the same level: same result
        // Fetched after the upgrade, because the model may by then hold a rewritten copy instead
        // of the shared record it was given.
        const RTSCfgEffect* upgraded = model.getConfig();
        // Asserted before the loop so that a wrong length ends the test instead of reading past
        // the amounts.
        ASSERT_EQ(upgraded->amounts_size(), static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(upgraded->amounts(static_cast<int>(i)), c.expected[i]) << i;
        // The shared record stays as loaded.
        const RTSCfgEffect* shared = RTSConfiguration::shared()->getEffect(c.id);
        for (size_t i = 0; i < c.amounts.size(); ++i) EXPECT_EQ(shared->amounts(static_cast<int>(i)), c.amounts[i]);
    }
}

// The effect has no amounts at all, so the probability can only arrive through its own optional
// field.
TEST_F(RTSUpgradeSystemTest, EffectProbabilityIsSetAndMarkedPresent) {
    RTSCfgFile file;
    file.set_version(1);
    addEffect(file, "e", RTS_EFFECT_TYPE_SUICIDE, {});
    addUpgrade(file, "up", {"e"}, {{{RTS_PROPERTY_TYPE_EFFECT_PROBABILITY, 0.25f}}});
    loadDataFile(file);
    TestUnit unit(3);
    unit.levels()->setLevel("up", 2, 3);
    IRTSEffectModel model;
    model.setConfig(RTSConfiguration::shared()->getEffect("e"));
    // The presence flag is checked as well as the value, since an unset probability and a
    // probability of 0 are different things to a reader of the record.
    EXPECT_FALSE(model.getConfig()->has_probability());
    system()->upgrade(&model, unit.unit());
    EXPECT_TRUE(model.getConfig()->has_probability());
    EXPECT_EQ(model.getConfig()->probability(), 0.25f);

    // Without a player or a record nothing happens.
    IRTSUnit orphan;
    IRTSEffectModel other;
    other.setConfig(RTSConfiguration::shared()->getEffect("e"));
    system()->upgrade(&other, &orphan);
    // The cast picks the overload: upgrade also takes a passive ability, so a bare nullptr would
    // be ambiguous.
    system()->upgrade(static_cast<IRTSEffectModel*>(nullptr), unit.unit());
    IRTSEffectModel empty;
    system()->upgrade(&empty, unit.unit());
    EXPECT_FALSE(other.getConfig()->has_probability());
}

// getLevel answers 1 when nothing is recorded, the level at which the configured record applies.
// getLevelByUnitID answers null instead, so it can tell "no record" from "recorded as 1".
TEST_F(RTSUpgradeSystemTest, UpgradeLevelsReadOneWhenUnrecorded) {
    RTSUpgradeLevels* levels = RTSUpgradeLevels::create();
    EXPECT_EQ(levels->getLevel("up"), 1);
    EXPECT_EQ(levels->getLevel("up", 7), 1);
    levels->setLevel("up", 4);
    EXPECT_EQ(levels->getLevel("up"), 4);
    EXPECT_EQ(levels->getLevel("up", 7), 1);   // player-wide levels are not consulted
    levels->setLevel("up", 3, 7);
    levels->setLevel("up", 5, 7);              // the same record is updated
    levels->setLevel("up", 2, 8);
    EXPECT_EQ(levels->getLevel("up", 7), 5);
    EXPECT_EQ(levels->getLevel("up", 8), 2);
    ASSERT_NE(levels->getLevelByUnitID("up", 7), nullptr);
    EXPECT_EQ(levels->getLevelByUnitID("up", 7)->getID(), 7u);
    EXPECT_EQ(levels->getLevelByUnitID("other", 7), nullptr);
}

TEST_F(RTSUpgradeSystemTest, UnitAndStarLevelsReachTheProjectUnitsUpgrades) {
    loadProjectData();
    TestUnit rifleman(11);
    // One call has two results: the level is recorded for unit 11 under the upgrade
    // "up_302_level", and it can be read back by unit id alone.
    UpgradeBiz::setUnitLevel(rifleman.player(), "302", 3, 11);
    EXPECT_EQ(rifleman.levels()->getLevel("up_302_level", 11), 3);
    EXPECT_EQ(UpgradeBiz::getUnitLevel(11), 3);

    IRTSEffectModel hit;
    hit.setConfig(RTSConfiguration::shared()->getEffect("e_rifle_hit"));
    // The legacy entry takes the unit first and the effect second, the reverse of the upgrade
    // system's own order.
    RTSLegacyConfigUtil::updateEffect(rifleman.unit(), &hit);
    EXPECT_EQ(hit.getConfig()->amounts(0), -17.0f);
    // The base of 100 is only the fallback, so 150 must come from the project's upgrade table.
    EXPECT_EQ(system()->getAmount(RTS_PROPERTY_TYPE_LIFE, "302", 3, 100), 150.0f);
    EXPECT_EQ(system()->getAmount(RTS_PROPERTY_TYPE_WEAPON_RANGE, "w_rifle", 4, 120), 135.0f);

    // Ignored: no player, level 0, an id that is not a unit.
    UpgradeBiz::setUnitLevel(nullptr, "302", 2, 12);
    UpgradeBiz::setUnitLevel(rifleman.player(), "302", 0, 13);
    UpgradeBiz::setUnitLevel(rifleman.player(), "w_rifle", 2, 14);
    // A unit without a recorded level reads 0 here, unlike an upgrade level, which reads 1. One
    // sum covers the three ignored calls.
    EXPECT_EQ(UpgradeBiz::getUnitLevel(12) + UpgradeBiz::getUnitLevel(13) + UpgradeBiz::getUnitLevel(14), 0);

    TestUnit hero(20);
    // Star levels go to a separate upgrade, "up_6009_star", so they do not overwrite a unit level.
    UpgradeBiz::setUnitStarLevel(hero.player(), "6009", 4, 20);
    EXPECT_EQ(hero.levels()->getLevel("up_6009_star", 20), 4);
    EXPECT_EQ(system()->getAmount(RTS_PROPERTY_TYPE_LIFE, "6009", 4, 800), 1300.0f);
}

// A skill level is spread over the upgrades that target the skill's effects, including those of
// weapons it fires. The upgrades are visited in id order, and one without a level of its own takes
// the level carried from those before it.
TEST_F(RTSUpgradeSystemTest, SkillLevelsFollowFireWeaponEffectsAndCarryTheLevel) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgWeapon* skill = file.add_weapons();
    skill->set_id("skill");
    skill->add_effects("e_fire");
    skill->add_effects("e_direct");
    RTSCfgWeapon* fired = file.add_weapons();
    fired->set_id("fired");
    fired->add_effects("e_hit");
    // The param names the weapon to fire, which makes e_hit reachable from "skill" even though the
    // skill does not list it.
    addEffect(file, "e_fire", RTS_EFFECT_TYPE_FIRE_WEAPON, {})->add_params("fired");
    addEffect(file, "e_direct", RTS_EFFECT_TYPE_LIFE, {-10});
    addEffect(file, "e_hit", RTS_EFFECT_TYPE_LIFE, {-20});
    // In id order: "a_unit" has a unit level of its own, "b_skill" (skill level 1) takes it.
    addUpgrade(file, "a_unit", {"e_direct"}, {{}, {}}, RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
    addUpgrade(file, "b_skill", {"e_hit"}, {{}, {}}, RTS_UPGRADE_LEVEL_TYPE_BY_CURRENT_LEVEL);
    addUpgrade(file, "c_counter", {"nothing", "e_fire"}, {{}}, RTS_UPGRADE_LEVEL_TYPE_BY_USE_COUNTER);
    addUpgrade(file, "d_star", {"e_hit"}, {{}}, RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_STAR_LEVEL);
    // An upgrade without items, which the walk over the upgrades has to get past.
    file.add_upgrades()->set_id("e_empty");
    // First in id order, without a star level and with nothing carried yet: skipped.
    addUpgrade(file, "0_star", {"e_hit"}, {{}}, RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_STAR_LEVEL);
    // A passive ability whose effect fires the ability again must not recurse forever.
    RTSCfgPassiveAbility* loop = file.add_passive();
    loop->set_id("loop");
    loop->set_event(RTS_UNIT_EVENT_DIE);
    loop->add_effects("e_loop");
    // The param here is the id of a passive ability, not of a weapon, so the walk has to follow
    // both kinds.
    addEffect(file, "e_loop", RTS_EFFECT_TYPE_FIRE_WEAPON, {})->add_params("loop");
    // A level is only accepted for the id of a configured unit, so "hero" needs a record before
    // its level can be set.
    RTSCfgUnit* hero = file.add_units();
    hero->set_id("hero");
    hero->set_attributes(32);
    loadDataFile(file);

    std::set<std::string> visited;
    std::vector<std::string> effects;
    UpgradeBiz::getSkillEffects("skill", visited, effects);
    // The effects of a fired weapon come before the effect that fires it: e_fire leads to "fired",
    // whose e_hit is listed first, then e_fire itself, then e_direct.
    EXPECT_EQ(effects, (std::vector<std::string>{"e_hit", "e_fire", "e_direct"}));

    TestUnit unit(5);
    UpgradeBiz::setUnitLevel(unit.player(), "hero", 3, 5);
    // With skill level 1, a_unit takes the unit level 3 and passes it on: b_skill, c_counter and
    // d_star all end at 3. The unit level therefore has to be set before the skill level.
    UpgradeBiz::setSkillLevel(unit.player(), "skill", 1, 5);
    EXPECT_EQ(unit.levels()->getLevel("a_unit", 5), 3);
    EXPECT_EQ(unit.levels()->getLevel("b_skill", 5), 3);     // the carried level
    EXPECT_EQ(unit.levels()->getLevel("c_counter", 5), 3);   // use counters always carry
    EXPECT_EQ(unit.levels()->getLevel("d_star", 5), 3);      // no star level: carried too
    // Asks for the record itself, because getLevel would answer 1 for a missing record and hide
    // the difference.
    EXPECT_EQ(unit.levels()->getLevelByUnitID("0_star", 5), nullptr);
    // Skill level 1 is not recorded as a skill level, so the query still gives 0.
    EXPECT_EQ(UpgradeBiz::getSkillLevel(5), 0);

    // Above 1 the skill has a level of its own, so b_skill gets 4 in place of the carried 3.
    UpgradeBiz::setSkillLevel(unit.player(), "skill", 4, 5);
    EXPECT_EQ(UpgradeBiz::getSkillLevel(5), 4);
    EXPECT_EQ(unit.levels()->getLevel("b_skill", 5), 4);
    // A skill level above 1 for an id that is neither weapon nor passive ability changes nothing.
    UpgradeBiz::setSkillLevel(unit.player(), "e_hit", 5, 5);
    EXPECT_EQ(UpgradeBiz::getSkillLevel(5), 4);

    // The set of visited ids is what stops the recursion and the list is the output, so both start
    // empty for the second walk.
    visited.clear();
    effects.clear();
    UpgradeBiz::getSkillEffects("loop", visited, effects);
    // The ability leads to e_loop, which leads back to the ability; the walk stops there and lists
    // the effect once.
    EXPECT_EQ(effects, (std::vector<std::string>{"e_loop"}));
}

TEST_F(RTSUpgradeSystemTest, APassiveThresholdFollowsThePlayerOrTheUnitLevel) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgPassiveAbility* model = file.add_passive();
    model->set_id("p_model");
    model->set_event(RTS_UNIT_EVENT_GROUP_LIFE_RATE_MORE);
    model->add_eventamounts(0.5f);
    RTSCfgPassiveAbility* unitWise = file.add_passive();
    unitWise->set_id("p_unit");
    unitWise->set_event(RTS_UNIT_EVENT_GROUP_LIFE_RATE_LESS);
    unitWise->add_eventamounts(0.3f);
    RTSCfgPassiveAbility* power = file.add_passive();
    power->set_id("p_power");
    power->set_event(RTS_UNIT_EVENT_POWER_RATE_LESS);
    power->add_eventamounts(0.3f);
    // Level 2 gives 0.35 and level 3 gives 0.4, so the resulting threshold shows which of the two
    // recorded levels was used.
    const std::vector<std::vector<Property>> rates = {{{RTS_PROPERTY_TYPE_EVENT_LIFERATE, 0.35f}},
                                                      {{RTS_PROPERTY_TYPE_EVENT_LIFERATE, 0.4f}}};
    addUpgrade(file, "up_model", {"p_model"}, rates, RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL,
               RTS_UPGRADE_APPLY_TYPE_MODEL);
    addUpgrade(file, "up_unit", {"p_unit"}, rates);
    // Same kind of table and a recorded level of 3, but the event is about power, so the life rate
    // does not apply and the threshold stays 0.3.
    addUpgrade(file, "up_power", {"p_power"}, rates);
    RTSConfiguration* configuration = loadDataFile(file);

    TestUnit unit(9);
    unit.levels()->setLevel("up_model", 3);        // player-wide
    unit.levels()->setLevel("up_model", 2, 9);     // ignored for a model item
    unit.levels()->setLevel("up_unit", 3);         // ignored for a unit item
    unit.levels()->setLevel("up_unit", 2, 9);
    unit.levels()->setLevel("up_power", 3, 9);
    // Unlike an effect, a passive ability is changed in place: the record handed in is the loaded
    // one, and reading it again by id gives the new threshold.
    system()->upgrade(configuration->getPassiveAbility("p_model"), unit.unit());
    system()->upgrade(configuration->getPassiveAbility("p_unit"), unit.unit());
    system()->upgrade(configuration->getPassiveAbility("p_power"), unit.unit());
    EXPECT_EQ(configuration->getPassiveAbility("p_model")->eventamounts(0), 0.4f);
    EXPECT_EQ(configuration->getPassiveAbility("p_unit")->eventamounts(0), 0.35f);
    EXPECT_EQ(configuration->getPassiveAbility("p_power")->eventamounts(0), 0.3f);
}

// Keys come back in order for a weapon or a passive ability. An effect id and an unknown id both
// give an empty list rather than an error.
TEST_F(RTSUpgradeSystemTest, DescriptionKeysOfASkill) {
    loadProjectData();
    EXPECT_EQ(system()->getDicKeys(0, "w_hero_rage"), (std::vector<std::string>{"skill_rage_1", "skill_rage_2"}));
    EXPECT_EQ(system()->getDicKeys(0, "pa_hero_last_stand"), (std::vector<std::string>{"skill_last_stand_1"}));
    EXPECT_TRUE(system()->getDicKeys(0, "e_rifle_hit").empty());
    EXPECT_TRUE(system()->getDicKeys(0, "no such id").empty());
}
