/*
 * Checks the union battle dialog from the reply that fills it to the attack that leaves it. Most
 * tests build a reply as JSON text and hand it straight to the dialog's callback, which sets the
 * labels, the countdown, the islands and the copy status of the player's union. The last tests let
 * the request go through the harness server instead. Dialog, island box, union model and attack
 * object are shared, so a test sets the rank, reply or countdown it relies on before it reads a
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/dlg/union/QVUnionBattleDlg.h"
#include "support/UnionDialogHarness.h"

using namespace Quarvel;

namespace {

// A copy reply: status, count and allowed count, and islands of the given "s", "wu", "wn".
std::string copyReply(int status, int count, int allowed, const std::string& islands = "[]",
                      const std::string& odds = "0.257") {
    // The times are fixed so that an open battle has 600 seconds left: opened at 1000, lasting
    // 3600, answered at 4000, hence 1000 + 3600 - 4000. The base and bonus amounts all differ, so
    // a label filled from the wrong key shows up.
    return "{\"code\": 0, \"cl\": 3, \"cn\": " + std::to_string(count) + ", \"cna\": " + std::to_string(allowed) +
           ", \"currenttime\": 4000, \"cs\": " + std::to_string(status) +
           ", \"co\": 1000, \"ctt\": 3600, \"re\": {\"base\": {\"r\": 10, \"r1\": 20, \"r2\": 30, \"r3\": 40}, "
           "\"add\": {\"r\": 1, \"r1\": 2, \"r2\": 3, \"r3\": 4}, \"odds\": " + odds + "}, \"copy\": " + islands + "}";
}

// The id is 9001 for each island built here, so tests tell islands apart by their position in the
// list. The name wn goes in even when wu is 0, which lets a test show that the holder's id decides
// and not the name.
std::string island(int s, int wu, const char* wn = "", int level = 5) {
    return "{\"id\": 9001, \"u\": 9001, \"n\": \"Isle\", \"bt\": 3, \"l\": " + std::to_string(level) +
           ", \"s\": " + std::to_string(s) + ", \"wu\": " + std::to_string(wu) + ", \"wn\": \"" + wn + "\"}";
}

class QVUnionBattleDlgTest : public testsupport::UnionDialogHarness {
protected:
    QVUnionBattleDlg* open() {
        QVUnionBattleDlg* dialog = QVUnionBattleDlg::shared();
        dialog->openDialog();
        frame();
        return dialog;
    }
    // Feeds the callback directly, with no request and no waiting, so the dialog has changed by
    // the time this returns. The decoded answer is released here after the callback has run.
    static void reply(const std::string& json) {
        QVData* answer = QVJson::decode(json);
        QVUnionBattleDlg::shared()->onGetUnionInfoCallBack(answer);
        answer->release();
    }
    // Gives an empty string for a missing sprite or texture, so that a comparison fails instead of
    // the test crashing.
    static std::string imageOf(platform::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
    // The labels of an island are found by child tag: 3 is the status text, and 1, used further
    // down, is the level.
    static platform::Label* statusLabel(platform::Sprite* island) {
        return dynamic_cast<platform::Label*>(island->getChildByTag(3));
    }
};

TEST_F(QVUnionBattleDlgTest, TheStatusAndRankDecideStartAttackAndTip) {
    struct Case {
        int status;
        int rank;
        int count;
        bool start;
        bool attack;
        const char* tip;   // null: hidden
        int countdown;
    };
    // At status 0, ranks 1 and 2 get the start button and rank 0 a tip. At status 1, a count of -1
    // gives the completed tip without an attack, while 2 of 5 allows one. Status 2 shows the
    // completed tip and no countdown, although the reply carries the same times.
    const Case cases[] = {
        {0, 1, 0, true, false, nullptr, 0},
        {0, 2, 0, true, false, nullptr, 0},
        {0, 0, 0, false, false, "union_battle_start", 0},
        {1, 0, -1, false, false, "union_battle_completed", 600},
        {1, 1, 2, false, true, nullptr, 600},
        {2, 1, 2, false, false, "union_battle_completed", 0},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.rank) + "/" + std::to_string(c.count));
        // The rank has to be in place before the reply, because the callback chooses the buttons
        // from it and writes the copy status into this union.
        inUnion(300, c.rank);
        reply(copyReply(c.status, c.count, 5));
        EXPECT_EQ(c.start, shown("btnStart"));
        EXPECT_EQ(c.attack, shown("nodeAttack"));
        EXPECT_EQ(c.tip != nullptr, shown("lblTip"));
        if (c.tip) {
            EXPECT_EQ(c.tip, text("lblTip"));
        }
        EXPECT_EQ(c.countdown, QVUnionBattleDlg::shared()->getCountdown());
        EXPECT_EQ(c.status, QVUnionModel::shared()->getMyUnion()->getCopyStatus());
        EXPECT_EQ(std::to_string(c.count) + "/5", text("lblCount"));
        EXPECT_EQ("Lv.3", text("lblLevel"));
    }
}

TEST_F(QVUnionBattleDlgTest, TheCountdownTicksFromOpeningPlusDurationLessTheReplyTime) {
    QVUnionBattleDlg* dialog = open();
    EXPECT_FALSE(shown("nodeRes0"));
    reply(copyReply(1, 0, 5));
    EXPECT_EQ(600, dialog->getCountdown());
    // The reply sets the countdown but does not show it; the first tick takes one second off and
    // then shows it, so the first time seen is 599 and not 600.
    EXPECT_FALSE(shown("nodeTick"));
    dialog->tick(1);
    EXPECT_TRUE(shown("nodeTick"));
    EXPECT_EQ(QVCommUtil::getClockTimeString(599, 3, true), text("lblTick"));
    dialog->tick(1);
    EXPECT_EQ(QVCommUtil::getClockTimeString(598, 3, true), text("lblTick"));
    dialog->setCountdown(0);
    dialog->tick(1);
    EXPECT_FALSE(shown("nodeTick"));
    // The rewards: base amounts plain, bonus ones with "+".
    EXPECT_TRUE(shown("nodeRes3"));
    EXPECT_TRUE(shown("nodePercent"));
    EXPECT_EQ("20", text("lblRes1"));
    EXPECT_EQ("+4", text("lblResAdd3"));
}

TEST_F(QVUnionBattleDlgTest, TheRateIsTheWholePercentOfTheOdds) {
    open();
    // 0.257 gives 25, so the rate is cut and not rounded. 0.29 guards the opposite error: in
    // double, 0.29 * 100 comes out just below 29, and a bare cast to int would give 28.
    const std::pair<const char*, const char*> cases[] = {{"0.257", "25%"}, {"0.29", "29%"}, {"1", "100%"},
                                                         {"0", "0%"}};
    for (const auto& c : cases) {
        reply(copyReply(1, 0, 5, "[]", c.first));
        EXPECT_EQ(c.second, text("lblPercent1")) << c.first;
    }
}

TEST_F(QVUnionBattleDlgTest, IslandsShowTheirStateByStatusAndHolder) {
    struct Case {
        int s;
        int wu;
        const char* image;
        bool grey;
        std::string said;
        platform::Color3B colour;
    };
    const platform::Color3B white(255, 255, 255);
    // Status 0 alone is grey. A holder adds the name to the text at status 1 and 2, while the
    // green of status 2 does not depend on one. The unlisted status 5 falls back to the attack
    // picture with no text.
    const Case cases[] = {
        {0, 0, QVUnionBattleDlg::kHead, true, "", white},
        {1, 7, QVUnionBattleDlg::kAttackHead, false, "in_battle Ann", platform::Color3B(255, 51, 0)},
        {1, 0, QVUnionBattleDlg::kAttackHead, false, "", white},
        {2, 7, QVUnionBattleDlg::kHead, false, "battle_complate Ann", platform::Color3B(102, 255, 0)},
        {2, 0, QVUnionBattleDlg::kHead, false, "", platform::Color3B(102, 255, 0)},
        {5, 0, QVUnionBattleDlg::kAttackHead, false, "", white},
    };
    QVUnionBattleDlg* dialog = open();
    std::string islands = "[";
    // The text starts with "[", so a length above 1 means an island is already in it and a comma
    // is due.
    for (const Case& c : cases) islands += std::string(islands.size() > 1 ? ", " : "") + island(c.s, c.wu, "Ann", 9);
    islands += "]";
    reply(copyReply(1, 0, 5, islands));
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.s) + "/" + std::to_string(c.wu));
        // Sprites are numbered from 1 but the data list from 0, so case 0 is drawn by island 1.
        platform::Sprite* sprite = dialog->getIsland(i + 1);
        ASSERT_NE(nullptr, sprite);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_NE(std::string::npos, imageOf(sprite).find(c.image)) << imageOf(sprite);
        EXPECT_EQ(c.grey, sprite->isGrey());
        EXPECT_EQ(c.said, statusLabel(sprite)->getString());
        // The colour is compared only where the status sets one, and red and green are enough to
        // tell the expected colours apart.
        if (c.s == 1 || c.s == 2) {
            EXPECT_EQ(c.colour.r, statusLabel(sprite)->getColor().r);
            EXPECT_EQ(c.colour.g, statusLabel(sprite)->getColor().g);
        }
        EXPECT_EQ("9", dynamic_cast<platform::Label*>(sprite->getChildByTag(1))->getString());
    }
    // Two islands only: the others hide.
    reply(copyReply(1, 0, 5, "[" + island(1, 0) + ", " + island(1, 0) + "]"));
    EXPECT_TRUE(dialog->getIsland(2)->isVisible());
    EXPECT_FALSE(dialog->getIsland(3)->isVisible());
}

TEST_F(QVUnionBattleDlgTest, OnlyAnOpenIslandGivesABoxAndOnlyStatusOneMayBeAttacked) {
    QVUnionBattleDlg* dialog = open();
    // Four islands in turn: open, status 3 without a holder, status 1 held by 7, and finished. The
    // first offers attack and scout, the second scouting only, and the last two no box at all.
    reply(copyReply(1, 1, 5, "[" + island(1, 0) + ", " + island(3, 0) + ", " + island(1, 7, "Ann") + ", " +
                                 island(2, 0) + "]"));
    QVUnionBattleBox* popup = QVUnionBattleBox::shared();
    tapAt(centreOf(dialog->getIsland(1)));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->getAttackButton()->isVisible());
    EXPECT_TRUE(popup->getScoutButton()->isVisible());
    // The box is one shared object, so it is hidden here; otherwise the next visibility check
    // could pass on the box left from this island.
    popup->hide();
    tapAt(centreOf(dialog->getIsland(2)));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->getAttackButton()->isVisible());
    EXPECT_TRUE(popup->getScoutButton()->isVisible());
    popup->hide();
    for (int held : {3, 4}) {
        dialog->showFloatBox(dialog->getIsland(held));
        EXPECT_FALSE(popup->isVisible()) << held;
    }
}

TEST_F(QVUnionBattleDlgTest, WithEveryBattleFoughtAnIslandTurnsInertUntilTheNextReply) {
    QVUnionBattleDlg* dialog = open();
    // With 5 of 5 battles fought, asking for the box opens nothing and instead writes status 2
    // into the island's data. The next reply brings fresh data with status 1 and a count of 4, and
    // the box opens again.
    reply(copyReply(1, 5, 5, "[" + island(1, 0) + "]"));
    QVUnionBattleBox* popup = QVUnionBattleBox::shared();
    dialog->showFloatBox(dialog->getIsland(1));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(2, dialog->getIslands()->getItem(0)->getInteger("s"));
    reply(copyReply(1, 4, 5, "[" + island(1, 0) + "]"));
    dialog->showFloatBox(dialog->getIsland(1));
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(QVUnionBattleDlgTest, AttacksNeedFortySecondsAndTakeTheIslandAsTarget) {
    QVUnionBattleDlg* dialog = open();
    reply(copyReply(1, 0, 5, "[" + island(1, 0) + "]"));
    QVUnionBattleBox* popup = QVUnionBattleBox::shared();
    popup->init(dialog->getIslands()->getItem(0));
    // The count is read first and compared as a difference, so its starting value does not matter.
    const unsigned before = QVAttack::shared()->getAttackViewBaseCount();
    // 39 and 40 are the two sides of the limit: at 39 the attack stops with a tip and leaves the
    // union flag unset, at 40 it goes through.
    dialog->setCountdown(39);
    popup->attack(true);
    EXPECT_EQ(before, QVAttack::shared()->getAttackViewBaseCount());
    EXPECT_FALSE(QVUIManager::shared()->getIsUnion());
    ASSERT_FALSE(tips().empty());
    EXPECT_EQ("time is error", tips().back());

    dialog->setCountdown(40);
    popup->attack(true);
    EXPECT_EQ(before + 1, QVAttack::shared()->getAttackViewBaseCount());
    EXPECT_TRUE(QVAttack::shared()->wasLastViewOnly());
    EXPECT_TRUE(QVUIManager::shared()->getIsUnion());
    // The countdown at the moment of the attack is kept in the union model.
    EXPECT_EQ(40, QVUnionModel::shared()->getLastUnionBattleTime());
    QVBaseObject* target = QVAttack::shared()->getTarget();
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(9001, target->getBaseId());
    EXPECT_EQ(QVBaseObject::BATTLE_TYPE_UNION, target->getBattleType());
}

TEST_F(QVUnionBattleDlgTest, AReplyWithoutRewardsIsIgnoredAndAFailureTipped) {
    QVUnionBattleDlg* dialog = open();
    reply(copyReply(1, 2, 5));
    // The reply has code 0 but no "re", so its 4 of 9 is dropped whole and 2/5 stays.
    reply("{\"code\": 0, \"cn\": 4, \"cna\": 9}");
    EXPECT_EQ(2, dialog->getCount());
    EXPECT_EQ("2/5", text("lblCount"));
    QVUIFacade::shared()->clearScrollTip();
    // "re" is present this time, so it is the code 3 that stops the reply. Tips were cleared just
    // before, which lets the check demand exactly one.
    reply("{\"code\": 3, \"re\": {}, \"cn\": 4}");
    EXPECT_EQ(2, dialog->getCount());
    ASSERT_EQ(1u, tips().size());
    EXPECT_EQ("request_failed", tips()[0]);
}

TEST_F(QVUnionBattleDlgTest, TheServersCopyFillsTheDialogAndStartOpensIt) {
    inUnion(300, 1);
    // Both answers are queued before the dialog opens, since opening already asks for the copy;
    // the second waits for the start button.
    ASSERT_TRUE(answerNext("union_getcopy", copyReply(0, 0, 5, "[" + island(0, 0) + "]")));
    ASSERT_TRUE(answerNext("union_opencopy", copyReply(1, 0, 5, "[" + island(1, 0) + "]")));
    QVUnionBattleDlg* dialog = open();
    seconds(2);
    EXPECT_TRUE(shown("btnStart"));
    ASSERT_TRUE(tap("btnStart"));
    seconds(2);
    EXPECT_EQ(1, requestCount("union", "opencopy"));
    EXPECT_EQ(1, QVUnionModel::shared()->getMyUnion()->getCopyStatus());
    EXPECT_TRUE(shown("nodeAttack"));
    EXPECT_EQ(600, dialog->getCountdown());
}

TEST_F(QVUnionBattleDlgTest, OnlyLeadersAndOfficersOpenTheServersBattle) {
    ASSERT_TRUE(server_.social("/_union", R"({"id": 300, "n": "Iron", "members": [)"
                                          R"({"id": 8, "u": 7, "n": "me", "l": 5, "p": 0}]})"));
    inUnion(300, 0);
    QVUnionBattleDlg* dialog = open();
    seconds(2);
    EXPECT_EQ("union_battle_start", text("lblTip"));
    QVUIFacade::shared()->clearScrollTip();
    // Called directly because rank 0 has no start button to tap. The server then refuses by its
    // own member entry, and the local copy status stays 0.
    dialog->openUnionCopy();
    seconds(2);
    EXPECT_EQ(std::vector<std::string>{"request_failed"}, tips());
    EXPECT_EQ(0, QVUnionModel::shared()->getMyUnion()->getCopyStatus());

    // The rank is raised on both sides: "p" 2 in the server's member entry and rank 2 in the local
    // union.
    ASSERT_TRUE(server_.social("/_union", R"({"id": 300, "n": "Iron", "members": [)"
                                          R"({"id": 8, "u": 7, "n": "me", "l": 5, "p": 2}]})"));
    inUnion(300, 2);
    dialog->openUnionCopy();
    seconds(2);
    EXPECT_EQ(1, QVUnionModel::shared()->getMyUnion()->getCopyStatus());
    EXPECT_TRUE(shown("nodeAttack"));
    // The battle has only just opened, so nearly the whole 3600 seconds remain; the tolerance of 1
    // allows for time passing during the wait.
    EXPECT_NEAR(3600, dialog->getCountdown(), 1);
    EXPECT_EQ("29%", text("lblPercent1"));
}

TEST_F(QVUnionBattleDlgTest, HomeFromAnIslandReopensTheBattleOnce) {
    // The flag is the one an attack on an island sets. The first setup opens the battle and clears
    // it, so the second setup, after all dialogs are closed, opens nothing.
    QVUIManager::shared()->setIsUnion(true);
    QVUIManager::shared()->setup();
    EXPECT_NE(nullptr, top<QVUnionBattleDlg>());
    EXPECT_FALSE(QVUIManager::shared()->getIsUnion());
    QVUIFacade::shared()->closeAllDialogs();
    QVUIManager::shared()->setup();
    EXPECT_EQ(nullptr, top<QVUnionBattleDlg>());
}

} // namespace
