/*
 * Tests RTSConfiguration, which decodes a protobuf data file into one root message and indexes its
 * records by id for typed lookups. A test installs the project data, a file built in code or
 * broken bytes, calls load() and compares the answers of the getters with the root that getFile()
 * returns. The object is shared and keeps the bytes of a good file, so a test that swaps the file
 * after a good load has to call clearFileData() before the new one is read. The last tests check
 * the project data itself: its buildings, and the ids its records refer to.
 */
#include "Foundation/RTSConfiguration.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "Platform/Core/Log.h"
#include "audio.pb.h"
#include "support/BattleData.h"
#include "triggers.pb.h"

using namespace RTSConfig;
using Quarvel::RTSConfiguration;

namespace {

// Fills the attributes and the display along with the id, because a unit without them is logged as
// lacking required fields. The returned pointer belongs to the file and lets the caller set
// further fields.
RTSCfgUnit* addUnit(RTSCfgFile& file, const std::string& id) {
    RTSCfgUnit* unit = file.add_units();
    unit->set_id(id);
    unit->set_attributes(1);
    unit->mutable_display()->set_displayid(id);
    return unit;
}

// Nothing here checks for an id already in use; the tests rely on that to put duplicates into a
// file.
RTSCfgWeapon* addWeapon(RTSCfgFile& file, const std::string& id) {
    RTSCfgWeapon* weapon = file.add_weapons();
    weapon->set_id(id);
    weapon->set_maxrange(100);
    return weapon;
}

// The offset of the top-level record of the file that starts closest below the offset.
size_t recordStartNear(const std::vector<uint8_t>& bytes, size_t offset) {
    // Walks the records from the front, since protobuf data has no index of where they begin. With
    // records starting at 0, 2 and 50 and an offset of 30, the start moves from 0 to 2 and the
    // walk ends at 50, so 2 is returned. A record that begins exactly at the offset is itself the
    // answer.
    google::protobuf::io::CodedInputStream in(bytes.data(), static_cast<int>(bytes.size()));
    size_t start = 0;
    for (;;) {
        // The position is taken before the tag is read, so the returned offset points at the tag
        // and not at the record's content.
        const size_t here = static_cast<size_t>(in.CurrentPosition());
        if (here > offset) break;
        start = here;
        const uint32_t tag = in.ReadTag();
        // A tag of 0 means the end of the data or an unreadable tag. In both cases, and when a
        // field can't be skipped, the last start reached is the answer.
        if (tag == 0 || !google::protobuf::internal::WireFormatLite::SkipField(&in, tag)) break;
    }
    return start;
}

} // namespace

class RTSConfigurationTest : public testsupport::BattleDataTest {};

TEST_F(RTSConfigurationTest, TheProjectDataAnswersTypedLookupsByIdWithPlainValues) {
    RTSConfiguration* configuration = loadProjectData();
    EXPECT_EQ(configuration->getFile().version(), 3u);

    const RTSCfgUnit* rifleman = configuration->getUnit("302");
    ASSERT_NE(rifleman, nullptr);
    EXPECT_EQ(rifleman->attributes(), 2162753u);
    EXPECT_EQ(rifleman->sight(), 160);
    EXPECT_EQ(rifleman->life().lifemax(), 100);
    EXPECT_EQ(rifleman->mover().speed(), 1.5f);
    EXPECT_EQ(rifleman->weapons(0), "w_rifle");

    const RTSCfgUnit* tank = configuration->getUnit("310");
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(tank->display().particles_size(), 2);
    EXPECT_EQ(tank->display().particles(0).offsetx(0), -12);
    EXPECT_EQ(tank->display().particles(0).probability(), 30);

    struct Case {
        const char* id;
        bool found;
    };
    // The lookups run while this array is being built; the loop below only reports them, so one
    // failing id doesn't hide the others.
    const Case lookups[] = {
        {"w_rifle", configuration->getWeapon("w_rifle") != nullptr},
        {"e_rocket_hit", configuration->getEffect("e_rocket_hit") != nullptr},
        {"up_302_level", configuration->getUpgrade("up_302_level") != nullptr},
        {"v_has_base", configuration->getValidator("v_has_base") != nullptr},
        {"at_barracks", configuration->getAbilityTraining("at_barracks") != nullptr},
        {"rf_metal", configuration->getAbilityResourceTraining("rf_metal") != nullptr},
        {"rs_metal", configuration->getAbilityResourceStorage("rs_metal") != nullptr},
        {"ct_base_shelter", configuration->getAbilityContain("ct_base_shelter") != nullptr},
        {"pa_hero_last_stand", configuration->getPassiveAbility("pa_hero_last_stand") != nullptr},
    };
    for (const Case& c : lookups) EXPECT_TRUE(c.found) << c.id;

    // Another kind or an unknown id answers null; exist and getData see any kind.
    EXPECT_EQ(configuration->getWeapon("302"), nullptr);
    EXPECT_EQ(configuration->getUnit("w_rifle"), nullptr);
    EXPECT_EQ(configuration->getUnit("no such id"), nullptr);
    EXPECT_EQ(configuration->getData("no such id"), nullptr);
    EXPECT_FALSE(configuration->exist("no such id"));
    EXPECT_TRUE(configuration->exist("w_rifle"));
    // Compares addresses: the untyped lookup has to answer the very record that the typed one
    // does, not an equal copy.
    EXPECT_EQ(configuration->getData("302"), rifleman);

    const RTSCfgWeapon* rage = configuration->getWeapon("w_hero_rage");
    ASSERT_NE(rage, nullptr);
    EXPECT_TRUE(rage->has_firecost());
    EXPECT_EQ(rage->firecost().amount(), 60u);
    EXPECT_EQ(configuration->getEffect("e_rocket_hit")->additions(0).amount(), 1.5f);
    EXPECT_EQ(configuration->getEffect("e_napalm")->probability(), 0.5f);
    // 0.3 has no exact binary form, so this equality needs the stored value to be the same float
    // rounding as the literal.
    EXPECT_EQ(configuration->getPassiveAbility("pa_hero_last_stand")->eventamounts(0), 0.3f);
}

TEST_F(RTSConfigurationTest, AnUpgradeWithoutLevelTypeIsLevelledByTheOwnerUnitLevel) {
    RTSConfiguration* configuration = loadProjectData();
    const RTSCfgUpgrade* napalm = configuration->getUpgrade("up_trap_napalm");
    ASSERT_NE(napalm, nullptr);
    // Presence is checked apart from the value because leveltype() also answers, with the default,
    // when the field isn't set.
    EXPECT_TRUE(napalm->has_leveltype());
    EXPECT_EQ(napalm->leveltype(), RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
    EXPECT_EQ(configuration->getUpgrade("up_6009_star")->leveltype(), RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_STAR_LEVEL);
}

// Five records share two ids here. "shared" stands in the unit, weapon and passive lists, and the
// passive ability takes the index entry, so the unit and weapon getters answer null although
// getFile() still holds their records. Within one list the later record wins too, which is why
// "twice" has the range 2.
TEST_F(RTSConfigurationTest, OneIdSpaceWhereTheLaterListWins) {
    RTSCfgFile file;
    file.set_version(1);
    addUnit(file, "shared");
    addWeapon(file, "shared");
    addWeapon(file, "twice")->set_maxrange(1);
    addWeapon(file, "twice")->set_maxrange(2);
    RTSCfgPassiveAbility* passive = file.add_passive();
    passive->set_id("shared");
    passive->set_event(RTS_UNIT_EVENT_DIE);
    RTSConfiguration* configuration = loadDataFile(file);

    EXPECT_EQ(configuration->getUnit("shared"), nullptr);
    EXPECT_EQ(configuration->getWeapon("shared"), nullptr);
    ASSERT_NE(configuration->getPassiveAbility("shared"), nullptr);
    EXPECT_EQ(configuration->getWeapon("twice")->maxrange(), 2u);
    EXPECT_EQ(configuration->size(), 2u);
}

// In byte order the five ids run B_weapon, Up_a, a_unit, up_a, up_b, since capitals sort before
// small letters. The iteration therefore has to skip a record of another kind both before the
// first upgrade and between two upgrades. The upgrades are added in a different order, so
// insertion order would fail the test.
TEST_F(RTSConfigurationTest, GetNextVisitsOnlyUpgradesInByteOrderOfTheirIds) {
    RTSCfgFile file;
    file.set_version(1);
    addUnit(file, "a_unit");
    addWeapon(file, "B_weapon");
    for (const char* id : {"up_b", "Up_a", "up_a"}) file.add_upgrades()->set_id(id);
    RTSConfiguration* configuration = loadDataFile(file);

    std::vector<std::string> visited;
    RTSConfiguration::Position position = configuration->first();
    RTSCfgUpgrade* upgrade = nullptr;
    while (configuration->getNext(position, upgrade)) visited.push_back(upgrade->id());
    EXPECT_EQ(visited, (std::vector<std::string>{"Up_a", "up_a", "up_b"}));

    // The instance is fetched anew after purge(), and the earlier pointer is not used again. With
    // nothing loaded, the first position is already the end.
    RTSConfiguration::purge();
    RTSConfiguration::Position empty = RTSConfiguration::shared()->first();
    EXPECT_FALSE(RTSConfiguration::shared()->getNext(empty, upgrade));
}

TEST_F(RTSConfigurationTest, TheFileIsReadOnceAndALaterLoadRebuildsTheSameIndex) {
    RTSCfgFile file;
    file.set_version(1);
    addUnit(file, "302");
    RTSConfiguration* configuration = loadDataFile(file);
    ASSERT_NE(configuration->getUnit("302"), nullptr);

    // The file changes on disk; the kept bytes still serve the next load.
    RTSCfgFile other;
    other.set_version(2);
    installDataFile(other);
    configuration->load();
    EXPECT_NE(configuration->getUnit("302"), nullptr);
    EXPECT_EQ(configuration->size(), 1u);

    // Dropping the kept bytes makes the next load() go back to the disk. It finds the second file,
    // which has version 2 and no units, so "302" disappears from the index.
    RTSConfiguration::clearFileData();
    configuration->load();
    EXPECT_EQ(configuration->getUnit("302"), nullptr);
    EXPECT_EQ(configuration->getFile().version(), 2u);
}

TEST_F(RTSConfigurationTest, BrokenDataFilesAreLoggedAndLoadNothing) {
    const std::vector<uint8_t> good = projectDataBytes();
    // Guards the arithmetic below: cutting three bytes off the end and looking for a record near
    // the middle both need a file of some size.
    ASSERT_GT(good.size(), 100u);
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    // Three bytes 0xFF put before a record near the middle: with the record's own tag
    // byte behind them they read as a tag of wire type 7, which no field has.
    std::vector<uint8_t> corrupt = good;
    // The bytes must go in where a record starts, because that is where the parser expects a tag.
    // Within a record they could land inside a string and be taken for its content. The offset
    // found in the good bytes is valid here, as the vector is still an equal copy when the
    // position is computed.
    corrupt.insert(corrupt.begin() + static_cast<std::ptrdiff_t>(recordStartNear(good, good.size() / 2)), 3, 0xFF);
    const std::vector<uint8_t> garbage = {0x0A, 0x7F, 0x01};   // a length past the end

    struct Case {
        const char* label;
        bool present;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", false, {}, "config/configencode.pb: the file is missing"},
        {"empty", true, {}, "config/configencode.pb: the file is empty"},
        {"truncated", true, truncated, "config/configencode.pb: the file is truncated or corrupt"},
        {"corrupt", true, corrupt, "config/configencode.pb: the file is truncated or corrupt"},
        {"garbage", true, garbage, "config/configencode.pb: the file is truncated or corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetBattleData();
        // The log is cleared for each case after the reset. Three cases expect the same message,
        // so a line left by the truncated file would otherwise let the corrupt one pass without
        // logging anything.
        platform::LogBuffer::clear();
        if (c.present) {
            installDataFile(c.bytes);
        } else {
            // The search path alone makes this case: the load below is the same call as for the
            // others, but it looks in a folder without the data file.
            platform::FileUtils::shared().setSearchPaths({writablePath() + "nowhere/"});
        }
        RTSConfiguration* configuration = loadProjectData();
        EXPECT_TRUE(platform::LogBuffer::contains(c.logged)) << platform::LogBuffer::text();
        EXPECT_EQ(configuration->size(), 0u);
        EXPECT_EQ(configuration->getUnit("302"), nullptr);
        EXPECT_EQ(configuration->getFile().units_size(), 0);

        // Nothing is kept: once the file is mended, the next load reads it.
        installDataFile(good);
        // No clearFileData() comes before this load. If the broken bytes had been kept, they would
        // be decoded once more and "302" would still be missing.
        configuration->load();
        EXPECT_NE(configuration->getUnit("302"), nullptr);
    }
}

TEST_F(RTSConfigurationTest, ABrokenFileKeepsTheRecordsOfTheLastGoodLoad) {
    RTSConfiguration* configuration = loadProjectData();
    ASSERT_NE(configuration->getUnit("302"), nullptr);
    // The count is copied out now because getFile() is asked again after each later load, to show
    // that its records were neither replaced nor added to.
    const int units = configuration->getFile().units_size();

    // Another file whose first records decode well before it breaks off: none of them
    // reaches the kept records, neither after this load nor after the next good one.
    RTSCfgFile other;
    other.set_version(9);
    for (int i = 0; i < 40; ++i) addUnit(other, "other_" + std::to_string(i))->set_sight(i);
    // The partial form serializes without checking that required fields are set.
    const std::string bytes = other.SerializePartialAsString();
    const std::vector<std::vector<uint8_t>> broken = {
        {0x12, 0x40},
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 5),
    };
    for (const std::vector<uint8_t>& b : broken) {
        SCOPED_TRACE(b.size());
        // Without this call, load() would decode the good bytes kept from the first load and never
        // see the broken file.
        RTSConfiguration::clearFileData();
        installDataFile(b);
        configuration->load();
        // After a failed load the index and the root differ: lookups find nothing and size() is 0,
        // while getFile() still answers the last good file with version 3 and its units. Code that
        // walks getFile() directly therefore can't tell from it that the load failed.
        EXPECT_EQ(configuration->size(), 0u);
        EXPECT_EQ(configuration->getUnit("302"), nullptr);
        EXPECT_EQ(configuration->getUnit("other_0"), nullptr);
        EXPECT_EQ(configuration->getFile().version(), 3u);
        EXPECT_EQ(configuration->getFile().units_size(), units);
        EXPECT_EQ(configuration->getFile().units(0).id(), "302");
    }
    installDataFile(projectDataBytes());
    // The failed loads kept no bytes, so the mended file is read without clearFileData(). An
    // unchanged unit count shows that its records replace the earlier ones and are not appended to
    // them.
    configuration->load();
    EXPECT_EQ(configuration->getFile().units_size(), units);
    EXPECT_NE(configuration->getUnit("302"), nullptr);
    EXPECT_EQ(configuration->getUnit("other_0"), nullptr);
}

TEST_F(RTSConfigurationTest, EveryLoadAnswersTheRecordsOfTheFileItJustDecoded) {
    // Loads alternate between the kept storage of the two roots; the index must always
    // point into the records now held, whatever the earlier loads left.
    auto fileWith = [](int sight, std::initializer_list<const char*> ids) {
        // The version carries the same number as the units' sight, so a step can derive the sight
        // it expects from its file alone. "dup" is given to a weapon and to a passive ability in
        // every file, to test the shared id on each load.
        RTSCfgFile file;
        file.set_version(static_cast<uint32_t>(sight));
        for (const char* id : ids) addUnit(file, id)->set_sight(sight);
        addWeapon(file, "dup");
        RTSCfgPassiveAbility* passive = file.add_passive();
        passive->set_id("dup");
        passive->set_event(RTS_UNIT_EVENT_DIE);
        return file;
    };
    struct Step {
        const char* label;
        RTSCfgFile file;
        bool reread;   // a new file, else the kept bytes once more
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Step steps[] = {
        {"first", fileWith(10, {"a", "b", "c"}), true, {"a", "b", "c"}, {}},
        {"same bytes", fileWith(10, {"a", "b", "c"}), false, {"a", "b", "c"}, {}},
        {"same bytes again", fileWith(10, {"a", "b", "c"}), false, {"a", "b", "c"}, {}},
        {"same ids, new values", fileWith(20, {"a", "b", "c"}), true, {"a", "b", "c"}, {}},
        {"other order", fileWith(30, {"c", "a", "b"}), true, {"a", "b", "c"}, {}},
        {"fewer ids", fileWith(40, {"b"}), true, {"b"}, {"a", "c"}},
        {"a new id", fileWith(50, {"b", "d"}), true, {"b", "d"}, {"a", "c"}},
        {"same bytes once more", fileWith(50, {"b", "d"}), false, {"b", "d"}, {"a", "c"}},
    };
    RTSConfiguration* configuration = RTSConfiguration::shared();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.reread) {
            RTSConfiguration::clearFileData();
            installDataFile(step.file);
        }
        // When a step doesn't reread, this call decodes the kept bytes again, and the records must
        // be just as valid as after a fresh read.
        configuration->load();
        const int sight = static_cast<int>(step.file.version());
        EXPECT_EQ(configuration->getFile().version(), step.file.version());
        // The extra one is "dup", which counts once although two records carry it. For the step
        // with the single unit "b" the size is 2.
        EXPECT_EQ(configuration->size(), step.present.size() + 1);
        for (const char* id : step.present) {
            const RTSCfgUnit* unit = configuration->getUnit(id);
            ASSERT_NE(unit, nullptr) << id;
            EXPECT_EQ(unit->sight(), sight) << id;
            // Looks for the unit by address among the records of the current root. Comparing
            // values would not be enough: after a load of the same bytes, a pointer left over from
            // the earlier root could show the same id and sight.
            bool inCurrentRoot = false;
            for (const RTSCfgUnit& held : configuration->getFile().units()) inCurrentRoot |= &held == unit;
            EXPECT_TRUE(inCurrentRoot) << id;
        }
        for (const char* id : step.absent) EXPECT_FALSE(configuration->exist(id)) << id;
        // The later list still wins for the shared id.
        EXPECT_EQ(configuration->getWeapon("dup"), nullptr);
        // Again an address check, so that an index entry pointing into the earlier root can't pass
        // on equal contents.
        EXPECT_EQ(configuration->getPassiveAbility("dup"), &configuration->getFile().passive(0));
    }
}

// A missing required field is no decoding error for RTSConfiguration: the load goes through, the
// log names the field by its path, such as units[0].attributes, and the record can be looked up
// with the values it does have.
TEST_F(RTSConfigurationTest, RecordsThatLackRequiredFieldsAreLoggedAndStillIndexed) {
    RTSCfgFile file;
    file.set_version(1);
    RTSCfgUnit* unit = file.add_units();
    unit->set_id("302");          // no attributes, no display
    unit->set_sight(90);
    RTSConfiguration* configuration = loadDataFile(file);
    ASSERT_NE(configuration->getUnit("302"), nullptr);
    EXPECT_EQ(configuration->getUnit("302")->sight(), 90);
    EXPECT_TRUE(platform::LogBuffer::contains("units[0].attributes")) << platform::LogBuffer::text();
    // The missing display reads as an empty unit display.
    EXPECT_EQ(configuration->getUnit("302")->mutable_display()->displaytype(), RTS_DISPLAY_TYPE_UNIT);
}

TEST_F(RTSConfigurationTest, TheAudioAndTriggerFilesParse) {
    bool ok = false;
    const std::vector<uint8_t> audio = platform::FileUtils::shared().getDataFromFile("config/audios.pb", &ok);
    ASSERT_TRUE(ok);
    RTSCfgAudioDataFile sounds;
    // These two files are parsed straight into their messages, without RTSConfiguration.
    // ParseFromArray() answers false for malformed bytes and also when a required field is
    // missing, so it is stricter than the load in the test before.
    ASSERT_TRUE(sounds.ParseFromArray(audio.data(), static_cast<int>(audio.size())));
    ASSERT_GT(sounds.audios_size(), 0);
    EXPECT_EQ(sounds.audios(0).id(), "snd_soldier_lost");
    EXPECT_EQ(sounds.audios(1).event(), RTS_AUDIO_EVENT_DIE);
    EXPECT_EQ(sounds.audios(1).files(0).probability(), 3.0f);

    const std::vector<uint8_t> script =
        platform::FileUtils::shared().getDataFromFile("config/tutorials.triggers.pb", &ok);
    ASSERT_TRUE(ok);
    RTSCfgTriggerData triggers;
    ASSERT_TRUE(triggers.ParseFromArray(script.data(), static_cast<int>(script.size())));
    ASSERT_GT(triggers.triggers_size(), 0);
    const RTSCfgTrigger& hello = triggers.triggers(0);
    EXPECT_EQ(hello.id(), "hello");
    EXPECT_EQ(hello.events(0).key(), "Startup");
    EXPECT_EQ(hello.conditions(0).params(0).type(), RTS_TRIGGERS_PARAM_FUNCTION);
    // Parameters nest: a function parameter holds parameters of its own, and the text is read from
    // the third level down.
    EXPECT_EQ(hello.conditions(0).params(0).params(0).params(0).data(), "tutorial_step");
    // Indexing from the end checks the last action however many come before it.
    EXPECT_EQ(hello.actions(hello.actions_size() - 1).key(), "DelayCallTrigger");
}

TEST_F(RTSConfigurationTest, TheProjectBuildingsStandUnderTheirBuildingTypes) {
    RTSConfiguration* configuration = loadProjectData();
    constexpr uint32_t kStructure = RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE;
    constexpr uint32_t kResource = RTS_UNIT_STATIC_ATTRIBUTES_RESOURCE;
    constexpr uint32_t kCombat = RTS_UNIT_STATIC_ATTRIBUTES_COMBAT;
    constexpr uint32_t kTrap = RTS_UNIT_STATIC_ATTRIBUTES_TRAP;
    constexpr uint32_t kDebris = RTS_UNIT_STATIC_ATTRIBUTES_DEBRIS | RTS_UNIT_STATIC_ATTRIBUTES_OBSTACLE;
    // One expected row per building type. The weapon and ability lists are complete and in order,
    // so empty braces state that the building has none, while the bits are only a minimum.
    struct Building {
        const char* type;
        uint32_t bits;
        std::vector<std::string> weapons;
        std::vector<std::string> abilities;
        bool levelled;   // has an upgrade by its building level
    };
    const Building buildings[] = {
        {"1", kStructure | kResource, {}, {"rf_metal"}, true},                       // metal factory
        {"2", kStructure | kResource, {}, {"rf_oil"}, true},                         // oil factory
        {"3", kStructure, {}, {"rs_metal"}, true},                                   // metal store
        {"4", kStructure, {}, {"rs_oil"}, true},                                     // oil store
        {"6", kStructure, {}, {}, true},                                             // power plant
        {"7", kStructure, {}, {"rs_uranium"}, true},                                 // uranium store
        {"8", kStructure | kResource, {}, {"rf_uranium"}, true},                     // uranium factory
        {"11", kStructure | RTS_UNIT_STATIC_ATTRIBUTES_DECTECTION, {}, {}, true},   // watch tower
        {"14", kStructure, {}, {"ct_base_shelter", "rs_metal"}, true},               // base centre
        {"28", kStructure, {}, {"ct_union_troops"}, true},                           // union centre
        {"44", kStructure, {}, {"ct_hero_altar"}, true},                             // hero altar
        {"48", kStructure | kResource, {}, {}, false},                               // green mine
        {"50", kStructure | kTrap, {"w_mine_normal"}, {}, true},                     // trap mine
        {"51", kStructure | kTrap, {"w_mine_high"}, {}, false},                      // high-explosive mine
        {"52", kStructure | kCombat, {"w_sentry_rockets"}, {}, true},                // sentry tower
        {"53", kStructure | kCombat, {"w_mortar"}, {}, true},                        // mortar tower
        {"54", kStructure | kCombat, {"w_mg_tower"}, {}, true},                      // machine-gun tower
        {"55", kStructure | kCombat, {"w_flamer"}, {}, true},                        // flame thrower
        {"56", kStructure, {}, {"at_barracks", "ct_barracks_squad"}, true},          // barracks
        {"57", kStructure, {}, {"at_research"}, true},                               // technology centre
        {"58", kStructure | kCombat, {"w_power_laser"}, {}, true},                   // power tower
        {"59", kStructure | kCombat, {"w_power_storm"}, {}, true},                   // heavy power tower
        {"1000", kStructure | kDebris, {}, {}, false},                               // debris
        {"1001", kStructure | kDebris, {}, {}, false},                               // debris
    };
    for (const Building& b : buildings) {
        SCOPED_TRACE(b.type);
        const RTSCfgUnit* unit = configuration->getUnit(b.type);
        ASSERT_NE(unit, nullptr);
        // Comparing the masked value with the whole mask requires every listed bit, where a test
        // for non-zero would accept a single one. Debris, for instance, needs the structure,
        // debris and obstacle bits together. Further attributes may be set as well.
        EXPECT_EQ(unit->attributes() & b.bits, b.bits);
        EXPECT_EQ(unit->display().displayid(), b.type);
        EXPECT_EQ(std::vector<std::string>(unit->weapons().begin(), unit->weapons().end()), b.weapons);
        EXPECT_EQ(std::vector<std::string>(unit->abilities().begin(), unit->abilities().end()), b.abilities);
        // A building that fires hits with the effect under "<type>_damage", the key of its
        // damage per level.
        for (const std::string& weapon : b.weapons) {
            ASSERT_NE(configuration->getWeapon(weapon), nullptr);
            const auto& effects = configuration->getWeapon(weapon)->effects();
            // For type 52 the first effect of w_sentry_rockets has to be "52_damage". Only the
            // first position is compared, so a weapon may list more effects after it.
            EXPECT_EQ(effects.Get(0), std::string(b.type) + "_damage");
            EXPECT_NE(configuration->getEffect(effects.Get(0)), nullptr);
        }
        const RTSCfgUpgrade* levels = configuration->getUpgrade(std::string("up_") + b.type + "_level");
        // Checks both directions: "up_52_level" must exist, and "up_48_level" must not, because
        // type 48 is marked as having no levels. Adding such an upgrade to the data means changing
        // the row too.
        EXPECT_EQ(levels != nullptr, b.levelled);
        if (levels) {
            EXPECT_EQ(levels->leveltype(), RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
        }
    }
    // The power towers need power; the other towers work on any power rate.
    EXPECT_EQ(configuration->getUnit("58")->thresholdpower(), 0.5f);
    EXPECT_EQ(configuration->getUnit("59")->thresholdpower(), 0.8f);
    // Presence is tested rather than a value, since an unset threshold would still read as the
    // field's default.
    EXPECT_FALSE(configuration->getUnit("54")->has_thresholdpower());

    // Units are no structures; the base's car and drones are workers that are never saved.
    for (const char* id : {"302", "303", "304", "310", "314", "320", "330", "350", "400", "401", "6009"}) {
        ASSERT_NE(configuration->getUnit(id), nullptr) << id;
        EXPECT_EQ(configuration->getUnit(id)->attributes() & kStructure, 0u) << id;
    }
    const uint32_t drone = RTS_UNIT_STATIC_ATTRIBUTES_WORKER | RTS_UNIT_STATIC_ATTRIBUTES_NOSAVE;
    for (const char* id : {"350", "400", "401"}) EXPECT_EQ(configuration->getUnit(id)->attributes() & drone, drone) << id;
    EXPECT_EQ(configuration->getUnit("6009")->attributes() & RTS_UNIT_STATIC_ATTRIBUTES_HEROIC,
              static_cast<uint32_t>(RTS_UNIT_STATIC_ATTRIBUTES_HEROIC));
}

// Follows the references between records and collects those that lead nowhere, so that one run
// lists them all as "from -> id". The typed getters also catch an id that exists under the wrong
// kind. As all kinds share one id space, a weapon whose id is reused by a passive ability would be
// reported wherever it is named as a weapon.
TEST_F(RTSConfigurationTest, EveryIdThatAProjectRecordNamesIsDefined) {
    RTSConfiguration* c = loadProjectData();
    const RTSCfgFile& file = c->getFile();
    std::vector<std::string> missing;
    auto need = [&](bool found, const std::string& from, const std::string& id) {
        if (!found) missing.push_back(from + " -> " + id);
    };
    // Abilities are spread over five kinds with a getter each, and a unit's list may name a record
    // of any of them.
    auto isAbility = [&](const std::string& id) {
        return c->getAbilityTraining(id) || c->getAbilityResourceTraining(id) || c->getAbilityResourceStorage(id) ||
               c->getAbilityContain(id) || c->getPassiveAbility(id);
    };
    auto demand = [&](const RTSCfgDemand& d, const std::string& from) {
        for (const std::string& v : d.validators()) need(c->getValidator(v) != nullptr, from, v);
    };
    for (const RTSCfgUnit& u : file.units()) {
        for (const std::string& w : u.weapons()) need(c->getWeapon(w) != nullptr, u.id(), w);
        for (const std::string& e : u.hiteffects()) need(c->getEffect(e) != nullptr, u.id(), e);
        for (const std::string& a : u.abilities()) need(isAbility(a), u.id(), a);
        // A displayed skill may be a weapon or a passive ability; the other kinds of ability don't
        // count here.
        for (const std::string& s : u.displayskills()) need(c->getWeapon(s) || c->getPassiveAbility(s), u.id(), s);
    }
    for (const RTSCfgWeapon& w : file.weapons()) {
        const RTSCfgUnit* projectile = c->getUnit(w.projectileid());
        // The id has to name a unit that also carries the projectile bit, so an ordinary unit is
        // reported as missing too. The null check comes first because the attributes are read
        // through the pointer.
        need(projectile && (projectile->attributes() & RTS_UNIT_STATIC_ATTRIBUTES_PROJECTILE), w.id(), w.projectileid());
        for (const std::string& e : w.effects()) need(c->getEffect(e) != nullptr, w.id(), e);
    }
    for (const RTSCfgEffect& e : file.effects()) {
        // What the first parameter means depends on the effect type. Only for these three types is
        // it checked as an id, of a weapon, an effect or a unit in turn; effects of other types
        // pass without their parameters being looked at.
        if (e.type() == RTS_EFFECT_TYPE_FIRE_WEAPON) need(c->getWeapon(e.params(0)) != nullptr, e.id(), e.params(0));
        if (e.type() == RTS_EFFECT_TYPE_ADD_DOT) need(c->getEffect(e.params(0)) != nullptr, e.id(), e.params(0));
        if (e.type() == RTS_EFFECT_TYPE_CALL_UNITS) need(c->getUnit(e.params(0)) != nullptr, e.id(), e.params(0));
    }
    for (const RTSCfgUpgrade& up : file.upgrades()) {
        for (const RTSCfgUpgradeItem& item : up.items()) {
            for (const std::string& t : item.targets()) {
                // An upgrade may target four kinds of record. Training, resource and contain
                // abilities are not among them, so naming one as a target would be reported.
                need(c->getUnit(t) || c->getWeapon(t) || c->getEffect(t) || c->getPassiveAbility(t), up.id(), t);
            }
            for (const RTSCfgUpgradeLevel& level : item.levels()) {
                for (const RTSCfgDemand& d : level.conditions()) demand(d, up.id());
            }
        }
    }
    for (const RTSCfgAbilityTraining& t : file.training()) {
        for (const RTSCfgAbilityTrainingItem& item : t.items()) {
            // A training item yields either a unit or an upgrade, so one of the two lookups is
            // enough. The validators named in its costs are checked separately below.
            need(c->getUnit(item.targetid()) || c->getUpgrade(item.targetid()), t.id(), item.targetid());
            demand(item.costs(), t.id());
        }
    }
    for (const RTSCfgPassiveAbility& p : file.passive()) {
        for (const std::string& e : p.effects()) need(c->getEffect(e) != nullptr, p.id(), e);
        for (const std::string& e : p.elseeffects()) need(c->getEffect(e) != nullptr, p.id(), e);
    }
    // The list is printed whole on failure, which shows each broken reference together with the
    // record that holds it.
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
