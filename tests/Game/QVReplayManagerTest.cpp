/*
 * Drives the replay recorder and reader through the one shared manager: a header and frames are
 * packed into a bit stream, the stream becomes base64 text as the server would answer it, and
 * parsing that text must yield the same battle. Recording runs from startRecord() through frames
 * of input, frameStart() and frameEnd(), usually with endRecord() inside the last one. Types
 * travel as indices into tables that initialize() builds, so a changed configuration needs
 * initialize() again before recording. The remaining tests cover what is refused: battles too
 * large for the format and streams that are cut short or announce wrong sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVABTest.h"
#include "Game/QVReplayManager.h"
#include "support/BattleWorld.h"

using namespace Quarvel;

namespace {

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The server's view of a stream: the standard base64 text of its bytes.
std::string base64(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t matter where char is signed: a byte of 0x80 or more would otherwise
        // extend its sign over the bits of its neighbours. The bytes 4D 61 6E give the values 19,
        // 22, 5 and 46, which is "TWFu".
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out.push_back(kB64[(v >> s) & 63]);
    }
    // One or two bytes may remain. They are filled up with 0 bits, and '=' completes the group of
    // four: a lone FF gives the values 63 and 48, so "/w==".
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += {kB64[(v >> 18) & 63], kB64[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += {kB64[(v >> 18) & 63], kB64[(v >> 12) & 63], kB64[(v >> 6) & 63], '='};
    }
    return out;
}

REPLAY_ENTITY building(int id, int type, int x, int y, int level) {
    REPLAY_ENTITY e;
    e.kind = 0;
    e.data.id = id;
    e.data.t = type;
    e.data.x = x;
    e.data.y = y;
    e.data.l = level;
    return e;
}

// Kind 1 comes back from the stream among the attacker's "heroes", kind 2 among the "monsters".
// Only heroes get quality fields here, because a monster reads back with no more than its
// container, id and type.
REPLAY_ENTITY unit(int kind, int id, int type, int container) {
    REPLAY_ENTITY e;
    e.kind = kind;
    e.data.id = id;
    e.data.t = type;
    e.data.c = container;
    if (kind == 1) {
        e.data.q = 4;
        e.data.l = 12;
        e.data.sexp = 70000;
    }
    return e;
}

REPLAY_HEADER fixtureHeader() {
    REPLAY_HEADER h;
    h.appVersion = "1.4.2";
    h.configVersion = "3.0.17";
    h.startTime = 1798400000123LL;
    h.seed = 4242;
    // The ids are out of order on purpose. The stream numbers entities by ascending id, so 3, 7, 9
    // and 20 become 1, 2, 3 and 4, whatever their place in this list.
    h.entities = {building(20, 56, -5, 30, 3), unit(2, 7, 303, 2), building(3, 14, 10, 10, 0),
                  unit(1, 9, 6009, 1)};
    // An unset level reads back as 1. The rCP of 5 set below also reads back as 1, since the
    // stream keeps only whether it is above 0.
    h.entities[2].data.l = ENTITY_DATA::UNSET;
    h.entities[0].data.rCP = 5;
    // The research list is flat, three numbers to an entry: type, level and the value read back as
    // "t". So 302 returns with l 4 and t 1, while 303, whose third number is 0, returns without
    // "t".
    h.sides[0].academy = {302, 4, 1, 303, 2, 0};
    h.sides[0].resources[0] = 1200;
    // Above the signed 32-bit range but within the unsigned one, so a reader that took the field
    // as signed would return a negative amount.
    h.sides[0].resources[3] = 4000000000LL;
    h.sides[0].honor = 77;
    h.sides[0].baseId = 101;
    h.sides[0].userId = 202;
    h.sides[0].level = 40;
    h.sides[0].baseCenterLevel = 9;
    h.sides[0].flag = 12;
    h.sides[0].name = "Defender";
    h.sides[0].unionName = "Iron";
    h.sides[1].name = "Attacker";
    h.sides[1].level = 7;
    h.sides[1].ai = true;
    return h;
}

class QVReplayManagerTest : public testsupport::BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        // Builds the type tables from the configuration, which the base fixture has to have set up
        // first.
        replay()->initialize();
    }
    static QVReplayManager* replay() { return QVReplayManager::shared(); }

    // The whole stream as the server answers it after the battle.
    static std::string served() {
        std::string bytes;
        // An end of -1 writes up to the end of the stream. The cast is needed because write() is
        // not a const method, while getStream() hands out a const reference.
        const_cast<QVBitPacker&>(replay()->getStream()).write(bytes, 0, -1);
        return base64(bytes);
    }
    static int bitsOf(float dt) {
        const int before = replay()->getStream().current();
        replay()->frameStart(dt);
        replay()->frameEnd();
        return replay()->getStream().current() - before;
    }
};

::testing::AssertionResult sameRecord(const char* json, const QVData* actual) {
    // Both through the JSON reader, so that only values count, not their integer kinds.
    QVData* expected = QVJson::decode(json);
    QVData* read = actual ? QVJson::decode(actual->toString()) : nullptr;
    // A null record, or text that does not decode, counts as a difference. The comparison is made
    // before the two decoded copies are released, and both are released on either outcome.
    const bool same = expected && read && expected->equals(read);
    if (expected) expected->release();
    if (read) read->release();
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (actual ? actual->toString() : std::string("null"));
}

} // namespace

TEST_F(QVReplayManagerTest, TablesIndexTheConfiguredTypes) {
    // buildings 14, 52, 56; units 302, 303, 310, 400 then 6009; academy the same units.
    EXPECT_EQ(0, replay()->getIndexByType(14, MAPPING_BUILDING));
    EXPECT_EQ(2, replay()->getIndexByType(56, MAPPING_BUILDING));
    EXPECT_EQ(4, replay()->getIndexByType(6009, MAPPING_UNIT));
    EXPECT_EQ(1, replay()->getIndexByType(303, MAPPING_ACADEMY));
    // Index 0 is also the index of the first type, here 302, so an unknown type cannot be told
    // from it afterwards and reads back as that type.
    EXPECT_EQ(0, replay()->getIndexByType(999, MAPPING_UNIT)) << "a type without an index";
    EXPECT_EQ(310, replay()->getTypeByIndex(2, MAPPING_UNIT));
    EXPECT_EQ(0, replay()->getTypeByIndex(90, MAPPING_BUILDING)) << "an index without a type";
}

TEST_F(QVReplayManagerTest, FrameLengthsTakeTheirWidths) {
    ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
    struct Case { float dt; int bits; int ms; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    // Times no whole number of milliseconds can hold are clamped first: a frame time that
    // is no number or negative counts as 0, an endless or huge one as the longest frame.
    const Case cases[] = {{0.030f, 10, 30},      {0.300f, 16, 300},   {0.2555f, 10, 255}, {0.2565f, 16, 256},
                          {16.3835f, 16, 16383}, {16.384f, 16, 16383}, {20.0f, 16, 16383}, {nan, 10, 0},
                          {-0.5f, 10, 0},        {-endless, 10, 0},    {endless, 16, 16383}, {1e30f, 16, 16383},
                          {3e6f, 16, 16383}};
    int64_t clock = replay()->getRecordClock();
    for (const Case& c : cases) {
        const int before = replay()->getStream().current();
        // frameStart() returns the time the battle has to advance by, which is the recorded one:
        // for 20 s it answers 16.383 s. A battle moved by the raw frame time would drift away from
        // its replay.
        const float used = replay()->frameStart(c.dt);
        replay()->frameEnd();
        EXPECT_EQ(c.bits, replay()->getStream().current() - before) << c.dt;
        EXPECT_FLOAT_EQ(c.ms / 1000.0f, used) << "the battle advances by the recorded time";
        clock += c.ms;
        EXPECT_EQ(clock, replay()->getRecordClock());
    }
    replay()->frameStart(0.03f);
    replay()->endRecord();   // the battle ends inside this frame: it is the last one
    replay()->frameEnd();
    EXPECT_FALSE(replay()->isRecording());
    const int end = replay()->getStream().current();
    replay()->frameStart(0.03f);
    EXPECT_EQ(end, replay()->getStream().current()) << "the frame after the end writes nothing";

    QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* attacker = new QVData(QVData::DATA_TYPE_OBJECT);
    ASSERT_TRUE(replay()->parseData(served(), defender, attacker));
    // The closing frame counts too, so the 13 cases make 14 frames.
    EXPECT_EQ(static_cast<int>(std::size(cases)) + 1, replay()->getTotalFrames());
    int ms = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(replay()->readFrame(&ms));
        EXPECT_EQ(c.ms, ms);
        EXPECT_EQ(0, replay()->getPendingAction());
    }
    ASSERT_TRUE(replay()->readFrame(&ms));
    EXPECT_FALSE(replay()->readFrame(&ms)) << "exactly the recorded frames play";
    // The replay clock begins at the header's start time and gains each frame's milliseconds:
    // 99139 for the cases and 30 for the closing frame.
    int64_t recorded = fixtureHeader().startTime + 30;
    for (const Case& c : cases) recorded += c.ms;
    EXPECT_EQ(recorded, replay()->getReplayClock());
    defender->release();
    attacker->release();
}

TEST_F(QVReplayManagerTest, HeaderReadsBackIntoBothRecords) {
    ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
    EXPECT_EQ(2, replay()->getEntityIndex(7)) << "indices follow ascending ids";
    EXPECT_EQ(4, replay()->getEntityIndex(20));
    // Indices of entities start at 1, so 0 can stand for an id that is not in the battle.
    EXPECT_EQ(0, replay()->getEntityIndex(8));
    // A building at x -5: sign 1 and magnitude 5 after kind, index (entity 20 is the 4th).
    replay()->frameStart(0.03f);
    replay()->endRecord();
    replay()->frameEnd();

    QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* attacker = new QVData(QVData::DATA_TYPE_OBJECT);
    ASSERT_TRUE(replay()->parseData(served(), defender, attacker));
    // Ids are not stored: the buildings come back under their indices, 3 as 1 and 20 as 4. The
    // same holds for the units below, where hero 9 returns as 3 and monster 7 as 2.
    EXPECT_TRUE(sameRecord(
        R"({"academy":{"302":{"l":4,"t":1},"303":{"l":2}},"ai":false,"basecenter_level":9,"baseid":101,)"
        R"("buildingdata":[{"cB":0,"cU":0,"id":1,"l":1,"t":14,"x":10,"y":10},)"
        R"({"cB":0,"cU":0,"id":4,"l":3,"rCP":1,"t":56,"x":-5,"y":30}],"flag":12,"honor":77,"level":40,)"
        R"("name":"Defender","resources":{"r1":1200,"r2":0,"r3":0,"r4":4000000000},"unionname":"Iron","userid":202})",
        defender));
    // The seed belongs to the whole battle, but is handed over in the attacker's record.
    EXPECT_EQ(4242, attacker->getInteger("rand_seed"));
    EXPECT_TRUE(sameRecord(R"([{"c":1,"id":3,"l":12,"q":4,"sexp":70000,"t":6009}])", attacker->getItem("heroes")));
    EXPECT_TRUE(sameRecord(R"([{"c":2,"id":2,"t":303}])", attacker->getItem("monsters")));
    EXPECT_EQ("Attacker", std::string(attacker->getString("name")));
    EXPECT_TRUE(attacker->getBoolean("ai"));
    EXPECT_EQ(7, attacker->getInteger("level"));
    defender->release();
    attacker->release();
}

namespace {
// The fixture battle's entities under their own ids: buildings 1-3, soldiers 10 and 11,
// the tank 12 and the hero 13, indexed 1 to 7 in that order.
REPLAY_HEADER battleHeader() {
    REPLAY_HEADER h = fixtureHeader();
    h.entities = {building(1, 14, 0, 0, 3), building(2, 56, 200, -100, 2), building(3, 52, -200, 100, 1),
                  unit(2, 10, 302, 1), unit(2, 11, 302, 1), unit(2, 12, 303, 2), unit(1, 13, 6009, 1)};
    return h;
}

struct Recorded { int action, x, y, value, target; };
} // namespace

TEST_F(QVReplayManagerTest, EveryInputIsRecordedAsItsOutcome) {
    buildBattle();
    ASSERT_TRUE(replay()->startRecord(battleHeader()));
    IRTSUnit* barracks = manager()->getUnit(2);
    IRTSUnit* tower = manager()->getUnit(3);
    // Touches arrive between frames; the next frame start writes what they left pending.
    const auto frame = [](const std::function<void()>& input) {
        input();
        replay()->frameStart(0.03f);
        replay()->frameEnd();
    };
    // A frame holds one action, and a later input replaces a pending one: the selection of squad 2
    // and the order given in the same frame leave only the order, code 6.
    const std::vector<std::function<void()>> inputs = {
        [] { replay()->recordSetAI(); },
        [] { replay()->recordUnitDeployment(-3000, 50, 2); },
        [] { manager()->setSelect(true, 1); },
        [] { manager()->setSelect(true, 0); },
        [] { manager()->setSelect(false, 0); },
        [] { manager()->setSelect(true, 2); manager()->order(platform::Vec2(100.7f, -40.2f)); },
        [&] { manager()->order(barracks); },
        [&] { replay()->recordFireSkill(6009, platform::Vec2(5000.0f, 7.9f), barracks); },
        [] { replay()->recordRetreat(); },
        [&] { manager()->order(tower); manager()->removeUnit(tower); },   // gone when written
        [] { manager()->setSelect(false, 0); },
        [] { manager()->order(platform::Vec2(1, 1)); },                  // nothing selected
    };
    for (const auto& input : inputs) frame(input);
    replay()->frameStart(0.03f);
    replay()->endRecord();
    replay()->frameEnd();

    // One row for each input and one for the closing frame. Coordinates lose their fraction
    // towards zero and are held to -2047 to 2047, so 100.7 and -40.2 become 100 and -40, and 5000
    // becomes 2047. A skill's value is the hero's index in the unit table, 4 for 6009, and its
    // target is the entity index, 2 for the barracks. The order on a tower removed before the
    // frame start, and the order with nothing selected, leave action 0.
    const Recorded expected[] = {
        {1, 0, 0, 1, 0},       {2, -2047, 50, 2, 0}, {3, 0, 0, 1, 0},
        {4, 0, 0, 0, 0},        {5, 0, 0, 0, 0},       {6, 100, -40, 0, 0},  {7, 0, 0, 0, 2},
        {8, 2047, 7, 4, 2},     {9, 0, 0, 0, 0},       {0, 0, 0, 0, 0},      {5, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},        {0, 0, 0, 0, 0},
    };
    // Null records are allowed when only the frames matter; the header still has to be read past
    // to reach them.
    ASSERT_TRUE(replay()->parseData(served(), nullptr, nullptr));
    ASSERT_EQ(13, replay()->getTotalFrames());
    int ms = 0;
    for (const Recorded& r : expected) {
        SCOPED_TRACE(replay()->getPlayedFrames());
        ASSERT_TRUE(replay()->readFrame(&ms));
        EXPECT_EQ(r.action, replay()->getPendingAction());
        EXPECT_EQ(r.x, replay()->getPendingX());
        EXPECT_EQ(r.y, replay()->getPendingY());
        EXPECT_EQ(r.value, replay()->getPendingValue());
        EXPECT_EQ(r.target, replay()->getPendingTargetIndex());
        if (r.action == 8) {
            EXPECT_EQ(6009, replay()->getPendingSkillType()) << "the hero type comes back";
        }
    }
}

TEST_F(QVReplayManagerTest, ABattleBeyondTheFormatIsNotRecorded) {
    struct Case { const char* why; std::function<void(REPLAY_HEADER&)> change; };
    // The changes put one count or value just past its limit: 1024 entities for 10 bits, 32
    // research entries or level 32 for 5, container 16 for 4, hero level 256 for 8, side level 128
    // for 7, and an honor of 2 to the power 32 for 32 bits. For a coordinate the limit is a
    // magnitude of 2047.
    const Case cases[] = {
        {"more than 1023 entities", [](REPLAY_HEADER& h) {
             h.entities.clear();
             for (int id = 1; id <= 1024; ++id) h.entities.push_back(unit(2, id, 302, 1));
         }},
        {"more than 31 research entries", [](REPLAY_HEADER& h) {
             h.sides[1].academy.clear();
             for (int i = 0; i < 32; ++i) h.sides[1].academy.insert(h.sides[1].academy.end(), {302, 1, 0});
         }},
        {"a container above 15", [](REPLAY_HEADER& h) { h.entities[1].data.c = 16; }},
        {"a building value wider than its field", [](REPLAY_HEADER& h) { h.entities[0].data.x = 2048; }},
        {"a building value wider than its field", [](REPLAY_HEADER& h) { h.entities[0].data.l = 32; }},
        {"a unit value wider than its field", [](REPLAY_HEADER& h) { h.entities[3].data.l = 256; }},
        {"a side value wider than its field", [](REPLAY_HEADER& h) { h.sides[0].level = 128; }},
        {"a side value wider than its field", [](REPLAY_HEADER& h) { h.sides[1].honor = 1LL << 32; }},
    };
    for (const Case& c : cases) {
        REPLAY_HEADER header = fixtureHeader();
        c.change(header);
        // Several cases expect the same reason, so a line left by the previous case would satisfy
        // the check for this one.
        platform::LogBuffer::clear();
        EXPECT_FALSE(replay()->startRecord(header)) << c.why;
        EXPECT_FALSE(replay()->isRecording());
        EXPECT_TRUE(platform::LogBuffer::contains(std::string("the battle is not recorded: ") + c.why)) << c.why;
        // Without a recording an input must leave no trace, and frameStart() returns the time
        // untouched: 0.0305 s stays 0.0305 s instead of being cut to 30 ms.
        replay()->recordRetreat();
        EXPECT_FLOAT_EQ(0.0305f, replay()->frameStart(0.0305f)) << "an unrecorded frame keeps its time";
        EXPECT_EQ(0, replay()->getRecordedFrames());
    }
    REPLAY_HEADER most = fixtureHeader();
    most.entities.clear();
    // Both limits are met exactly here, so a check that is one too strict would fail.
    for (int id = 1; id <= 1023; ++id) most.entities.push_back(unit(2, id, 302, 15));
    EXPECT_TRUE(replay()->startRecord(most)) << "1023 entities in container 15 still fit";
}

TEST_F(QVReplayManagerTest, AFullStreamEndsAfterItsLastWholeFrame) {
    ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
    platform::LogBuffer::clear();
    int frames = 0;
    while (replay()->isRecording()) {
        // A skill frame takes 55 bits with a short time and 61 with the 300 ms used here, because
        // the longer time form adds 6 bits.
        replay()->recordFireSkill(6009, platform::Vec2(1.0f, 2.0f), nullptr);   // the widest frame
        replay()->frameStart(0.3f);
        replay()->frameEnd();
        // The frame that no longer fits ends the recording and is not counted. The stream must
        // then stop at a frame border, and the packer must not have been written beyond its
        // capacity.
        if (replay()->isRecording()) ++frames;
    }
    EXPECT_TRUE(platform::LogBuffer::contains("the recording is full"));
    EXPECT_EQ(frames, replay()->getRecordedFrames());
    EXPECT_LE(replay()->getStream().current(), QVBitPacker::CAPACITY_BITS);
    EXPECT_FALSE(replay()->getStream().failed());

    ASSERT_TRUE(replay()->parseData(served(), nullptr, nullptr));
    ASSERT_EQ(frames, replay()->getTotalFrames());
    int ms = 0;
    int read = 0;
    while (replay()->readFrame(&ms)) {
        ASSERT_EQ(300, ms);
        ASSERT_EQ(8, replay()->getPendingAction());
        ++read;
    }
    EXPECT_EQ(frames, read);
}

TEST_F(QVReplayManagerTest, AShortenedStreamIsRefusedWhole) {
    ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
    for (int i = 0; i < 20; ++i) {
        replay()->recordRetreat();
        replay()->frameStart(0.03f);
        replay()->frameEnd();
    }
    replay()->endRecord();
    std::string bytes;
    const_cast<QVBitPacker&>(replay()->getStream()).write(bytes, 0, -1);
    const size_t sizes[] = {0, 3, 4, 10, 25, 40, 60, bytes.size() - 1};   // header, strings, frames
    for (size_t size : sizes) {
        QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
        platform::LogBuffer::clear();
        // An empty text would mean replaying the loaded stream, so the case of size 0 sends "AAAA"
        // instead, which decodes to three zero bytes, fewer than the size field needs.
        EXPECT_FALSE(replay()->parseData(base64(bytes.substr(0, size)) + (size == 0 ? "AAAA" : ""), defender, nullptr))
            << size;
        EXPECT_EQ(0, defender->count()) << "nothing of a refused stream is taken";
        EXPECT_EQ(0, replay()->getTotalFrames());
        EXPECT_TRUE(platform::LogBuffer::contains("QVReplayManager: the replay")) << size;
        defender->release();
    }
    EXPECT_FALSE(replay()->parseData("not base64!", nullptr, nullptr));
    // A size header that claims fewer bits than the header and its frames need.
    std::string lying = bytes;
    // The first four bytes hold the stream's length in bits, highest byte first. With these two
    // bytes changed the field claims 64 bits, although all the data still follows.
    lying[2] = 0;
    lying[3] = 0x40;
    EXPECT_FALSE(replay()->parseData(base64(lying), nullptr, nullptr));
    // The unchanged stream still parses after all the refusals, so none of them left the reader in
    // a broken state. It has 20 frames because endRecord() came after the last frame had ended.
    EXPECT_TRUE(replay()->parseData(base64(bytes), nullptr, nullptr));
    EXPECT_EQ(20, replay()->getTotalFrames());
}

TEST_F(QVReplayManagerTest, SeededRandomInputsRoundTrip) {
    buildBattle();
    // The fixed seed makes a failure repeatable. The ranges below reach past the limits of 16383
    // ms and 2047 on purpose, so that clamped and plain values are mixed.
    std::mt19937 random(31);
    std::vector<Recorded> expected;
    std::vector<int> lengths;
    ASSERT_TRUE(replay()->startRecord(battleHeader()));
    for (int i = 0; i < 2000; ++i) {
        const int ms = std::uniform_int_distribution<int>(0, 17000)(random);
        const int x = std::uniform_int_distribution<int>(-2500, 2500)(random);
        const int y = std::uniform_int_distribution<int>(-2500, 2500)(random);
        const int container = std::uniform_int_distribution<int>(0, 15)(random);
        Recorded r = {0, 0, 0, 0, 0};
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 1:
            replay()->recordUnitDeployment(x, y, container);
            r = {2, std::max(-2047, std::min(x, 2047)), std::max(-2047, std::min(y, 2047)), container, 0};
            break;
        case 2:
            replay()->recordFireSkill(6009, platform::Vec2(float(x) + 0.5f, float(y)), manager()->getUnit(12));
            // The half is dropped towards zero, which moves a negative x up by one: -3 is sent as
            // -2.5 and recorded as -2, while 3 is sent as 3.5 and stays 3. Value 4 is the hero's
            // index in the unit table, and target 6 is the tank, whose id is 12.
            r = {8, std::max(-2047, std::min(x + (x < 0 ? 1 : 0), 2047)), std::max(-2047, std::min(y, 2047)), 4, 6};
            break;
        case 3:
            replay()->recordRetreat();
            r = {9, 0, 0, 0, 0};
            break;
        case 4:
            replay()->recordSetAI();
            r = {1, 0, 0, 1, 0};
            break;
        default:
            break;
        }
        expected.push_back(r);
        lengths.push_back(std::min(ms, 16383));
        // The extra tenth of a millisecond keeps the float above the whole number. Since fractions
        // are dropped, a value rounded slightly below it could be recorded one millisecond short.
        replay()->frameStart(ms / 1000.0f + 0.0001f);
        replay()->frameEnd();
    }
    // This closing frame makes 2001 frames; its contents are not compared.
    replay()->frameStart(0.0f);
    replay()->endRecord();
    replay()->frameEnd();
    ASSERT_TRUE(replay()->parseData(served(), nullptr, nullptr));
    ASSERT_EQ(2001, replay()->getTotalFrames());
    int ms = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(replay()->readFrame(&ms));
        const Recorded& r = expected[i];
        ASSERT_EQ(lengths[i], ms) << i;
        ASSERT_EQ(r.action, replay()->getPendingAction()) << i;
        ASSERT_EQ(r.x, replay()->getPendingX()) << i;
        ASSERT_EQ(r.y, replay()->getPendingY()) << i;
        ASSERT_EQ(r.value, replay()->getPendingValue()) << i;
        ASSERT_EQ(r.target, replay()->getPendingTargetIndex()) << i;
    }
}

namespace {
std::string decode64(const std::string& text) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        // Six bits enter for each character and a byte leaves as soon as eight are waiting. Bits
        // already written move out of the unsigned buffer at the top, so it needs no clearing. The
        // text may hold only characters of the alphabet and '=', because find() has no valid index
        // for others.
        buffer = (buffer << 6) | static_cast<uint32_t>(std::string(kB64).find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}
bool bitAt(const std::string& bytes, int position) {
    // Bit 0 is the highest bit of the first byte, the order in which the stream is packed:
    // position 10 is in byte 1, shifted down by 5.
    return (static_cast<uint8_t>(bytes[position / 8]) >> (7 - position % 8)) & 1;
}
} // namespace

TEST_F(QVReplayManagerTest, SavePiecesJoinIntoTheWholeStream) {
    std::string none;
    replay()->getReplayLogs(none);
    EXPECT_EQ("", none) << "nothing before a recording";
    ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
    replay()->getReplayLogs(none);
    EXPECT_EQ("", none) << "nothing before the first frame: the save carries no replay";

    std::string joined;   // the server's copy, one bit per character
    int lastS = 0;
    for (int save = 0; save < 4; ++save) {
        // The saves follow 7, 10, 13 and 16 frames. Within them short and long frames alternate
        // and the third one carries a retreat, so the pieces need not end at a byte border.
        for (int i = 0; i < 7 + save * 3; ++i) {
            if (i == 2) replay()->recordRetreat();
            replay()->frameStart(0.033f + 0.3f * (i % 2));
            replay()->frameEnd();
        }
        std::string d;
        replay()->getReplayLogs(d);
        const int s = replay()->getDataSize();
        const int f = replay()->getFrameCount();
        const int r = replay()->getSavedDuration();
        EXPECT_EQ(lastS, replay()->getNextPieceStart()) << "the piece starts at the last acknowledged s";
        EXPECT_EQ(replay()->getRecordedFrames(), f);
        // More frames before the answer comes: a resend repeats the same piece and values.
        replay()->frameStart(0.3f);
        replay()->frameEnd();
        std::string again;
        replay()->getReplayLogs(again);
        EXPECT_EQ(d, again);
        EXPECT_EQ(s, replay()->getDataSize());
        EXPECT_EQ(f, replay()->getFrameCount());
        EXPECT_EQ(r, replay()->getSavedDuration());

        const std::string bytes = decode64(d);
        // The length in bytes is rounded up: a piece of 81 bits takes (81 + 7) / 8 = 11 bytes.
        ASSERT_EQ(static_cast<size_t>((s - lastS + 7) / 8), bytes.size());
        // Only the s - lastS real bits are joined. Joining whole bytes would put the padding of
        // one piece in front of the next and shift everything behind it.
        for (int b = 0; b < s - lastS; ++b) joined.push_back(bitAt(bytes, b) ? '1' : '0');
        for (int b = s - lastS; b < static_cast<int>(bytes.size()) * 8; ++b) {
            ASSERT_FALSE(bitAt(bytes, b)) << "the last byte is padded with 0 bits";
        }
        if (save == 0) {
            int header = 0;
            for (int b = 0; b < 32; ++b) header = (header << 1) | (bitAt(bytes, b) ? 1 : 0);
            EXPECT_EQ(s, header) << "the first piece carries the size header";
        }
        // Stands for the server's acknowledgement. Until this call the same piece is given out
        // again; after it the next piece starts at s and takes in the frame recorded while the
        // answer was awaited.
        replay()->clearSaveStatus();
        lastS = s;
    }
    std::string whole;
    const_cast<QVBitPacker&>(replay()->getStream()).write(whole, 0, lastS);
    // The first 32 bits are left out because they hold a length that changes as the recording
    // grows: the joined copy has the one from the first save, the whole stream a later one.
    for (int b = 32; b < lastS; ++b) {
        ASSERT_EQ(bitAt(whole, b) ? '1' : '0', joined[b]) << "bit " << b;
    }
}

TEST_F(QVReplayManagerTest, PlaybackSpeedPlaysUpToFourFramesPerRealFrame) {
    struct Case { int asked, speed; };
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{7, 4}}) {
        replay()->setSpeed(c.asked);
        EXPECT_EQ(c.speed, replay()->getSpeed()) << c.asked;
    }
    buildBattle();
    ASSERT_TRUE(replay()->startRecord(battleHeader()));
    for (int i = 0; i < 10; ++i) {
        if (i == 9) replay()->recordRetreat();
        replay()->frameStart(0.04f);
        if (i == 9) replay()->endRecord();
        replay()->frameEnd();
    }
    ASSERT_TRUE(replay()->parseData(served(), nullptr, nullptr));
    replay()->setReplaying(true);
    replay()->setSpeed(4);
    const int64_t start = replay()->getReplayClock();
    const unsigned ticks = manager()->getTickCount();
    // Ten frames at speed 4 are played as 4, 4 and 2; further calls play nothing, and the clock
    // and the battle's ticks stand still with them.
    for (int played : {4, 8, 10, 10, 10}) {
        replay()->advanceTime();
        EXPECT_EQ(played, replay()->getPlayedFrames());
        EXPECT_EQ(start + 40 * played, replay()->getReplayClock());
        EXPECT_EQ(ticks + played, manager()->getTickCount()) << "the battle runs once per recorded frame";
    }
    replay()->setHold(true);
    // Parsing the empty text goes back to the first frame without another setReplaying(). The hold
    // was set before it and must outlast it, so the next step plays nothing.
    ASSERT_TRUE(replay()->parseData("", nullptr, nullptr)) << "an empty text replays the loaded stream";
    replay()->advanceTime();
    EXPECT_EQ(0, replay()->getPlayedFrames()) << "held";
    replay()->setHold(false);
    replay()->setSpeed(1);
    replay()->advanceTime();
    EXPECT_EQ(1, replay()->getPlayedFrames());
}

namespace {
// A configuration item list of the building and unit types given, for the index tables.
std::string itemsOf(const std::vector<int>& buildings, const std::vector<int>& units) {
    std::string text = R"({"configs": [)";
    const auto add = [&text](int id, const char* category) {
        // A comma is needed only after an earlier item. Looking at the last character makes this
        // work across both lists, also when the list of buildings is empty.
        if (text.back() == '}') text += ", ";
        text += "{\"id\": " + std::to_string(id) + ", \"category\": \"" + category + "\"}";
    };
    for (int id : buildings) add(id, "building");
    for (int id : units) add(id, "unit");
    return text + "]}";
}
} // namespace

TEST_F(QVReplayManagerTest, AHeroSkillBeyondSevenBitsIsLeftOutOfTheRecording) {
    // Every unit type 302 to 401 and every hero 6000 to 6090: the heroes take the indices
    // 100 to 190, and the 7 bits of a skill's hero hold 127 (hero 6027) at most.
    std::vector<int> units;
    for (int id = 302; id <= 401; ++id) units.push_back(id);
    for (int id = 6000; id <= 6090; ++id) units.push_back(id);
    QVConfigs::shared()->setup(itemsOf({14, 56}, units));
    replay()->initialize();
    ASSERT_EQ(190, replay()->getIndexByType(6090, MAPPING_UNIT));
    struct Case { int hero; bool recorded; };
    // 6001 follows two refused heroes to show that leaving out a skill does not affect a later
    // one.
    const Case cases[] = {{6009, true}, {6027, true}, {6028, false}, {6090, false}, {6001, true}};
    ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
    for (const Case& c : cases) {
        platform::LogBuffer::clear();
        replay()->recordFireSkill(c.hero, platform::Vec2(10, 20), nullptr);
        replay()->frameStart(0.03f);
        replay()->frameEnd();
        EXPECT_EQ(!c.recorded, platform::LogBuffer::contains("hero " + std::to_string(c.hero) + "'s skill is not recorded"))
            << c.hero;
    }
    replay()->frameStart(0.03f);
    replay()->endRecord();
    replay()->frameEnd();
    ASSERT_TRUE(replay()->parseData(served(), nullptr, nullptr));
    int ms = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(replay()->readFrame(&ms)) << c.hero;
        // The frame itself stays in the stream with action 0, so the count and timing of the
        // frames hold. An index cut to 7 bits would instead name another hero: 128 for 6028 would
        // become 0.
        EXPECT_EQ(c.recorded ? 8 : 0, replay()->getPendingAction()) << c.hero << ": no other hero's skill";
        if (c.recorded) {
            EXPECT_EQ(c.hero, replay()->getPendingSkillType());
        }
    }
}

TEST_F(QVReplayManagerTest, RandomBasesOfTypesInAndOutOfTheTableReadBackInStep) {
    // Buildings whose types the table has and has not (a missing type reads back as the
    // type of index 0, and so must its optional fields), with the factories' and the
    // barracks' fields in and out of the table; every stream recorded must play back.
    struct Table { const char* label; std::vector<int> buildings; };
    const Table tables[] = {{"no factories", {14, 52, 56}}, {"an oil factory first", {2, 14, 56}},
                            {"the barracks first", {56, 1000}}, {"every kind", {1, 2, 14, 52, 56}}};
    // Types 3, 1106 and 999 are in none of the tables, and 1, 2 and 52 only in some. What a
    // missing type turns into depends on the table: 14 in the first, 2 in the second, 56 in the
    // third and 1 in the last.
    const int buildingTypes[] = {1, 2, 14, 52, 56, 3, 1106, 999};
    const int unitTypes[] = {302, 303, 310, 400, 6009, 555};
    std::mt19937 random(60);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const Table& table : tables) {
        QVConfigs::shared()->setup(itemsOf(table.buildings, {302, 303, 310, 400, 6009}));
        replay()->initialize();
        for (int base = 0; base < 25; ++base) {
            SCOPED_TRACE(std::string(table.label) + ", base " + std::to_string(base));
            REPLAY_HEADER h = fixtureHeader();
            h.entities.clear();
            const int count = pick(1, 60);
            for (int i = 0; i < count; ++i) {
                REPLAY_ENTITY e;
                e.kind = pick(0, 2);
                // Gives each entity an id from its own block of three, 1 to 3, then 4 to 6, and so
                // on. The ids are therefore unique and already ascending, which lets the
                // comparison below go through the buildings in list order.
                e.data.id = 3 * i + pick(1, 3);
                if (e.kind == 0) {
                    e.data.t = buildingTypes[pick(0, 7)];
                    e.data.x = pick(-2047, 2047);
                    e.data.y = pick(-2047, 2047);
                    e.data.l = pick(0, 3) == 0 ? ENTITY_DATA::UNSET : pick(1, 31);
                    e.data.cB = pick(0, 3);
                    e.data.cU = pick(0, 3);
                    e.data.pr = pick(0, 1);
                    e.data.st = pick(0, 3) == 0 ? ENTITY_DATA::UNSET : pick(0, 2000000000);
                    e.data.rCP = pick(0, 2);
                } else {
                    e.data.t = unitTypes[pick(0, 5)];
                    e.data.c = pick(0, 15);
                    e.data.q = pick(0, 7);
                    e.data.l = pick(0, 255);
                    e.data.sexp = pick(0, 2000000000);
                }
                h.entities.push_back(e);
            }
            ASSERT_TRUE(replay()->startRecord(h));
            const int frames = pick(1, 8);
            for (int f = 0; f < frames; ++f) {
                if (pick(0, 1)) replay()->recordFireSkill(6009, platform::Vec2(float(pick(-99, 99)), 4.0f), nullptr);
                replay()->frameStart(pick(0, 400) / 1000.0f);
                if (f == frames - 1) replay()->endRecord();
                replay()->frameEnd();
            }
            QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
            QVData* attacker = new QVData(QVData::DATA_TYPE_OBJECT);
            ASSERT_TRUE(replay()->parseData(served(), defender, attacker));
            EXPECT_EQ(frames, replay()->getTotalFrames());
            int ms = 0;
            for (int f = 0; f < frames; ++f) EXPECT_TRUE(replay()->readFrame(&ms));
            // The buildings come back in ascending id order, each as the type the table gives.
            std::vector<const ENTITY_DATA*> built;
            for (const REPLAY_ENTITY& e : h.entities) {
                if (e.kind == 0) built.push_back(&e.data);
            }
            QVData* read = defender->getItem("buildingdata");
            ASSERT_EQ(static_cast<int>(built.size()), read->count());
            for (size_t i = 0; i < built.size(); ++i) {
                const ENTITY_DATA& e = *built[i];
                QVData* b = read->getItem(static_cast<int>(i));
                // The type the reader will see, found by taking the written type through the table
                // and back. The optional fields must follow this type and not the original one:
                // with the table 2, 14, 56 a building of type 999 reads back as 2 and so carries
                // "st". If writer and reader disagreed here, the bits after this building would be
                // read out of step.
                const int shape = replay()->getTypeByIndex(replay()->getIndexByType(e.t, MAPPING_BUILDING), MAPPING_BUILDING);
                EXPECT_EQ(shape, b->getInteger("t"));
                EXPECT_EQ(e.x, b->getInteger("x"));
                EXPECT_EQ(e.y, b->getInteger("y"));
                EXPECT_EQ(e.l == ENTITY_DATA::UNSET ? 1 : e.l, b->getInteger("l"));
                EXPECT_EQ(e.cB > 0 ? 1 : 0, b->getInteger("cB"));
                EXPECT_EQ(shape == 1 || shape == 2, b->hasProperty("st"));
                if (shape == 1 || shape == 2) {
                    EXPECT_EQ(e.pr > 0, b->getBoolean("pr"));
                    EXPECT_EQ(e.st == ENTITY_DATA::UNSET ? 0 : e.st, b->getInteger("st"));
                }
                EXPECT_EQ(shape == 56 && e.rCP > 0, b->hasProperty("rCP"));
            }
            // Heroes and monsters together must make up the entities that are not buildings, so
            // none was lost or read as the wrong kind.
            const int units = attacker->getItem("heroes")->count() + attacker->getItem("monsters")->count();
            EXPECT_EQ(count - static_cast<int>(built.size()), units);
            defender->release();
            attacker->release();
        }
    }
}

TEST_F(QVReplayManagerTest, AStreamShortOfItsAnnouncedFramesIsRefusedWhole) {
    // Streams whose counts announce more frames than they hold, though enough bits for ten
    // a frame follow: 4 announced, 3 held; 100 announced, 20 held. Each is refused whole.
    struct Case { int held, announced; };
    // A check of the length alone, at ten bits a frame, would let these through: 20 held frames of
    // 55 bits are 1100 bits, more than the 1000 that 100 frames need at least. The frames have to
    // be walked to find the shortage.
    const Case cases[] = {{3, 4}, {20, 100}, {1, 2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(replay()->startRecord(fixtureHeader()));
        for (int i = 0; i < c.held; ++i) {
            replay()->recordFireSkill(6009, platform::Vec2(1, 2), nullptr);   // 55 bits a frame
            replay()->frameStart(0.03f);
            if (i == c.held - 1) replay()->endRecord();
            replay()->frameEnd();
        }
        // Taken before the count is changed, since the next line alters the recorder's own stream
        // and served() would then give the altered one.
        const std::string whole = served();
        // Overwrites the 16-bit frame count at bit 48 and leaves the length and the frames as they
        // were, so the announced number is the only thing wrong.
        const_cast<QVBitPacker&>(replay()->getStream()).setInteger(48, c.announced, 16, true);
        const std::string cut = served();
        QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
        platform::LogBuffer::clear();
        EXPECT_FALSE(replay()->parseData(cut, defender, nullptr)) << c.announced;
        EXPECT_TRUE(platform::LogBuffer::contains("the replay is shorter than its " + std::to_string(c.announced) +
                                                  " frames"));
        EXPECT_EQ(0, defender->count()) << "nothing of a refused stream is taken";
        EXPECT_EQ(0, replay()->getTotalFrames());
        defender->release();
        ASSERT_TRUE(replay()->parseData(whole, nullptr, nullptr));
        EXPECT_EQ(c.held, replay()->getTotalFrames());
        int ms = 0;
        for (int i = 0; i < c.held; ++i) {
            ASSERT_TRUE(replay()->readFrame(&ms));
            EXPECT_EQ(8, replay()->getPendingAction()) << "the check left the first frame where it was";
        }
    }
}
