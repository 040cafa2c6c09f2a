/*
 * Checks how a server's list of words moves the shared QVABTest switches away from their defaults.
 * Each case decodes a JSON list, passes it to setup on the shared object and reads ten switches
 * back as a row of ones and zeros. Every setup has to begin from the defaults, since the cases of
 * one test follow each other without a purge.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVABTest.h"
#include "Platform/Core/Log.h"

using namespace Quarvel;

namespace {

class QVABTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switches live in one shared object, so a word applied by an earlier test would
        // otherwise still count here.
        QVABTest::purge();
        platform::LogBuffer::clear();
    }
    void TearDown() override { QVABTest::purge(); }
    static void setup(const char* json) {
        QVData* list = json ? QVJson::decode(json) : nullptr;
        QVABTest::shared()->setup(list);
        if (list) list->release();
    }
};

// The switches that a part of the game reads, as one text in a fixed order.
std::string readSwitches() {
    // The order below fixes what a digit means: in the default "1010100100" the ones are
    // autoBattle, googlePayV2, replay and payEnable.
    const QVABTest* s = QVABTest::shared();
    std::string text;
    for (bool on : {s->autoBattle, s->nuvaroPay, s->googlePayV2, s->hero, s->replay, s->kamcordReplay, s->kamcord,
                    s->payEnable, s->headerOffer, s->ownOrderId}) {
        text += on ? '1' : '0';
    }
    return text;
}

TEST_F(QVABTestTest, ServerWordsTurnSwitchesOnOrOff) {
    struct Case {
        const char* label;
        const char* list;   // "ui_btns", or null for none
        const char* read;   // auto, nuvaro, gpv2, hero, replay, kamcordreplay, kamcord, pay, header, order
    };
    const Case cases[] = {
        {"defaults", nullptr, "1010100100"},
        {"replays on, payments off", R"(["replay","PayDisable"])", "1010100000"},
        {"Google version 2 off", R"(["googlepayv2"])", "1000100100"},
        {"maker's payment, hero items, filming", R"(["nuvaropay","hero","kamcord","kamcordreplay"])", "1111111100"},
        {"payments off then on again", R"(["PayDisable","PayEnable"])", "1010100100"},
        {"unknown words, other cases and non-texts are ignored", R"(["Replay","paydisable","HERO",7,{"a":1}])",
         "1010100100"},
        {"a list that is no array leaves the defaults", R"({"replay":0})", "1010100100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setup(c.list);
        EXPECT_EQ(c.read, readSwitches());
    }
    setup(R"(["nuvaropay"])");
    EXPECT_TRUE(platform::LogBuffer::contains("nuvaro pay forced.++++++++"));
}

TEST_F(QVABTestTest, AnEmptySecondSetupBringsTheDefaultsBack) {
    setup(R"(["PayDisable","googlepayv2","hero","kamcord","kamcordreplay","nuvaropay","cpb","drone","Alipay","startpage"])");
    QVABTest* s = QVABTest::shared();
    EXPECT_TRUE(s->cpb && s->drone && s->alipay && s->startPage);
    // This switch is changed directly, not by a word, and the first digit below shows that an
    // empty list resets it too.
    s->autoBattle = false;   // the player's toggle
    setup("[]");
    EXPECT_EQ("1010100100", readSwitches());
    EXPECT_FALSE(s->cpb || s->drone || s->alipay || s->startPage);

    // Here clear has to restore the defaults by itself, with no setup after it.
    s->hero = true;
    s->clear();
    EXPECT_EQ("1010100100", readSwitches());
}

} // namespace
