/*
 * Drives the chat panel against a simulated server and clock, checking which channel it opens on,
 * when it loads or polls, how a send suspends the poll, and how rows and panel are laid out. The
 * tests set the player's union with ownUnion and the HUD's channel and unread count with
 * setChatInfo, then open the panel, because opening acts on both. answerAll then lets the queued
 * requests reach the server and their answers come back. The current channel and the poll flag are
 * static members of QVChatDlg, while the panel, HUD and message model are shared objects, so tests
 * that open the panel repeatedly close it in between.
 */
#include "View/Dlg/QVChatDlg.h"

#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Model/QVChatModel.h"
#include "View/Dlg/QVChatUIModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVFloatingBox.h"
#include "View/UI/QVChatUI.h"
#include "support/SocialDialogHarness.h"

namespace Quarvel {
namespace {

// Its helpers ask QVChatDlg::shared() on each call instead of keeping a pointer, so they still
// reach the current panel after a test has called QVChatDlg::purge().
class QVChatDlgTest : public testsupport::SocialDialogHarness {
protected:
    static QVChatDlg* panel() { return QVChatDlg::shared(); }
    static QVChatDlg* open() {
        QVChatDlg::shared()->openDialog(false);
        return QVChatDlg::shared();
    }
    static platform::Node* member(const char* name) { return QVChatDlg::shared()->memberNamed(name); }
    // Gives null when the named member is not a ControlButton. The callers use the result
    // unchecked, so the name must belong to a button.
    static platform::ControlButton* button(const char* name) {
        return dynamic_cast<platform::ControlButton*>(member(name));
    }
    static platform::Label* label(const char* name) { return dynamic_cast<platform::Label*>(member(name)); }
    // The chat requests the server has seen: "load h=1 w", "send u a*b".
    std::vector<std::string> chatCalls() {
        std::vector<std::string> calls;
        // May be null, which leaves the list empty; otherwise the caller owns it and has to
        // release it after the loop.
        Quarvel::QVData* requests = serverRequests();
        for (int i = 0; requests && i < requests->count(); ++i) {
            Quarvel::QVData* fields = requests->getItem(i)->getItem("fields");
            // Other modules' requests are skipped, so the tests can compare the whole list without
            // knowing what else the game asked for. The std::string makes this a comparison of
            // text, not of pointers.
            if (std::string("chat") != fields->getString("mod")) continue;
            const std::string act = fields->getString("act");
            std::string call = act + " ";
            // Only a load carries the history flag and only a send carries contents, so the two
            // kinds of entry differ in shape.
            call += act == "load" ? std::string("h=") + fields->getString("history") + " " : "";
            call += fields->getString("mode");
            if (act == "send") call += std::string(" ") + fields->getString("contents");
            calls.push_back(call);
        }
        if (requests) requests->release();
        return calls;
    }
    // Answers what the gateway holds: one second of sending and waiting, a few times.
    void answerAll() {
        for (int i = 0; i < 4; ++i) tickAndAnswer();
    }
    static void type(const std::string& text) { panel()->getEditBox()->editField->setText(text); }
};

// A channel named by the HUD wins, even the union channel for a player without a union (second
// case). Only an empty name falls back on the flag, where 5 gives the union and 0 the world.
TEST_F(QVChatDlgTest, TheChannelFollowsTheHudAndElseTheUnionFlag) {
    const struct {
        const char* hud;
        int flag;
        QV_CHAT_CHANNEL channel;
    } cases[] = {{"w", 0, QV_CHAT_CHANNEL_WORLD},
                 {"u", 0, QV_CHAT_CHANNEL_UNION},
                 {"", 5, QV_CHAT_CHANNEL_UNION},
                 {"", 0, QV_CHAT_CHANNEL_WORLD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hud) + " flag " + std::to_string(c.flag));
        QVChatUI::shared()->setChatInfo(c.hud, 0);
        ownUnion(c.flag ? 3 : 0, c.flag, c.flag ? "Wolves" : "");
        open();
        EXPECT_EQ(QVChatDlg::currentChannel, c.channel);
        const bool world = c.channel == QV_CHAT_CHANNEL_WORLD;
        platform::ControlButton* selected = button(world ? "btnChannelWorld" : "btnChannelUnion");
        platform::ControlButton* other = button(world ? "btnChannelUnion" : "btnChannelWorld");
        // The selected tab is the disabled one, larger and 3 points lower than the other. Both
        // tabs are checked because the same panel is reopened for each case and must also undo the
        // look the previous case left.
        EXPECT_FALSE(selected->isEnabled());
        EXPECT_EQ(selected->getPreferredSize(), platform::Size(160, 43));
        EXPECT_EQ(selected->getPositionY(), -29);
        EXPECT_TRUE(other->isEnabled());
        EXPECT_EQ(other->getPreferredSize(), platform::Size(140, 33));
        EXPECT_EQ(other->getPositionY(), -26);
        EXPECT_EQ(label("lblTitle")->getString(), "chat_world");
        EXPECT_EQ(label("lblTitle")->getOutlineSize(), 2);
        panel()->closeDialog();
    }
}

// Three openings differ in what the panel already has: first no table, then a cached message with
// nothing unread, then the same cached message with 3 unread.
TEST_F(QVChatDlgTest, CachedRowsShowAtOnceUnlessMessagesAreUnread) {
    ownUnion(0, 0, "");
    QVChatUI::shared()->setChatInfo("w", 0);
    open();
    answerAll();
    EXPECT_EQ(chatCalls(), (std::vector<std::string>{"load h=1 w"})) << "no table yet: the history";
    ASSERT_NE(nullptr, panel()->getWorldTable());
    EXPECT_TRUE(panel()->getWorldTable()->isVisible());
    panel()->closeDialog();

    // Added while the panel is closed, so the row on show after the next opening can only come
    // from the cache.
    cachedMessage(QV_CHAT_CHANNEL_WORLD, "kept");
    open();
    // answerAll is not run for this opening. A load still queued by it would turn up as a third
    // entry in the exact list compared at the end.
    EXPECT_EQ(chatCalls().size(), 1u) << "cached rows, no load";
    EXPECT_EQ(panel()->getModel(QV_CHAT_CHANNEL_WORLD)->getCount(), 1);
    panel()->closeDialog();

    QVChatUI::shared()->setChatInfo("w", 3);
    open();
    answerAll();
    EXPECT_EQ(chatCalls(), (std::vector<std::string>{"load h=1 w", "load h=1 w"})) << "unread: the history again";
    EXPECT_EQ(panel()->getModel(QV_CHAT_CHANNEL_WORLD)->getCount(), 1) << "an empty history keeps the rows on show";
}

TEST_F(QVChatDlgTest, APlayerWithoutAUnionSeesTheNoticeAndNothingIsAsked) {
    ownUnion(0, 0, "");
    QVChatUI::shared()->setChatInfo("u", 0);
    open();
    EXPECT_EQ(QVChatDlg::currentChannel, QV_CHAT_CHANNEL_UNION);
    EXPECT_TRUE(member("nodeUnionDefault")->isVisible());
    EXPECT_EQ(label("lblUnionDefault")->getString(), "chatui_notice");
    EXPECT_FALSE(member("nodeInput")->isVisible());
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning);
    // Six seconds is longer than the five-second poll interval, so a poll running in spite of the
    // flag would have left a request.
    gameSeconds(6);
    EXPECT_TRUE(chatCalls().empty());
    EXPECT_EQ(nullptr, panel()->getUnionTable());
}

TEST_F(QVChatDlgTest, TheUnionTabShowsTheOwnFlagAndPollsEveryFiveSeconds) {
    ownUnion(3, 7, "Wolves");
    QVChatUI::shared()->setChatInfo("u", 0);
    open();
    answerAll();
    EXPECT_TRUE(QVChatDlg::isSchedulerRunning);
    ASSERT_EQ(member("nodeUnionFlag")->getChildren().size(), 1u);
    EXPECT_EQ(member("nodeUnionFlag")->getChildren()[0]->getScale(), 0.8f);
    EXPECT_EQ(label("lblUnionName")->getString(), "Wolves");
    // One step above the union background, so the input row is drawn over it and not hidden behind
    // it.
    EXPECT_EQ(member("nodeInput")->getLocalZOrder(), member("nodeUnionBack")->getLocalZOrder() + 1);
    // Reaches the first poll after the opening load. The poll asks with h=0, where the opening
    // asked for the history with h=1.
    frameSeconds(5.0f);
    answerAll();
    EXPECT_EQ(chatCalls(), (std::vector<std::string>{"load h=1 u", "load h=0 u"}));
    // Twice to the world and back: one table per channel, the other hidden and untouchable.
    for (int i = 0; i < 2; ++i) {
        tap("btnChannelWorld");
        answerAll();
        tap("btnChannelUnion");
    }
    // The loop ends on the union tab, so the world table is the one that has to be out of the way.
    EXPECT_FALSE(panel()->getWorldTable()->isVisible());
    EXPECT_FALSE(panel()->getWorldTable()->getTableViewControl()->isTouchEnabled());
    EXPECT_TRUE(panel()->getUnionTable()->isVisible());
    panel()->closeDialog();
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning) << "closing stops the poll";
}

// The world channel is on show, which answers name as nChannel 1. The refused answers lack the
// list, lack the channel, name channel 2, or bring an empty list; only the last case has
// everything.
TEST_F(QVChatDlgTest, ALoadAnswerRebuildsOnlyWithAListForTheChannelOnShow) {
    ownUnion(3, 7, "Wolves");
    QVChatUI::shared()->setChatInfo("w", 0);
    open();
    answerAll();
    const struct {
        const char* answer;
        bool rebuilt;
    } cases[] = {
        {R"({"nChannel": 1})", false},
        {R"({"list": [{}]})", false},
        {R"({"list": [{}], "nChannel": 2})", false},
        {R"({"list": [], "nChannel": 1})", false},
        {R"({"list": [{}], "nChannel": 1})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The new message is in the cache but not yet in the rows on show, so the count grows only
        // if onLoad rebuilds them.
        cachedMessage(QV_CHAT_CHANNEL_WORLD, "one more");
        const int before = panel()->getModel(QV_CHAT_CHANNEL_WORLD)->getCount();
        QVData* answer = QVJson::decode(c.answer);
        panel()->onLoad(answer);
        // onLoad does not take over the decoded answer; the test releases it in each round.
        answer->release();
        EXPECT_EQ(panel()->getModel(QV_CHAT_CHANNEL_WORLD)->getCount() > before, c.rebuilt);
    }
}

TEST_F(QVChatDlgTest, SendingReplacesAmpersandsAndPlusesAndSkipsAnEmptyInput) {
    ownUnion(3, 7, "Wolves");
    QVChatUI::shared()->setChatInfo("u", 0);
    open();
    answerAll();
    type("");
    tap("btnSend");
    EXPECT_TRUE(QVChatDlg::isSchedulerRunning) << "nothing sent, the poll goes on";
    EXPECT_FALSE(panel()->isSendWatchRunning());
    // Two blanks are not an empty input: they are sent as they stand and, unlike the empty text
    // above, stop the poll.
    type("  ");
    tap("btnSend");
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning) << "a send stops the poll";
    // The field is cleared as soon as the send is queued, before any answer has come.
    EXPECT_EQ(panel()->getEditBox()->editField->getText(), "");
    answerAll();
    EXPECT_TRUE(QVChatDlg::isSchedulerRunning) << "the answer starts it again";
    type("a&b+c");
    tap("btnSend");
    answerAll();
    // The second entry ends in three blanks: the separator added by chatCalls and the two that
    // were typed. In the third, both & and + have become *, so a&b+c arrives as a*b*c.
    EXPECT_EQ(chatCalls(), (std::vector<std::string>{"load h=1 u", "send u   ", "send u a*b*c"}));
    ASSERT_NE(nullptr, panel()->getUnionTable());
    EXPECT_EQ(panel()->getModel(QV_CHAT_CHANNEL_UNION)->getCount(), 2) << "both sent texts on show";
}

TEST_F(QVChatDlgTest, ASendWhoseAnswerNeverComesStopsThePollAtMostTwentySeconds) {
    ownUnion(3, 7, "Wolves");
    QVChatUI::shared()->setChatInfo("w", 0);
    open();
    answerAll();
    // The gateway never sends it: no answer reaches the panel.
    type("lost");
    tap("btnSend");
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning);
    EXPECT_TRUE(panel()->isSendWatchRunning());
    // At 19 seconds the watch is still waiting. The next 1.1 seconds bring the total to 20.1, just
    // past the limit of twenty, where the watch restarts the poll and ends itself.
    frameSeconds(19.0f);
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning);
    frameSeconds(1.1f);
    EXPECT_TRUE(QVChatDlg::isSchedulerRunning) << "the poll runs again";
    EXPECT_FALSE(panel()->isSendWatchRunning());
}

TEST_F(QVChatDlgTest, RowsAlternateGrowWithTheirTextAndKeepTheirUnionLine) {
    ownUnion(0, 0, "");
    QVChatUI::shared()->setChatInfo("w", 0);
    open();
    answerAll();
    // Newest on top: row 0 is the last message.
    cachedMessage(QV_CHAT_CHANNEL_WORLD, std::string(70, 'x'), 4);   // row 2: three lines, union line
    cachedMessage(QV_CHAT_CHANNEL_WORLD, "short", 0);                // row 1: no union line
    cachedMessage(QV_CHAT_CHANNEL_WORLD, "hello", 9);                // row 0
    // The messages were cached after the panel had opened, so the rows have to be rebuilt before
    // rowAt can find them.
    panel()->showTable();
    QVChatItem* row0 = panel()->rowAt(QV_CHAT_CHANNEL_WORLD, 0);
    QVChatItem* row1 = panel()->rowAt(QV_CHAT_CHANNEL_WORLD, 1);
    QVChatItem* row2 = panel()->rowAt(QV_CHAT_CHANNEL_WORLD, 2);
    ASSERT_TRUE(row0 && row1 && row2);
    // Even rows show imgBg2 and odd rows imgBg1, and the other background must be hidden each
    // time.
    EXPECT_TRUE(row0->getMember("imgBg2")->isVisible());
    EXPECT_FALSE(row0->getMember("imgBg1")->isVisible());
    EXPECT_TRUE(row1->getMember("imgBg1")->isVisible());
    EXPECT_FALSE(row1->getMember("imgBg2")->isVisible());

    // One line with a union line: the layout's own size.
    EXPECT_EQ(row0->getReportedSize(), platform::Size(320, 80));
    EXPECT_EQ(row0->getMember("lblContent")->getPositionY(), 45);
    // No union line: the text moves up by the union name's 24 and the row loses them.
    EXPECT_FALSE(row1->getMember("nodeUnion")->isVisible());
    // The text moves from 45 to 45 + 24 = 69, and the row shrinks from 80 to 80 - 24 = 56.
    EXPECT_EQ(row1->getMember("lblContent")->getPositionY(), 69);
    EXPECT_EQ(row1->getReportedSize(), platform::Size(320, 56));
    // 70 characters at 30 a line: three lines of 24, 48 more than one.
    EXPECT_EQ(row2->getReportedSize(), platform::Size(320, 128));
    // The extra 48 points push the bottom part down to -37 within the layout, and the layout root
    // is raised by the same 48. In the row it therefore still stands at 48 - 37 = 11, as with a
    // single line, while the top edge moves up to the new height of 128.
    EXPECT_EQ(row2->getMember("nodeBottom")->getPositionY(), 11 - 48);
    EXPECT_EQ(row2->getLayoutRoot()->getPosition(), platform::Vec2(0, 48));
    EXPECT_EQ(row2->getTouchLayer()->getContentSize(), platform::Size(320, 128));
    // Both backgrounds are stretched, not only the one on show. They stay 22 points lower than the
    // row: 128 - 22 = 106.
    for (const char* back : {"imgBg1", "imgBg2"}) {
        EXPECT_EQ(dynamic_cast<platform::Scale9Sprite*>(row2->getMember(back))->getPreferredSize(),
                  platform::Size(320, 106));
    }
    // The table must report the same heights as the rows themselves, or neighbouring rows would
    // overlap or leave gaps.
    EXPECT_EQ(panel()->getWorldTable()->cellSizeForTable(nullptr, 2), platform::Size(320, 128));
    EXPECT_EQ(panel()->getWorldTable()->cellSizeForTable(nullptr, 1), platform::Size(320, 56));

    // A reused row shows only the flag of its new message.
    platform::Node* flags = row0->getMember("nodeUnionFlag");
    ASSERT_EQ(flags->getChildren().size(), 1u);
    // Row 0 was drawn with flag 9 and is now given message 2, which has flag 4. The old picture
    // must be removed first, since adding the new one to it would leave two children.
    row0->drawCell(2);
    ASSERT_EQ(flags->getChildren().size(), 1u);
    auto* flag = dynamic_cast<platform::Sprite*>(flags->getChildren()[0]);
    ASSERT_NE(nullptr, flag);
    ASSERT_NE(nullptr, flag->getTexture());
    EXPECT_NE(std::string::npos, flag->getTexture()->getPath().find("images/union/u_f4.png"));
}

// Only the window's height counts: 960 and 1136 wide give the same numbers. From 640 to 768 the
// background and the table grow by the full 128 (585 to 713, 520 to 648), the buttons move down by
// half of it (380 to 316), and one more edge piece is needed.
TEST_F(QVChatDlgTest, ThePanelHangsFromTheTopAndFillsTheWindowHeight) {
    const struct {
        float width, height;
        float background, buttons;
        size_t edges;
        int table;
    } cases[] = {{960, 640, 585, 380, 5, 520}, {1136, 640, 585, 380, 5, 520}, {1024, 768, 713, 316, 6, 648}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + "x" + std::to_string(static_cast<int>(c.height)));
        platform::Director::shared().setWinSize(platform::Size(c.width, c.height));
        ownUnion(0, 0, "");
        QVChatUI::shared()->setChatInfo("w", 0);
        // Drops the panel laid out for the previous window, so that open() builds one for the new
        // size.
        QVChatDlg::purge();
        open();
        answerAll();
        EXPECT_EQ(panel()->getContentRoot()->getPosition(), platform::Vec2(0, c.height - 640));
        EXPECT_EQ(dynamic_cast<platform::Scale9Sprite*>(member("background"))->getPreferredSize(),
                  platform::Size(320, c.background));
        EXPECT_EQ(member("nodeBtn")->getPositionY(), c.buttons);
        ASSERT_EQ(member("nodeEdge")->getChildren().size(), c.edges);
        EXPECT_EQ(member("nodeEdge")->getChildren()[1]->getPosition(), platform::Vec2(310.1f, 458));
        ASSERT_NE(nullptr, panel()->getWorldTable());
        EXPECT_EQ(panel()->getWorldTable()->getTableViewControl()->getViewSize(),
                  platform::Size(320, static_cast<float>(c.table)));
        // The table's offset cancels the lift of the content root. At a height of 768 the root is
        // at +128 and the table at -128, so the table still starts from the window's bottom.
        EXPECT_EQ(panel()->getWorldTable()->getPosition(), platform::Vec2(0, 640 - c.height));
        panel()->closeDialog();
        open();
        EXPECT_EQ(member("nodeEdge")->getChildren().size(), c.edges) << "a reopening adds no edge";
        panel()->closeDialog();
    }
}

TEST_F(QVChatDlgTest, ATouchOutsideSlidesThePanelOutButNotOneOnTheInputField) {
    ownUnion(0, 0, "");
    QVChatUI::shared()->setChatInfo("w", 0);
    // Hidden beforehand, so that finding the HUD visible later proves that the touch outside
    // brought it back.
    QVChatUI::shared()->setUIVisible(false);
    open();
    answerAll();
    tapAt(centreOf(panel()->getEditBox()->editField));
    frameSeconds(0.5f);
    EXPECT_NE(nullptr, panel()->getParent()) << "the input field keeps the panel";
    // The panel covers the left 320 points of the window: x = 160 is inside it, and x = 700
    // further down is outside.
    tapAt(platform::Vec2(160, 300));
    frameSeconds(0.5f);
    EXPECT_NE(nullptr, panel()->getParent()) << "a touch inside keeps it";

    tapAt(platform::Vec2(700, 300));
    EXPECT_TRUE(QVChatUI::shared()->isVisible()) << "the HUD's buttons are back at once";
    frame();
    frame(0.05f);
    EXPECT_NE(nullptr, panel()->getParent());
    // Partway through the slide the panel is between its place at 0 and its end at -336, and still
    // attached. The end lies beyond its width of 320, so nothing of it stays in sight.
    EXPECT_GT(panel()->getPositionX(), -336);
    EXPECT_LT(panel()->getPositionX(), 0);
    frame(0.05f);
    // Further frames let the finished slide close the panel; it is detached only after reaching
    // its end position.
    frame();
    frame();
    EXPECT_EQ(panel()->getPositionX(), -336);
    EXPECT_EQ(nullptr, panel()->getParent()) << "closed after the slide";
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning);
}

TEST_F(QVChatDlgTest, TheFloatBoxShowsTheSenderNextToThePoint) {
    auto* message = new QVVoChatMessage();
    message->label = "Ann";
    message->baseId = 41;
    message->userId = 40;
    message->unionId = 12;
    message->unionName = "Hawks";
    panel()->showFloatBox(QV_CHAT_CHANNEL_WORLD, message, platform::Vec2(10, 20));
    QVFloatingBox* box = QVFloatingBox::shared();
    EXPECT_TRUE(box->isVisible());
    // The box stands 250 to the right of the given point and 25 above it: (10, 20) gives (260,
    // 45).
    EXPECT_EQ(box->getPosition(), platform::Vec2(260, 45));
    QVData* record = box->getRecord();
    ASSERT_NE(nullptr, record);
    EXPECT_STREQ(record->getString("title"), "Ann");
    EXPECT_EQ(record->getInteger("base_id"), 41);
    EXPECT_EQ(record->getInteger("user_id"), 40);
    EXPECT_EQ(record->getInteger("union_id"), 12);
    EXPECT_STREQ(record->getString("union_name"), "Hawks");
    // The same box is filled a second time, so the union fields of the first record must be gone,
    // not merely left unset.
    panel()->showFloatBox(QV_CHAT_CHANNEL_UNION, message, platform::Vec2(0, 0));
    EXPECT_FALSE(box->getRecord()->hasProperty("union_id")) << "the union channel names no union";
    EXPECT_FALSE(box->getRecord()->hasProperty("union_name"));
    EXPECT_EQ(box->getRecord()->getInteger("user_id"), 40);
    panel()->hideFloatBox();
    EXPECT_FALSE(box->isVisible());
    message->release();
}

// The poll flag alone does not tell whether a send is still out, because the watch restarts the
// poll after twenty seconds. A second send must be refused until the first is answered, or the two
// could overlap.
TEST_F(QVChatDlgTest, ASendWhileTheLastOneWaitsKeepsTheTextAndThePoll) {
    ownUnion(3, 7, "Wolves");
    QVChatUI::shared()->setChatInfo("w", 0);
    open();
    answerAll();
    type("first");
    tap("btnSend");
    EXPECT_FALSE(QVChatDlg::isSchedulerRunning);
    // The watch has put the poll back while the first send is still queued.
    frameSeconds(20.1f);
    ASSERT_TRUE(QVChatDlg::isSchedulerRunning);
    type("second");
    tap("btnSend");
    // The refusal shows a tip and leaves the text in the field, so the player can send it later
    // without typing it again.
    EXPECT_EQ(std::vector<std::string>{"chat_loading"}, tips());
    EXPECT_EQ("second", panel()->getEditBox()->editField->getText());
    EXPECT_TRUE(QVChatDlg::isSchedulerRunning) << "nothing sent, the poll goes on";
    // Delivers the first message and its answer, after which the same tap on the button is
    // accepted.
    answerAll();
    tap("btnSend");
    answerAll();
    std::vector<std::string> sends;
    for (const std::string& call : chatCalls()) {
        // Keeps only entries that begin with "send"; the number of polls in between depends on the
        // time that passed and does not matter here.
        if (call.rfind("send", 0) == 0) sends.push_back(call);
    }
    EXPECT_EQ(sends, (std::vector<std::string>{"send w first", "send w second"}));
}

// Touches go to the tabs' positions on the screen, so anything lying over a tab's centre would
// take the touch and the channel would stay as it was.
TEST_F(QVChatDlgTest, TappedTabsSwitchTheChannelBothWays) {
    ownUnion(3, 7, "Wolves");
    QVChatUI::shared()->setChatInfo("w", 0);
    open();
    frameSeconds(0.5f);
    answerAll();
    tapAt(centreOf(member("btnChannelUnion")));
    EXPECT_EQ(QV_CHAT_CHANNEL_UNION, QVChatDlg::currentChannel);
    answerAll();
    tapAt(centreOf(member("btnChannelWorld")));
    EXPECT_EQ(QV_CHAT_CHANNEL_WORLD, QVChatDlg::currentChannel);
}

// A full world list lies between the tab bar and the input row: its rows never cover the
// union tab, and the input row stays at the window's bottom edge, in any window height.
TEST_F(QVChatDlgTest, TheListLeavesTheTabsAndTheInputRowFree) {
    for (const float height : {640.0f, 768.0f}) {
        SCOPED_TRACE(height);
        platform::Director::shared().setWinSize(platform::Size(1024, height));
        QVChatDlg::purge();
        ownUnion(0, 0, "");
        QVChatUI::shared()->setChatInfo("w", 0);
        open();
        answerAll();
        panel()->closeDialog();
        // Kept messages show at the next opening without a load.
        for (int i = 0; i < 12; ++i) cachedMessage(QV_CHAT_CHANNEL_WORLD, "line " + std::to_string(i));
        open();
        frameSeconds(0.5f);
        ASSERT_NE(nullptr, panel()->getWorldTable());
        ASSERT_EQ(panel()->getModel(QV_CHAT_CHANNEL_WORLD)->getCount(), 12);
        platform::Node* input = member("nodeInput");
        // Measured in window coordinates, because in the higher window the content root is lifted
        // by 128 and the input row has to come down by as much.
        EXPECT_EQ(input->convertToWorldSpace(platform::Vec2(0, 0)).y, 0) << "the input row stands on the bottom edge";
        tapAt(centreOf(member("btnChannelUnion")));
        EXPECT_EQ(QV_CHAT_CHANNEL_UNION, QVChatDlg::currentChannel) << "the top row does not take the tab's touch";
        EXPECT_TRUE(member("nodeUnionDefault")->isVisible());
        EXPECT_FALSE(input->isVisible());
        tapAt(centreOf(member("btnChannelWorld")));
        EXPECT_EQ(QV_CHAT_CHANNEL_WORLD, QVChatDlg::currentChannel);
        panel()->closeDialog();
        // Without this the second height would start with the twelve messages of the first and end
        // up with more than the twelve rows expected.
        QVChatModel::shared()->clear();
    }
}

} // namespace
} // namespace Quarvel
