/*
 * Checks how a unit's or hero's model is filled from a JSON record together with the configuration
 * of its type, and how the factory turns such a record into a unit. The record gives values of the
 * single unit, such as id, group and experience, while ranges, flags and limits follow from the
 * type. Models read here belong to the test, which deletes them, and records are released as soon
 * as they have been read. The skill table is shared by all heroes, so the test that installs one
 * also removes it.
 */
#include "Engine/Unit/RTSUnitModel.h"

#include "support/fixtures/RTSUnitModelFixture.h"

using namespace Quarvel;

namespace {

using RTSUnitModelTest = RTSUnitModelFixture;

TEST_F(RTSUnitModelTest, RangesFlagsAndAttackRadius) {
    RTSUnitModel* barracks = read(R"({"id": 4, "t": "56", "c": 3, "s": 2})");
    EXPECT_EQ(4u, barracks->getId());
    // 3 x 40 is 120, half of it 60, and 0.8 of that 48. The tower below takes its size straight
    // from its type instead.
    EXPECT_FLOAT_EQ(48, barracks->getAttackRadius()) << "radius 3: 3 x 40 x 0.5 x 0.8";
    EXPECT_TRUE(barracks->isStructure());
    EXPECT_TRUE(barracks->isGround());
    EXPECT_FALSE(barracks->isCombat());
    EXPECT_EQ(3u, barracks->getContainer());
    EXPECT_EQ(2u, barracks->getStance());
    EXPECT_FLOAT_EQ(250, barracks->getViewRange());
    EXPECT_FLOAT_EQ(250, barracks->getPursuitRange());
    EXPECT_FLOAT_EQ(0, barracks->getMaxEnergy()) << "a type without energy record has none";
    delete barracks;

    RTSUnitModel* tower = read(R"({"t": "52"})");
    EXPECT_FLOAT_EQ(30, tower->getAttackRadius()) << "its attackable size";
    EXPECT_FLOAT_EQ(0, tower->getPosition().y) << "an item without footprint";
    delete tower;

    RTSUnitModel* drone = read(R"({"t": "400"})");
    EXPECT_TRUE(drone->isWorker());
    EXPECT_TRUE(drone->isNoSave());
    EXPECT_FLOAT_EQ(0, drone->getAttackRadius());
    delete drone;
}

TEST_F(RTSUnitModelTest, RecordsWithoutTypeKeepTheTypeSetBefore) {
    RTSUnitModel* model = read(R"({"t": "302"})");
    QVData* data = record(R"({"id": 9, "x": 5})");
    // Fills a model that is already in use: the new id overwrites the old one, while the missing
    // type leaves "302" in place.
    model->initObject(data);
    data->release();
    EXPECT_EQ("302", model->getType());
    EXPECT_EQ(9u, model->getId());
    EXPECT_EQ(nullptr, model->getConfig2()) << "no item without t";
    delete model;

    RTSUnitModel* unknown = read(R"({"t": "999"})");
    // A model of an unknown type still exists but has no configuration, so callers must be ready
    // for null.
    EXPECT_EQ(nullptr, unknown->getConfig());
    delete unknown;
}

TEST_F(RTSUnitModelTest, HeroRecords) {
    // Stars are held between 1 and 5 and the talent level between 0 and 5: 9 stars become 5, and
    // -2 become 1.
    const struct { const char* json; float star; int talentLevel; const char* label; } cases[] = {
        {R"({"t": "6009", "q": 9, "tl": 8})", 5, 5, "clamped from above"},
        {R"({"t": "6009", "q": -2, "tl": -1})", 1, 0, "clamped from below"},
        {R"({"t": "6009", "q": 3, "tl": 2})", 3, 2, "in range"},
    };
    for (const auto& c : cases) {
        RTSHeroModel* hero = read<RTSHeroModel>(c.json);
        EXPECT_FLOAT_EQ(c.star, hero->getStarLv()) << c.label;
        EXPECT_EQ(c.talentLevel, hero->getTalentLevel()) << c.label;
        delete hero;
    }
    RTSHeroModel* hero = read<RTSHeroModel>(R"({"t": "6009", "rc": 12, "sexp": 40, "exp": 300, "tt": 5})");
    EXPECT_FLOAT_EQ(12, hero->getReviveCD());
    EXPECT_EQ(40, hero->getSkillExp());
    EXPECT_EQ(40, hero->getCurSkillExp());
    EXPECT_EQ(0, hero->getSkillLevel());
    EXPECT_FLOAT_EQ(300, hero->getExp());
    EXPECT_EQ(5, hero->getTalentId());
    // Quality and skill id are not in the record above, so they come from the hero's type.
    EXPECT_EQ(4, hero->getQuality());
    EXPECT_EQ(77, hero->getSkillId());
    EXPECT_FLOAT_EQ(100, hero->getMaxEnergy());
    EXPECT_FLOAT_EQ(0, hero->getEnergy());
    delete hero;
}

// The skill level and the experience into it come from the heroes' table the model
// installs; without one every hero stays at level 0 with all its experience.
TEST_F(RTSUnitModelTest, HeroSkillLevelsComeFromTheInstalledTable) {
    // A made-up table: a level for every 100 experience (one more at quality 4), and level
    // n needing 10 x n.
    RTSHeroModel::installSkillTable([](int quality, int experience) { return experience / 100 + (quality == 4 ? 1 : 0); },
                                    [](int, int level) { return level * 10; });
    RTSHeroModel* hero = read<RTSHeroModel>(R"({"t": "6009", "sexp": 250})");
    ASSERT_EQ(4, hero->getQuality());
    // 250 / 100 gives 2, and quality 4 adds one, which makes level 3.
    EXPECT_EQ(3, hero->getSkillLevel());
    EXPECT_EQ(250 - 20 - 10, hero->getCurSkillExp());   // the experience of levels 2 and 1 taken off
    // Level and remaining experience follow the new value at once: 5 / 100 is 0, plus one for
    // quality 4 is level 1, and there is no lower level to take off.
    hero->setSkillExp(5);
    EXPECT_EQ(1, hero->getSkillLevel());
    EXPECT_EQ(5, hero->getCurSkillExp());
    delete hero;

    // The table belongs to the class and outlives the hero, so it has to be taken out again or
    // later tests would see levels.
    RTSHeroModel::installSkillTable(nullptr, nullptr);
    hero = read<RTSHeroModel>(R"({"t": "6009", "sexp": 250})");
    EXPECT_EQ(0, hero->getSkillLevel());
    EXPECT_EQ(250, hero->getCurSkillExp());
    delete hero;
}

TEST_F(RTSUnitModelTest, TheFactoryFillsInIdsAndDiscardsUnknownTypes) {
    spawn(attacker(), R"({"id": 1, "t": "302"})");
    spawn(attacker(), R"({"id": 2, "t": "302"})");
    QVData* data = record(R"({"t": "303", "x": 5})");
    // The third argument says whether the unit is attached. The last two describe a summoned unit,
    // and zeros make an ordinary one.
    RTSUnit* unit = RTSUnitFactory::shared()->create(attacker(), data, false, 0, 0);
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(3, data->getInteger("id")) << "the record is given the id";
    EXPECT_EQ(3u, unit->getModel()->getId());
    EXPECT_EQ(nullptr, manager()->getUnit(3)) << "not attached: the caller registers it";
    manager()->addUnit(unit);
    EXPECT_EQ(unit, manager()->getUnit(3));
    data->release();

    const size_t before = manager()->getUnits().size();
    // Unknown, empty and missing types give null. They ask to be attached, so the unchanged unit
    // count afterwards shows that nothing half made was registered.
    for (const char* json : {R"({"t": "999"})", R"({"t": ""})", R"({"x": 1})"}) {
        QVData* bad = record(json);
        EXPECT_EQ(nullptr, RTSUnitFactory::shared()->create(attacker(), bad, true, 0, 0)) << json;
        bad->release();
    }
    QVData* ownerless = record(R"({"t": "302"})");
    EXPECT_EQ(nullptr, RTSUnitFactory::shared()->create(nullptr, ownerless, true, 0, 0));
    ownerless->release();
    EXPECT_EQ(before, manager()->getUnits().size());

    QVData* called = record(R"({"t": "302"})");
    RTSUnit* summoned = RTSUnitFactory::shared()->create(attacker(), called, true, 2, 1.5f);
    called->release();
    EXPECT_TRUE(summoned->isCallUnit());
    // 1.5 s at 40 frames a second are 60 frames.
    EXPECT_FLOAT_EQ(60, summoned->getModel()->getCallUnitLimitAmount()) << "1.5 s in frames";
}

} // namespace
