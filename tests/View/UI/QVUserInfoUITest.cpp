/*
 * Exercises the player panel that opens from the header's player box: its experience line, its
 * position, its entries and its closing. Tests load a base from JSON with a chosen number of
 * points, tap the box, and read the panel's parts by member name. The configuration, the game mode
 * and the header must be in place before the first tap, which is the job of SetUp.
 */
#include "View/UI/QVUserInfoUI.h"

#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "View/UI/v2/dlg/gameSetting/QVGameSettingDlg.h"
#include "support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// The own base of player "Ada" (base 7001) with an experience table 1000, 2500, 4500,
// 7000, under the header, whose player box is 80 high.
class QVUserInfoUITest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        QVConfigs::shared()->setup(R"({"general": {"user": {"exp": [1000, 2500, 4500, 7000]}}})");
        QVModeManager::shared()->setCurrentMode(GAME_MODE_BUILD);
        scene_->addChild(QVHeaderUI::shared());
        frame();
        ASSERT_NE(nullptr, QVHeaderUI::shared()->member("pUserBoxHit"));
        // The expected panel position further down subtracts this height, so a different header
        // would fail here first.
        ASSERT_EQ(80, static_cast<int>(QVHeaderUI::shared()->getHeadBackRect().size.height));
    }
    static void loadBase(int points) {
        QVData* base = QVJson::decode(R"({"baseid": 7001, "userid": 42, "name": "Ada", "basepoints": )" +
                                      std::to_string(points) + "}");
        QVGameWorld::shared()->setup(base);
        // decode leaves a reference with the caller, which is given up once the world has been set
        // up from the data.
        base->release();
    }
    // A tap on the header's player box.
    static QVUserInfoUI* openPanel() {
        tap(centreOf(QVHeaderUI::shared()->member("pUserBoxHit")));
        frames(2);
        return QVUserInfoUI::share();
    }
    static std::string text(const char* member) {
        return testsupport::labelText(QVUserInfoUI::share()->getMember(member));
    }
};

TEST_F(QVUserInfoUITest, ExperienceIsCountedWithinTheLevel) {
    // The table holds running totals. With 3000 points the thresholds 1000 and 2500 are passed, so
    // the level is 3 and the line shows 3000 - 2500 = 500 out of 4500 - 2500 = 2000. Exactly 1000
    // points already count as level 2, with 0 out of 1500.
    const struct {
        int points;
        const char* level;
        const char* exp;
    } cases[] = {{400, "1", "EXP: 400/1000"}, {3000, "3", "EXP: 500/2000"}, {1000, "2", "EXP: 0/1500"}};
    for (const auto& c : cases) {
        loadBase(c.points);
        QVUserInfoUI* panel = openPanel();
        ASSERT_TRUE(panel->isRunning()) << c.points;
        EXPECT_EQ(c.exp, text("lblExp")) << c.points;
        const std::string level = text("lblLevel");
        // Only the last character is compared, which is enough while the levels in the table have
        // one digit.
        EXPECT_EQ(c.level, level.substr(level.size() - 1)) << level;
        panel->closeDialog();
        frames(1);
    }
    EXPECT_NE(std::string::npos, text("lbl_id").find("7001")) << text("lbl_id");
    EXPECT_NE(std::string::npos, text("lblName").find(": Ada")) << text("lblName");
    // Points beyond the level's end are not capped: 2000000000 - 2500 = 1999997500, while the span
    // stays 2000 for the level passed in.
    EXPECT_EQ("EXP: 1999997500/2000", QVUserInfoUI::experienceLine(3, 2000000000));
}

TEST_F(QVUserInfoUITest, PanelHangsBelowThePlayerBoxOnlyInTheOwnBase) {
    loadBase(10);
    QVModeManager::shared()->setCurrentMode(GAME_MODE_VIEW);
    // The click handler is called directly here, so the refusal is tested without relying on the
    // tap reaching the box.
    QVHeaderUI::shared()->onUserBoxClick();
    EXPECT_FALSE(QVUserInfoUI::share()->isRunning()) << "a visited base has no panel";

    QVModeManager::shared()->setCurrentMode(GAME_MODE_BUILD);
    QVUserInfoUI* panel = openPanel();
    ASSERT_TRUE(panel->isRunning());
    EXPECT_EQ(nullptr, panel->getOverlay()) << "opened without the dimming overlay";
    // The height works out as 768 - 250 - 80 = 438, where 80 is the box height asserted in SetUp.
    EXPECT_EQ(Vec2(2, 768 - 250 - 80), panel->getContentRoot()->getPosition());
    EXPECT_FALSE(panel->getMember("imgBackpack")->isVisible());
}

TEST_F(QVUserInfoUITest, EntriesOpenTheirDialogsAndCloseThePanel) {
    loadBase(10);
    struct Entry {
        const char* member;
        // When true, the tap goes to the centre of the member's parent node instead of the member
        // itself.
        bool parent;
    };
    const Entry entries[] = {{"btn_edit_name", false}, {"imgSetting", true}, {"imgProposal", true},
                             {"imgAnnouncement", true}};
    for (const Entry& entry : entries) {
        QVUIFacade::shared()->closeAllDialogs(false);   // the dialog the last entry opened
        QVUserInfoUI* panel = openPanel();
        ASSERT_TRUE(panel->isRunning()) << entry.member;
        platform::Node* node = panel->getMember(entry.member);
        ASSERT_NE(nullptr, node) << entry.member;
        tap(centreOf(entry.parent ? node->getParent() : node));
        frames(2);
        EXPECT_FALSE(panel->isRunning()) << entry.member;
    }
    // Each counter must stand at exactly one after the four taps, so an entry that also triggered
    // another's action would show up here.
    EXPECT_EQ(1u, QVAccountInfoDlg::shared()->getOpenCount());
    EXPECT_EQ(1u, QVGameSettingDlg::shared()->getOpenCount());
    EXPECT_EQ(1u, QVGameSettingDlg::getFAQCount());
    EXPECT_EQ(1u, QVGameSettingDlg::shared()->getAnnounceCount());
}

TEST_F(QVUserInfoUITest, ATapOutsideTheBodyClosesItAndOneInsideKeepsIt) {
    loadBase(10);
    QVUserInfoUI* panel = openPanel();
    platform::Node* body = panel->getMember("nodeContainer");
    ASSERT_NE(nullptr, body);
    // The point is given in the body's own coordinates and converted, since tap works with world
    // positions.
    tap(body->convertToWorldSpace(Vec2(210, 110)));   // between the labels and the entries
    frames(2);
    EXPECT_TRUE(panel->isRunning());

    tap(Vec2(800, 200));
    frames(2);
    EXPECT_FALSE(panel->isRunning());
    // Besides no longer running, the closed panel must not remain the dialog manager's current
    // dialog.
    EXPECT_EQ(nullptr, QVDialogManager::shared()->currentDialog());
}

} // namespace
