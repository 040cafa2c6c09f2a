/*
 * Drives a local replay recorder and a test server against each other through JSON requests,
 * checking how the server stores a battle's replay. The first test cuts one recording into two
 * pieces, sends them as base saves mixed with bad ones, and after each save checks both the answer
 * code and the stored piece count. It then fetches the battle back and compares it with the local
 * stream. The second test checks the ids given to successive attacks. Requests go out with send,
 * and the answer is read from the recorder only after tickAndAnswer has succeeded.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVReplayRecordingFixture.h"

namespace {

// The server's side of the pieces: a resend changes nothing, a piece that does not join
// or comes outside an attack save refuses the save, and unknown battles have a code.
TEST_F(QVReplayRecordingTest, TheServerJoinsPiecesAndRefusesMisfits) {
    REPLAY_HEADER header;
    header.appVersion = "1.2.3";
    header.configVersion = "1.0.0";
    header.startTime = 1798400000000LL;
    header.seed = 99;
    header.sides[0].name = "Nine";
    ASSERT_TRUE(replays()->startRecord(header));
    // Times are given in milliseconds and passed on in seconds, so frames(40, 30) plays forty
    // frames of 0.03 s, 1.2 s in all.
    const auto frames = [](int count, int ms) {
        for (int i = 0; i < count; ++i) {
            replays()->frameStart(static_cast<float>(ms) / 1000.0f);
            replays()->frameEnd();
        }
    };
    // Reads the recorder as it stands at the call, so the first piece has to be taken before
    // clearSaveStatus and the further frames.
    const auto piece = [] {
        std::string d;
        replays()->getReplayLogs(d);
        return R"({"d": ")" + d + R"(", "s": )" + std::to_string(replays()->getDataSize()) + R"(, "f": )" +
               std::to_string(replays()->getFrameCount()) + R"(, "r": )" +
               std::to_string(replays()->getSavedDuration()) + "}";
    };
    // Returns -1 when no answer was recorded, which matches none of the codes expected below. The
    // replay object is released before toString runs, so this relies on fields keeping it alive.
    const auto save = [this](const std::string& type, const std::string& replay) {
        QVData* fields = QVJson::decode(R"({"userid": 9, "baseid": 10, "attackeruserid": 7})");
        fields->set("type", type);
        QVData* object = QVJson::decode(replay.c_str());
        fields->set("replay", object);
        object->release();
        const std::string json = fields->toString();
        fields->release();
        send("base", "save", json);
        EXPECT_TRUE(tickAndAnswer());
        return recorder_->last() ? recorder_->last()->getInteger("code") : -1;
    };
    frames(40, 30);
    const std::string first = piece();
    replays()->clearSaveStatus();
    frames(35, 300);
    replays()->endRecord();
    const std::string second = piece();
    // The second piece moved on by a byte: it no longer starts where the first ended.
    std::string shifted = second;
    const std::string s = std::to_string(replays()->getDataSize());
    // The 5 is the length of the key with its quotes, colon and space; only the size changes, the
    // data stays that of the second piece.
    shifted.replace(shifted.find("\"s\": " + s), 5 + s.size(), "\"s\": " + std::to_string(replays()->getDataSize() + 8));

    struct Step { const char* what; std::string type, replay; int code; int pieces; };
    // The steps share one server state, so their order matters: the second piece can join at the
    // end only if the refusals before it left the stored battle untouched.
    const Step steps[] = {
        {"the first piece", "attack", first, 0, 1},
        {"its resend", "attack", first, 0, 1},
        {"a piece that does not join", "attack", shifted, 3, 1},
        {"a piece in a build save", "build", second, 2, 1},
        {"a piece that is no object", "attack", "[1]", 3, 1},
        {"the second piece", "attack", second, 0, 2},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.code, save(step.type, step.replay)) << step.what;
        QVData* battles = QVJson::decode(server_.battles().c_str());
        ASSERT_EQ(1, battles->count()) << step.what;
        EXPECT_EQ(step.pieces, battles->getItem(0)->getInteger("pieces")) << step.what;
        battles->release();
    }

    struct Fetch { const char* what; int id, defender, code; };
    // A known battle asked for with the wrong defender gets the same code as an unknown id.
    const Fetch fetches[] = {{"the battle", 1, 9, 0}, {"an unknown battle", 2, 9, 1}, {"another defender", 1, 8, 1}};
    for (const Fetch& fetch : fetches) {
        send("battle_log", "replay",
             R"({"id": )" + std::to_string(fetch.id) + R"(, "defenderuserid": )" + std::to_string(fetch.defender) + "}");
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_NE(nullptr, recorder_->last());
        EXPECT_EQ(fetch.code, recorder_->last()->getInteger("code")) << fetch.what;
    }
    // The loop ended on a refused request, so the battle is fetched again to have its data in the
    // last answer.
    send("battle_log", "replay", R"({"id": 1, "defenderuserid": 9})");
    ASSERT_TRUE(tickAndAnswer());
    // The header of the first piece knew neither frames nor seconds; the server's has them.
    EXPECT_EQ(localStream(), recorder_->last()->getString("d"));
}

// Battles are numbered as they start; a base/load for an attack starts one.
TEST_F(QVReplayRecordingTest, BattlesAreNumberedFromOneAsTheyStart) {
    ASSERT_TRUE(server_.seedBase(kOtherBase));
    for (int round = 0; round < 2; ++round) {
        send("base", "load", R"({"type": "attack", "bt": 1, "userid": 9, "baseid": 10})");
        ASSERT_TRUE(tickAndAnswer());
        send("base", "save", R"({"type": "attack", "userid": 9, "baseid": 10, "attackeruserid": 7, "over": 1})");
        ASSERT_TRUE(tickAndAnswer());
    }
    // Both rounds attack the same base as the same user, so two entries show that a repeat gets
    // its own battle.
    QVData* battles = QVJson::decode(server_.battles().c_str());
    ASSERT_EQ(2, battles->count());
    EXPECT_EQ(1, battles->getItem(0)->getInteger("id"));
    EXPECT_EQ(2, battles->getItem(1)->getInteger("id"));
    battles->release();
}

} // namespace
