/*
 * Feeds JSON records to the shared map floating box and reads back its name, halved loot,
 * position, arrow, buttons, production row and battle summary. One helper loads a record, and
 * another also places and shows the box and runs a frame before any tap. The box is a single
 * shared object, so a test that loads several records in a row also shows that the later one
 * replaces what the earlier left. Taps are judged by what they change outside the box: storage,
 * the attack, the triggers and the dialogs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "View/Dlg/QVBuildingInfoDlg.h"
#include "View/UI/QVFort.h"
#include "View/UI/QVMapFloatingBox.h"
#include "tests/support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class QVMapFloatingBoxTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The box's background, so that it has an outline to take touches in.
        const std::string images = writablePath() + "assets/images/worldmap/";
        std::filesystem::create_directories(images);
        testsupport::writePng(images, "boxpng_ui_userinfo_bg.png", 64, 64);
    }
    // Loads the record at the origin first, then moves the box to the wanted point, shows it and
    // runs one frame. The result is the same shared box as in earlier calls, so an old pointer
    // sees the new record too.
    QVMapFloatingBox* shownBoxFor(const std::string& record, const Vec2& screen) {
        QVMapFloatingBox* box = boxFor(record);
        box->place(screen);
        box->show();
        frames(1);
        return box;
    }
    // The caller owns the returned object and has to release it. The decoded data is released
    // here, once the wrapper has been built from it.
    static QVBaseObject* report(const std::string& json) {
        QVData* data = QVJson::decode(json);
        auto* object = new QVBaseObject(data);
        data->release();
        return object;
    }
    // Loads a record without placing or showing the box, which is enough for tests that read its
    // state and do not tap.
    QVMapFloatingBox* boxFor(const std::string& record) {
        QVData* data = QVJson::decode(record);
        QVMapFloatingBox* box = QVMapFloatingBox::shared();
        box->init(data, Vec2(0, 0));
        data->release();
        return box;
    }
};

TEST_F(QVMapFloatingBoxTest, NameFallsBackToTheBaseIdAndViewedLootIsHalved) {
    // The name is empty, so the text has to carry the id instead. No view flag is stored for 7001
    // in this test, so no loot is offered.
    QVMapFloatingBox* box = boxFor(R"({"ld": 31, "st": 0, "l": 3, "id": 7001, "n": "", "bt": 1})");
    EXPECT_NE(std::string::npos, box->getNameText().find("7001")) << box->getNameText();
    EXPECT_FALSE(box->isLootShown());

    QVStorage::shared()->setValue("view_look7002", "true");
    box = boxFor(R"({"ld": 32, "st": 0, "id": 7002, "n": "Rival", "bt": 2, "rr1": 1001, "rr2": 40, "rr3": 1})");
    EXPECT_NE(std::string::npos, box->getNameText().find("Rival"));
    ASSERT_TRUE(box->isLootShown());
    // Halves lose their remainder: 1001 gives 500, 40 gives 20 and 1 gives 0.
    EXPECT_EQ(500, box->getLoot()[0]);
    EXPECT_EQ(20, box->getLoot()[1]);
    EXPECT_EQ(0, box->getLoot()[2]);
    EXPECT_FALSE(box->isUraniumShown()) << "half of 1 is no uranium, and no base centre above level 4";
    EXPECT_EQ(200, box->getExtraWidth());

    // The view flag for 7002 is still stored, but st is now 1: the captured state wins, so the tip
    // changes and the loot goes.
    box = boxFor(R"({"ld": 32, "st": 1, "id": 7002, "bt": 2})");
    EXPECT_EQ("world_base_captured", box->getTipKey());
    EXPECT_FALSE(box->isLootShown());
}

TEST_F(QVMapFloatingBoxTest, BoxStaysInTheWindowAndItsArrowPointsAtTheFort) {
    // A fixed window of 1000 by 500 makes the edge positions below predictable.
    platform::Director::shared().setWinSize(platform::Size(1000, 500));
    QVMapFloatingBox* box = boxFor(R"({"ld": 31, "st": 0, "id": 7001, "n": "Rival", "bt": 1})");
    const int half = box->getBoxWidth() / 2;
    const int height = box->getBoxHeight();

    box->place(Vec2(500, 100));
    EXPECT_FALSE(box->isHangingBelow());
    // The stored point is the middle of the box's lower edge. Above a fort it lies 18 over the
    // given point, so 100 becomes 118.
    EXPECT_EQ(Vec2(500, 118), box->getStoredPosition());

    box->place(Vec2(500, 480));   // near the top: below the fort, turned
    EXPECT_TRUE(box->isHangingBelow());
    EXPECT_TRUE(box->isArrowFlippedY());
    // Hanging below, the lower edge is the box's height and the same gap of 18 under the point.
    EXPECT_FLOAT_EQ(480.0f - (height + 18), box->getStoredPosition().y);

    box->place(Vec2(990, 100));   // near the right edge: clamped, the arrow within 20 of the side
    // Centred on 990 the box would cross the right edge, so its centre stops half a width short of
    // 1000. The arrow would then need an offset of 990 - (1000 - half) = half - 10, which is past
    // its limit of half - 20 and is cut to that.
    EXPECT_FLOAT_EQ(1000.0f - half, box->getStoredPosition().x);
    EXPECT_FLOAT_EQ(static_cast<float>(half - 20), box->getArrowPosition().x);

    box->place(Vec2(5, 100));   // near the left edge: the arrow turned the other way
    EXPECT_FLOAT_EQ(static_cast<float>(half), box->getStoredPosition().x);
    EXPECT_TRUE(box->isArrowFlippedX());
    // The mirror case: the point at 5 asks for an offset of 5 - half, and the limit holds the
    // arrow at 20 from the left side.
    EXPECT_FLOAT_EQ(static_cast<float>(-half + 20), box->getArrowPosition().x);
}

TEST_F(QVMapFloatingBoxTest, ViewButtonScoutsThePlayerBaseAndHidesTheBox) {
    QVMapFloatingBox* box = shownBoxFor(R"({"ld": 31, "st": 0, "l": 12, "id": 7001, "n": "Rival", "bt": 1})", Vec2(500, 200));
    ASSERT_NE(nullptr, box->getViewButton());
    ASSERT_TRUE(box->getViewButton()->isVisible());
    EXPECT_EQ(nullptr, box->getGoHomeButton());
    // Scripts find the buttons by name.
    EXPECT_EQ(box->getViewButton(), box->memberNamed("btnView"));
    EXPECT_EQ(nullptr, box->memberNamed("btnGoHome"));
    // Set to true beforehand, so the false read after the tap proves that the tap cleared it.
    QVUIManager::shared()->setIsUnion(true);

    tap(centreOf(box->getViewButton()));
    EXPECT_FALSE(box->isVisible());
    // The flag is stored under the base's id, and the box reads it the next time this base is
    // loaded.
    EXPECT_EQ("true", QVStorage::shared()->getValue("view_look7001"));
    EXPECT_EQ(10, RTSTriggersBiz::shared()->getButtonType());
    EXPECT_FALSE(QVUIManager::shared()->getIsUnion());
    ASSERT_NE(nullptr, QVAttack::shared()->getTarget());
    EXPECT_EQ(7001, QVAttack::shared()->getTarget()->getBaseId());
    EXPECT_EQ(1u, QVAttack::shared()->getAttackViewBaseCount());
    // The attack is marked as a view, which sets scouting apart from a real attack on the same
    // target.
    EXPECT_TRUE(QVAttack::shared()->wasLastViewOnly());
    const auto& events = platform::AnalyticsSdk::shared().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("pvpScout", events.back().name);

    // Viewed once, the base shows its loot beside the button.
    box = shownBoxFor(R"({"ld": 31, "st": 0, "l": 12, "id": 7001, "n": "Rival", "bt": 1, "rr1": 300})", Vec2(500, 200));
    // No flag is set by hand here: the tap above stored it. The loot label shows 300 / 2 = 150.
    EXPECT_TRUE(box->getLootPanel()->isVisible());
    EXPECT_EQ("150", testsupport::labelText(box->getLootPanel()->getChildByTag(1001)));
    EXPECT_FLOAT_EQ(100, box->getViewButton()->getPositionX());
}

TEST_F(QVMapFloatingBoxTest, ATouchOutsideTheBoxHidesItAndOneInsideIsTaken) {
    QVMapFloatingBox* box = shownBoxFor(R"({"ld": 31, "st": 0, "id": 7001, "n": "Rival", "bt": 2})", Vec2(500, 200));
    ASSERT_NE(nullptr, box->getBackground());
    // Inside the box, away from its button: the box stays.
    tap(box->getStoredPosition() + Vec2(-80, box->getBoxHeight() - 5));
    // The tap fell 80 left of the middle and 5 under the top edge, which is still within the
    // outline.
    EXPECT_TRUE(box->isVisible());
    tap(Vec2(50, 600));
    EXPECT_FALSE(box->isVisible());

    // Back on the stage, its buttons take taps again.
    box->removeFromParent();
    // The box has left its parent, so making it visible is not enough: show has to put it back on
    // the stage, which isRunning confirms before the tap.
    box->show();
    ASSERT_TRUE(box->isRunning());
    tap(centreOf(box->getViewButton()));
    EXPECT_EQ(1u, QVAttack::shared()->getAttackViewBaseCount());
}

TEST_F(QVMapFloatingBoxTest, LockedFortOffersTheRadarUpgradeAndOwnPositionGoesHome) {
    // With st at -1 the fort is locked, and the box offers the radar upgrade in place of a view.
    QVMapFloatingBox* box = shownBoxFor(R"({"ld": 33, "st": -1, "id": 0, "bt": 2})", Vec2(500, 200));
    ASSERT_NE(nullptr, box->getRadarButton());
    EXPECT_EQ(QVLanguage::shared()->getGame("to_upgrade"),
              box->getRadarButton()->getTitleForState(platform::ControlButton::NORMAL));
    EXPECT_EQ("to_upgrade_tip", box->getTipKey());
    tap(centreOf(box->getRadarButton()));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(1u, QVBuildingInfoDlg::shared()->getOpenCount());
    // The same dialog serves information and upgrade, and its mode tells them apart: false is the
    // upgrade.
    EXPECT_FALSE(QVBuildingInfoDlg::shared()->getMode()) << "the upgrade offer";

    // The second record goes to the same box. The radar button is expected to exist but be hidden,
    // so it is tested for visibility and not for null.
    box = shownBoxFor(R"({"ld": 0, "st": 0, "bt": 9})", Vec2(500, 200));
    EXPECT_FALSE(box->getRadarButton()->isVisible());
    ASSERT_NE(nullptr, box->getGoHomeButton());
    EXPECT_TRUE(box->getGoHomeButton()->isVisible());
}

TEST_F(QVMapFloatingBoxTest, CapturedFortShowsItsHourlyProduction) {
    // The record carries no production figure, so the configuration is loaded before the box reads
    // it.
    QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    QVMapFloatingBox* box = boxFor(R"({"ld": 31, "st": 1, "id": 7001, "bt": 1})");
    platform::Node* row = box->getProduceRow();
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(row->isVisible());
    // The unit comes from the language table, so the expected text is built from the same entry
    // and holds in any language.
    EXPECT_EQ("3600/" + QVLanguage::shared()->getGame("global_hour"), testsupport::labelText(row->getChildByTag(5)));
    // The cast gives null if the node with tag 1 is no label, and the assertion then stops the
    // test before its colour is read.
    auto* power = dynamic_cast<platform::Label*>(row->getChildByTag(1));
    ASSERT_NE(nullptr, power);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((platform::Color3B{179, 2, 0}), power->getColor()) << "its territory is not all held";
    EXPECT_TRUE(row->getChildByTag(6)->isVisible());
    EXPECT_EQ(nullptr, box->getViewButton()) << "a captured fort is not viewed";
}

TEST_F(QVMapFloatingBoxTest, BattleLogEntriesShowTheirSummary) {
    QVMapFloatingBox* box = QVMapFloatingBox::shared();
    const struct {
        const char* record;
        float width, height;
        std::string name, level;
    } cases[] = {
        {R"({"bt": 1, "ld": 0, "l": 4, "n": "Ada"})", 840, 400, "Ada", "4"},
        {R"({"bt": 1, "ld": 0, "l": 4, "n": "Ada", "r1": 100, "r3": 5})", 840, 500, "Ada", "4"},
        {R"({"bt": 1, "ld": 0, "l": 7, "n": "Bo", "r1": 100, "r2": 7, "r3": 5})", 840, 560, "Bo", "7"},
        {R"({"bt": 2, "ld": 31})", 700, 340, "<none>", "<none>"},
    };
    for (const auto& c : cases) {
        QVBaseObject* record = report(c.record);
        // The entries follow one another without a hide between them, so the last one also shows
        // that the name and level of the entry before are gone.
        box->initWithReportCell(record, Vec2(300, 400));
        record->release();
        ASSERT_NE(nullptr, box->getInfoBackground()) << c.record;
        EXPECT_EQ(platform::Size(c.width, c.height), box->getInfoBackground()->getPreferredSize()) << c.record;
        EXPECT_TRUE(box->getInfoContainer()->isVisible());
        // The position is kept as given here, without the gap of 18 that place adds.
        EXPECT_EQ(Vec2(300, 400), box->getStoredPosition());
        // The attacker of a player's attack is named, with his level; a lost village names none.
        auto* name = dynamic_cast<platform::Label*>(box->memberNamed("lblReportName"));
        auto* level = dynamic_cast<platform::Label*>(box->memberNamed("lblReportLevel"));
        EXPECT_NE(nullptr, box->memberNamed("lblReportTitle")) << c.record;
        EXPECT_EQ(c.name, name ? name->getString() : "<none>") << c.record;
        EXPECT_EQ(c.level, level ? level->getString() : "<none>") << c.record;
    }
    // A fort battle of the player's log: the box keeps what it showed.
    const size_t shown = box->getInfoContainer()->getChildren().size();
    // Here bt is 1 but ld is 5, while the other entries with bt 1 have ld 0. Such an entry is
    // passed over.
    QVBaseObject* fortBattle = report(R"({"bt": 1, "ld": 5, "n": "Fort"})");
    box->initWithReportCell(fortBattle, Vec2(10, 10));
    fortBattle->release();
    // 700 by 340 is the size left by the last entry of the table, so nothing was rebuilt.
    EXPECT_EQ(platform::Size(700, 340), box->getInfoBackground()->getPreferredSize());
    EXPECT_EQ(shown, box->getInfoContainer()->getChildren().size());

    // Hiding has to drop the names together with the nodes, or a lookup by name would still hand
    // out a label that is no longer in the panel.
    box->hide();
    EXPECT_TRUE(box->getInfoContainer()->getChildren().empty());
    EXPECT_EQ(nullptr, box->memberNamed("lblReportTitle")) << "a hidden box names no summary";
}

TEST_F(QVMapFloatingBoxTest, TutorialPromptMovesToTheViewButton) {
    // The tutorial target has to be current before the fort shows its box, because the prompt is
    // read straight after that call, with no frame run in between.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(20001, "");
    QVFort* fort = QVFort::create();
    // The entry starts with 32, the same value as ld in the record below. The fort takes its entry
    // first and its record second.
    QVData* entry = QVJson::decode("[32, 2, 0, 1, 3600, 0, 3, 200, -520]");
    fort->initData(entry);
    entry->release();
    QVData* record = QVJson::decode(R"({"ld": 32, "st": 0, "l": 1, "id": 9001, "bt": 2})");
    fort->setData(record);
    record->release();
    // The box is opened through the fort here, not by loading it directly as the helpers do.
    fort->showMapFloatBox();
    ASSERT_NE(nullptr, QVMapFloatingBox::shared()->getViewButton());
    EXPECT_EQ(QVMapFloatingBox::shared()->getViewButton(), RTSUIPrompt::shared()->getTarget());
}

} // namespace
