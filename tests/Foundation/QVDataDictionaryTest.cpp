#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "support/TempFolder.h"

using Quarvel::QVData;
using Quarvel::QVJson;

namespace {

// The member order the game has always written: that of the C++ library's hash map, made
// the way object records made theirs (10 buckets, a load factor of 1), emptied by
// swapping with a new map, and copied by inserting in the source's order.
class ReferenceMap {
public:
    ReferenceMap() : map_(10) { map_.max_load_factor(1.0f); }
    void set(const std::string& key) { map_.emplace(key, 0); }
    void remove(const std::string& key) {
        auto it = map_.find(key);
        if (it != map_.end()) map_.erase(it);
    }
    void clear() {
        std::unordered_map<std::string, int> empty;
        empty.swap(map_);
    }
    ReferenceMap copy() const {
        ReferenceMap copy;
        for (const auto& entry : map_) copy.map_.emplace(entry.first, entry.second);
        return copy;
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : map_) keys.push_back(entry.first);
        return keys;
    }

private:
    std::unordered_map<std::string, int> map_;
};

class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

// Keys of every length up to long ones (beyond the string's inline room), from a small
// pool so that repeats and removals find members.
std::string keyFor(Lcg& random, int pool) {
    const int id = random.below(pool);
    switch (id % 4) {
    case 0: return "k" + std::to_string(id);
    case 1: return std::to_string(id);
    case 2: return "a_rather_long_member_name_" + std::to_string(id) + "_of_some_record";
    default: return std::string(static_cast<size_t>(id % 7), 'x') + std::to_string(id);
    }
}

std::vector<std::string> keysOf(const QVData* record) {
    std::vector<std::string> keys;
    EXPECT_TRUE(record->getKeys(keys));
    return keys;
}

// The text of an object with these members, in this order.
std::string textFor(const std::vector<std::string>& keys, const std::unordered_map<std::string, int>& values) {
    std::string text = "{";
    for (const std::string& key : keys) {
        text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + std::to_string(values.at(key));
    }
    return text + "}";
}

class QVDataDictionaryTest : public testsupport::PlatformTest {};

struct OrderCase {
    const char* label;
    uint32_t seed;
    int operations;
    int pool;            // distinct keys
    int removePercent;   // share of removals
    int clearEvery;      // an emptying every so many operations (0: never)
};

// Adds, changes, removals and emptying, crossing every growth of the buckets up to a few
// hundred members: the member order is the library map's after every step, and so is the
// order of a copy.
TEST_F(QVDataDictionaryTest, MemberOrderIsTheLibraryMapsThroughEveryChange) {
    const OrderCase cases[] = {
        {"few members", 1, 60, 8, 20, 0},
        {"growth to a few hundred", 2, 700, 400, 5, 0},
        {"many removals", 3, 800, 60, 45, 0},
        {"emptied and refilled", 4, 900, 120, 15, 150},
        {"one key over and over", 5, 50, 1, 30, 0},
        {"long keys", 6, 400, 200, 10, 0},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.label);
        Lcg random(c.seed);
        QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
        ReferenceMap reference;
        for (int step = 0; step < c.operations; ++step) {
            const std::string key = keyFor(random, c.pool);
            if (c.clearEvery && step % c.clearEvery == c.clearEvery - 1) {
                record->clear();
                reference.clear();
            } else if (random.below(100) < c.removePercent) {
                record->removeItem(key.c_str());
                reference.remove(key);
            } else if (random.below(3) == 0) {
                QVData* child = new QVData(QVData::DATA_TYPE_ARRAY);
                record->set(key.c_str(), child);   // replaces a member in its place
                child->release();
                reference.set(key);
            } else {
                // A scalar takes the key of an array as a new member, elsewhere in the order.
                const QVData* held = record->getItem(key.c_str());
                if (held && held->isArray()) reference.remove(key);
                record->set(key.c_str(), step);
                reference.set(key);
                ASSERT_EQ(step, record->getInteger(key.c_str()));
            }
            ASSERT_EQ(reference.keys(), keysOf(record)) << "step " << step;
        }
        QVData* copy = record->clone();
        EXPECT_EQ(reference.copy().keys(), keysOf(copy));
        EXPECT_TRUE(copy->equals(record));
        copy->release();
        record->release();
    }
}

// The reader builds each object's map in one go; its members come in the order that
// adding them one by one to the library map gives, a repeated name keeping the place
// of its first and the value of its last.
TEST_F(QVDataDictionaryTest, ReadObjectsHaveTheLibraryMapsOrder) {
    const int sizes[] = {1, 2, 11, 12, 22, 23, 24, 25, 47, 48, 49, 97, 98, 99, 197, 198, 199, 500};
    Lcg random(9);
    for (const int size : sizes) {
        for (const int pool : {size, size + size / 3 + 1}) {
            SCOPED_TRACE("members " + std::to_string(size) + " of " + std::to_string(pool) + " names");
            ReferenceMap reference;
            std::string text = "{";
            std::unordered_map<std::string, int> last;
            for (int i = 0; i < size; ++i) {
                const std::string key = pool == size ? keyFor(random, 1 << 20) + "_" + std::to_string(i)
                                                     : keyFor(random, pool);
                reference.set(key);
                last[key] = i;
                text += (i ? ",\"" : "\"") + key + "\":" + std::to_string(i);
            }
            text += "}";
            QVData* record = QVJson::decode(text.c_str());
            ASSERT_NE(nullptr, record);
            EXPECT_EQ(reference.keys(), keysOf(record));
            EXPECT_EQ(textFor(reference.keys(), last), record->toString());
            record->release();
        }
    }
}

struct RepeatCase {
    const char* label;
    std::string text;
    std::vector<std::string> firstPlaces;   // the keys in document order of first sight
    std::string member;
    std::string value;                      // the kept value, as written
};

TEST_F(QVDataDictionaryTest, RepeatedNamesKeepTheFirstPlaceAndTheLastValue) {
    const RepeatCase cases[] = {
        {"scalar after scalar", R"({"a":1,"b":2,"a":3})", {"a", "b"}, "a", "3"},
        {"scalar after object", R"({"a":{"x":1},"b":2,"a":"t"})", {"a", "b"}, "a", "\"t\""},
        {"object after scalar", R"({"a":1,"b":2,"a":[5]})", {"a", "b"}, "a", "[5]"},
        {"an escaped spelling of the same name", R"({"a":1,"b":2,"\u0061":4})", {"a", "b"}, "a", "4"},
        {"a null after a value keeps the value", R"({"a":1,"b":2,"a":null})", {"a", "b"}, "a", "1"},
        {"three times", R"({"k":1,"k":2,"j":0,"k":3})", {"k", "j"}, "k", "3"},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.label);
        QVData* record = QVJson::decode(c.text.c_str());
        ASSERT_NE(nullptr, record);
        ReferenceMap reference;
        for (const std::string& key : c.firstPlaces) reference.set(key);
        EXPECT_EQ(reference.keys(), keysOf(record));
        EXPECT_EQ(c.value, record->getItem(c.member.c_str())->toString());
        EXPECT_EQ(1u, record->getItem(c.member.c_str())->getReferenceCount());
        record->release();
    }
}

} // namespace
