// The save delta: entity tables, base properties and research against the acknowledged
// snapshot.
#include <gtest/gtest.h>

#include "support/fixtures/IQVModeFixture.h"

namespace {

// Health and count are not parameters: they keep what ENTITY_DATA starts with, so a test that
// needs them sets them on the returned record.
ENTITY_DATA entity(int id, int t, int l, int x, int y) {
    ENTITY_DATA record;
    record.id = id;
    record.t = t;
    record.l = l;
    record.x = x;
    record.y = y;
    return record;
}

// One kind of entity against one saving mode. The kind picks the table pair to compare, and the
// name also becomes the last part of the test's name.
struct EntityCase {
    const char* name;
    const char* kind;
    int savingMode;
    const char* expected;
};

class IQVModeEntityTest : public IQVModeTest, public ::testing::WithParamInterface<EntityCase> {};

// Old: 1 and 2; new: 1 changed (level, health, count, position) and 3 new; 2 is gone.
TEST_P(IQVModeEntityTest, DiffsOneKind) {
    const EntityCase& c = GetParam();
    ENTITY_DATA changed = entity(1, 302, 3, 11, 10);
    changed.h = 50;
    changed.c = 4;
    // Both tables are keyed by id, and that decides the outcome. Id 1 is in both, so only
    // differing fields are told: x went from 10 to 11, but y stayed 10 and is left out. Id 3 is
    // only in the new table and comes with its type; id 2 is only in the old one and lands in
    // "del".
    IQVMode::oldTable(c.kind) = {{1, entity(1, 302, 2, 10, 10)}, {2, entity(2, 303, 1, 5, 5)}};
    IQVMode::newTable(c.kind) = {{1, changed}, {3, entity(3, 304, 1, 7, 8)}};
    // The saving mode has to be set before the diff, which reads it: the same building tables give
    // level, health, count and position in mode 1 but health alone in mode 3.
    QVModeManager::shared()->setSavingMode(c.savingMode);
    QVData* delta = mode()->diffEntity(c.kind);
    EXPECT_TRUE(sameAs(delta, c.expected));
    delta->release();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IQVModeEntityTest,
    ::testing::Values(
        EntityCase{"buildings", "buildingdata", 1,
                   R"({"mod": [{"id": 1, "l": 3, "h": 50, "c": 4, "x": 11},
                               {"id": 3, "t": 304, "l": 1, "x": 7, "y": 8, "c": 0}], "del": [2]})"},
        // An attack save tells only the buildings' health.
        EntityCase{"attacked buildings", "buildingdata", 3, R"({"mod": [{"id": 1, "h": 50}], "del": [2]})"},
        EntityCase{"units", "monsters", 1, R"({"mod": [{"id": 1, "c": 4}, {"id": 3, "t": 304, "c": 0}], "del": [2]})"},
        // A hero is never deleted by a save.
        EntityCase{"heroes", "heroes", 1, R"({"mod": [{"id": 1, "c": 4}, {"id": 3, "c": 0}]})"},
        EntityCase{"attackers", "attackcreatures", 3, R"({"del": [2]})"},
        EntityCase{"attacker heroes", "attackheroes", 3, R"({})"}),
    [](const ::testing::TestParamInfo<EntityCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so
        // "attacker heroes" becomes "attacker_heroes".
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

struct PropsCase {
    const char* latest;
    const char* expected;
};

class IQVModePropsTest : public IQVModeTest, public ::testing::WithParamInterface<PropsCase> {};

TEST_P(IQVModePropsTest, WritesWhatChanged) {
    setSaved(R"({"level": 3, "basepoints": 40, "damage": 0.25, "honor": 5})");
    setLatest(GetParam().latest);
    // Here the caller supplies the object and the diff adds to it, while diffEntity and
    // diffAcademy return one; in both cases the test releases it.
    QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
    mode()->diffBaseProps(delta);
    EXPECT_TRUE(sameAs(delta, GetParam().expected));
    delta->release();
}

INSTANTIATE_TEST_SUITE_P(
    Props, IQVModePropsTest,
    ::testing::Values(
        PropsCase{R"({"level": 3, "basepoints": 40, "damage": 0.25, "honor": 5})", "{}"},
        // Level and points only ever go up; damage and honour go whichever way they moved.
        PropsCase{R"({"level": 4, "basepoints": 55, "damage": 0.25, "honor": 5})", R"({"level": 4, "basepoints": 55})"},
        PropsCase{R"({"level": 2, "basepoints": 30, "damage": 0.0, "honor": 3})", R"({"damage": 0.0, "honor": 3})"},
        // The resources are the unsaved changes themselves.
        PropsCase{R"({"level": 3, "basepoints": 40, "damage": 0.25, "honor": 5,
                      "resources": {"r1": -300, "r2": 0, "r3": 12, "r4": 0, "r5": 0}})",
                  R"({"resources": {"r1": -300, "r3": 12}})"}));

TEST_F(IQVModeTest, DiffsTheResearch) {
    // Research 310 has level 2 on both sides and must not appear in the delta.
    setSaved(R"({"academy": {"303": {"l": 2}, "304": {"l": 1, "t": 30}, "310": {"l": 2}}})");
    setLatest(R"({"academy": {"303": {"l": 3}, "310": {"l": 2}, "314": {"t": 7200}}})");
    QVData* academy = mode()->diffAcademy();
    // A research gone from the table ends on the server with its level kept.
    EXPECT_TRUE(sameAs(academy, R"({"303": {"l": 3}, "304": {"l": 1, "t": 0}, "314": {"t": 7200}})"));
    academy->release();

    // With no "academy" on either side the result is still an object, an empty one, and has to be
    // released like the first.
    setSaved("{}");
    setLatest("{}");
    academy = mode()->diffAcademy();
    EXPECT_TRUE(sameAs(academy, "{}"));
    academy->release();
}

TEST_F(IQVModeTest, RemoveKeysKeepsOnlyTheListed) {
    QVData* record = QVJson::decode(R"({"a": 1, "b": 2, "c": {"d": 3}})");
    // "x" is listed but not in the record: it is passed over, not added. The nested object under
    // "c" stays whole.
    IQVMode::removeKeys(record, {"c", "x"});
    EXPECT_TRUE(sameAs(record, R"({"c": {"d": 3}})"));
    record->release();
}

} // namespace
