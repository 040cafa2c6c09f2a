/*
 * Checks how QVDataUtils reports what differs between two records or two entities, and how it
 * turns one entity into a record to save. Each table row builds its inputs, calls the function and
 * hands the result to sameRecord, which compares it with the expected JSON by content. Records are
 * reference counted by hand: decode, new and the functions under test leave the caller with a
 * reference that the test releases. Entities are plain values, made by building() and then altered
 * by the row's functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVJson.h"
#include "Foundation/ENTITY_DATA.h"

using Quarvel::ENTITY_DATA;
using Quarvel::QVData;
using Quarvel::QVDataUtils;
using Quarvel::QVJson;

namespace {

// Both records hold the same members with the same values, whatever their order.
::testing::AssertionResult sameRecord(const char* expectedJson, QVData* actual) {
    // The decoded expectation is released here, while actual stays with the caller. equals is
    // asked in both directions, so a member present on one side alone is caught even if equals
    // looks just at the members of the object it is called on.
    QVData* expected = QVJson::decode(expectedJson);
    bool same = expected && actual && expected->equals(actual) && actual->equals(expected);
    std::string got = actual ? actual->toString() : "(null)";
    if (expected) expected->release();
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expectedJson << ", got " << got;
}

// A null text hands dataChanged a null pointer, which is not the same input as an empty record:
// with a at 1 in the old record, a null new record gives {}, while an empty one gives a as 0.
struct ChangeCase {
    const char* label;
    const char* oldJson;   // null for no old record
    const char* newJson;   // null for no new record
    const char* expected;
};

// Differences are reported by whole top-level member: when q inside o goes from 2 to 3, the result
// carries all of o, and when q is removed there, it carries the new o with no q set to 0. A
// top-level integer that disappears is reported as 0, while other kinds leave no mark. A new empty
// container is skipped, yet a new scalar 0 is reported.
TEST(QVDataUtilsTest, RecordChanges) {
    const ChangeCase cases[] = {
        {"changed and new members", "{\"a\":1,\"b\":2}", "{\"a\":1,\"b\":3,\"c\":\"x\"}", "{\"b\":3,\"c\":\"x\"}"},
        {"removed integer becomes 0", "{\"a\":1,\"t\":\"x\"}", "{}", "{\"a\":0}"},
        {"removed negative integer", "{\"n\":-4}", "{}", "{\"n\":0}"},
        {"removed members of other kinds", "{\"d\":1.5,\"arr\":[1],\"o\":{\"a\":1},\"b\":true}", "{}", "{}"},
        {"no old record", nullptr, "{\"a\":1,\"o\":{\"p\":2}}", "{\"a\":1,\"o\":{\"p\":2}}"},
        {"no records", nullptr, nullptr, "{}"},
        {"no new record", "{\"a\":1}", nullptr, "{}"},
        {"unchanged", "{\"a\":1,\"o\":{\"p\":[1,2]}}", "{\"o\":{\"p\":[1,2]},\"a\":1}", "{}"},
        {"change inside a nested object", "{\"o\":{\"p\":1,\"q\":2}}", "{\"o\":{\"p\":1,\"q\":3}}",
         "{\"o\":{\"p\":1,\"q\":3}}"},
        {"member removed inside a nested object", "{\"o\":{\"p\":1,\"q\":2}}", "{\"o\":{\"p\":1}}",
         "{\"o\":{\"p\":1}}"},
        {"member added inside a nested object", "{\"o\":{\"p\":1}}", "{\"o\":{\"p\":1,\"r\":{}}}",
         "{\"o\":{\"p\":1,\"r\":{}}}"},
        {"change two levels down", "{\"o\":{\"i\":{\"v\":\"a\"}}}", "{\"o\":{\"i\":{\"v\":\"b\"}}}",
         "{\"o\":{\"i\":{\"v\":\"b\"}}}"},
        {"array element changed", "{\"arr\":[1,2]}", "{\"arr\":[1,3]}", "{\"arr\":[1,3]}"},
        {"new empty containers are no change", "{}", "{\"e\":{},\"l\":[]}", "{}"},
        {"new scalar zero is a change", "{}", "{\"z\":0}", "{\"z\":0}"},
        {"integer read from text is equal", "{\"n\":\"7\"}", "{\"n\":7}", "{}"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        QVData* oldData = c.oldJson ? QVJson::decode(c.oldJson) : nullptr;
        QVData* newData = c.newJson ? QVJson::decode(c.newJson) : nullptr;
        QVData* changes = QVDataUtils::dataChanged(oldData, newData);
        EXPECT_TRUE(sameRecord(c.expected, changes));
        // The result is an object even when both inputs are null, and the caller holds its sole
        // reference, so one release frees it.
        EXPECT_EQ(1u, changes->getReferenceCount());
        changes->release();
        if (oldData) oldData->release();
        if (newData) newData->release();
    }
}

TEST(QVDataUtilsTest, ChangesAreCopies) {
    QVData* oldData = QVJson::decode("{}");
    QVData* newData = QVJson::decode("{\"o\":{\"p\":1}}");
    QVData* changes = QVDataUtils::dataChanged(oldData, newData);
    // Stops the test if the nested object is shared, since the write below would then go into
    // newData as well.
    ASSERT_NE(newData->getItem("o"), changes->getItem("o"));
    changes->getItem("o")->set("p", 5);
    EXPECT_EQ(1, newData->getItem("o")->getInteger("p"));
    changes->release();
    oldData->release();
    newData->release();
}

TEST(QVDataUtilsTest, SixtyFourBitMembersChangeByValue) {
    QVData* oldData = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* newData = new QVData(QVData::DATA_TYPE_OBJECT);
    // The value is 2^40, too large for 32 bits, and the later one is 1 more, so all digits must
    // survive both the comparison and the copy.
    oldData->set("big", 1099511627776ll);
    newData->set("big", 1099511627776ll);
    QVData* same = QVDataUtils::dataChanged(oldData, newData);
    EXPECT_EQ(0, same->count());
    newData->set("big", 1099511627777ll);
    QVData* changed = QVDataUtils::dataChanged(oldData, newData);
    EXPECT_STREQ("1099511627777", changed->getString("big"));
    same->release();
    changed->release();
    oldData->release();
    newData->release();
}

// Sets just the four fields that a save record always carries. The others keep their defaults,
// which is unset for h and l but 0 for c, so a row that wants no c must set it to UNSET.
ENTITY_DATA building() {
    ENTITY_DATA entity;
    entity.id = 12;
    entity.x = 3;
    entity.y = 4;
    entity.t = 56;
    return entity;
}

// Both functions start from the same building(), so the expected record holds just the differences
// they make.
struct EntityChangeCase {
    const char* label;
    void (*changeOld)(ENTITY_DATA&);
    void (*changeNew)(ENTITY_DATA&);
    const char* expected;
};

TEST(QVDataUtilsTest, EntityChanges) {
    // Going back to unset is reported as 0 for h and c but not at all for l. mq is a flat list
    // read in pairs, and a changed queue is written whole, not just its new pairs. A last value
    // without a partner is dropped, so {301, 5, 302} gives [[301,5]].
    const EntityChangeCase cases[] = {
        {"health back to unset is 0", [](ENTITY_DATA& e) { e.h = 500; }, [](ENTITY_DATA&) {}, "{\"h\":0}"},
        {"count back to unset is 0", [](ENTITY_DATA& e) { e.c = 3; }, [](ENTITY_DATA& e) { e.c = ENTITY_DATA::UNSET; },
         "{\"c\":0}"},
        {"level back to unset is no change", [](ENTITY_DATA& e) { e.l = 2; }, [](ENTITY_DATA&) {}, "{}"},
        {"moved", [](ENTITY_DATA&) {}, [](ENTITY_DATA& e) { e.x = 9; e.y = -1; }, "{\"x\":9,\"y\":-1}"},
        {"countdowns and stores", [](ENTITY_DATA& e) { e.cU = 60; }, [](ENTITY_DATA& e) { e.cU = 59; e.st = 100; e.sexp = 4; },
         "{\"cU\":59,\"st\":100,\"sexp\":4}"},
        {"id and q are never written", [](ENTITY_DATA&) {}, [](ENTITY_DATA& e) { e.id = 99; e.q = 3; e.tt = 1; }, "{}"},
        {"queue changed", [](ENTITY_DATA& e) { e.mq = {301, 5}; }, [](ENTITY_DATA& e) { e.mq = {301, 6}; },
         "{\"mq\":[[301,6]]}"},
        {"queue grew", [](ENTITY_DATA& e) { e.mq = {301, 5}; }, [](ENTITY_DATA& e) { e.mq = {301, 5, 302, 1}; },
         "{\"mq\":[[301,5],[302,1]]}"},
        {"queue emptied", [](ENTITY_DATA& e) { e.mq = {301, 5}; }, [](ENTITY_DATA&) {}, "{\"mq\":[]}"},
        {"queue unchanged", [](ENTITY_DATA& e) { e.mq = {301, 5}; }, [](ENTITY_DATA& e) { e.mq = {301, 5}; }, "{}"},
        {"queue with a value short of a pair", [](ENTITY_DATA&) {}, [](ENTITY_DATA& e) { e.mq = {301, 5, 302}; },
         "{\"mq\":[[301,5]]}"},
    };
    for (const EntityChangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        ENTITY_DATA oldEntity = building();
        ENTITY_DATA newEntity = building();
        c.changeOld(oldEntity);
        c.changeNew(newEntity);
        QVData* changes = QVDataUtils::dataChanged(oldEntity, newEntity);
        EXPECT_TRUE(sameRecord(c.expected, changes));
        changes->release();
    }
}

struct EntityWriteCase {
    const char* label;
    void (*fill)(ENTITY_DATA&);
    const char* expected;
};

TEST(QVDataUtilsTest, EntityAsSaveRecord) {
    // Unset fields are left out, except that an unset x goes out as the raw 2147483647. An empty
    // mq writes no member, while a lone value writes an empty list, because the queue is not empty
    // but holds no full pair.
    const EntityWriteCase cases[] = {
        {"only the always-written fields", [](ENTITY_DATA& e) { e.c = ENTITY_DATA::UNSET; },
         "{\"id\":12,\"x\":3,\"y\":4,\"t\":56}"},
        {"a fresh record writes its count 0", [](ENTITY_DATA&) {}, "{\"id\":12,\"x\":3,\"y\":4,\"t\":56,\"c\":0}"},
        {"queue as pairs", [](ENTITY_DATA& e) { e.c = ENTITY_DATA::UNSET; e.mq = {301, 5, 302, 1}; },
         "{\"id\":12,\"x\":3,\"y\":4,\"t\":56,\"mq\":[[301,5],[302,1]]}"},
        {"a lone queue value is no pair", [](ENTITY_DATA& e) { e.c = ENTITY_DATA::UNSET; e.mq = {301}; },
         "{\"id\":12,\"x\":3,\"y\":4,\"t\":56,\"mq\":[]}"},
        {"every keyed field",
         [](ENTITY_DATA& e) {
             e.l = 1; e.h = 2; e.f = 3; e.a = 4; e.c = 5; e.s = 6; e.st = 7; e.pr = 8; e.rE = 9; e.cB = 10;
             e.cU = 11; e.rCP = 12; e.rIP = 13; e.exp = 14; e.sexp = 15; e.q = 16;
             // These four stay out of the record; q, set just above, is written here although
             // dataChanged leaves it out.
             e.tt = 17; e.tl = 18; e.quality = 19; e.attacker = true;
         },
         "{\"id\":12,\"x\":3,\"y\":4,\"t\":56,\"l\":1,\"h\":2,\"f\":3,\"a\":4,\"c\":5,\"s\":6,\"st\":7,\"pr\":8,"
         "\"rE\":9,\"cB\":10,\"cU\":11,\"rCP\":12,\"rIP\":13,\"exp\":14,\"sexp\":15,\"q\":16}"},
        {"unset always-written fields are written as they are", [](ENTITY_DATA& e) { e.x = ENTITY_DATA::UNSET; e.c = ENTITY_DATA::UNSET; },
         "{\"id\":12,\"x\":2147483647,\"y\":4,\"t\":56}"},
    };
    for (const EntityWriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        ENTITY_DATA entity = building();
        c.fill(entity);
        QVData* record = QVDataUtils::getEntityAsObject(entity);
        EXPECT_TRUE(sameRecord(c.expected, record));
        record->release();
    }
}

} // namespace
