/*
 * Checks the report a player gets about attacks on the base: which attackers and time it names,
 * the damage it shows, and that both of its buttons start the repair and close it. The fixture
 * sets a fixed time and texts that consist of their own keys, so a label reveals which text was
 * chosen and with which values. Each test opens the dialog through open(), which turns JSON logs
 * into the dialog's record. The last test puts a battle unit cell into a table of its own and
 * needs no dialog.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVCommUtil.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "View/Core/IQVTableViewModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVAttackInfoDlg.h"
#include "View/Dlg/QVBattleUnitCell.h"
#include "View/UI/QVBarUI.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// The present moment for these tests. Log times are derived from it, so the "time ago" does not
// depend on when the tests run.
const int64_t kNow = 1767000000;

class QVAttackInfoDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        // Each text is its key followed by its placeholders, so two logs give "attack_alert_des2
        // Rex" and the time, which shows both the chosen text and the order of its values.
        DialogHarness::SetUp();
        useDialogTexts(R"("string","game","attack_alert_des1","attack_alert_des1 #v1# #v2# #v3#",""
"string","game","attack_alert_des2","attack_alert_des2 #v1# #v2#",""
"string","game","attack_alert_des3","attack_alert_des3 #v1# #v2#",""
"string","game","alert_title","alert_title",""
"string","game","resources_lost_label","resources_lost_label",""
"string","game","base_damage_label","base_damage_label",""
"string","game","base_honor","base_honor",""
"string","game","percent_damaged_label","percent_damaged_label #v1#",""
)");
        setLocalTime(kNow);
        QVGameWorld::shared()->setServerTimeOffset(0);
    }
    // Opens the report of the logs (JSON).
    QVAttackInfoDlg* open(const char* logsJson) {
        // A null logsJson reaches create() as null, which is a different case from an empty list.
        QVData* logs = logsJson ? QVJson::decode(logsJson) : nullptr;
        QVAttackInfoDlg* dialog = QVAttackInfoDlg::create(logs);
        // The test gives up its reference before the dialog opens, so the dialog cannot rely on it
        // for the logs.
        if (logs) logs->release();
        dialog->openDialog(true);
        return dialog;
    }
    // The expected time text comes from QVCommUtil, so the tests check the number of seconds and
    // not the wording.
    static std::string ago(int seconds) { return QVCommUtil::getClockTimeString(seconds, 3, true); }
};

TEST_F(QVAttackInfoDlgTest, TheReportNamesTheAttackersAndTheTimeAgo) {
    const std::string t = std::to_string(kNow - 600);
    // The number of logs picks the text: one log gives des3, two give des2, three give des1. In
    // the third row the first log has a time but an empty name, so the report takes Ivy as the
    // name and still uses the first log's time.
    struct Case {
        const char* label;
        std::string logs;
        std::string content;
    } cases[] = {
        {"one log", R"([{"n":"Rex","t":)" + t + "}]", "attack_alert_des3 Rex " + ago(600)},
        {"two logs", R"([{"n":"Rex","t":)" + t + R"(},{"n":"Ivy"}])", "attack_alert_des2 Rex " + ago(600)},
        {"names only in logs 2 and 3", R"([{"n":"","t":)" + t + R"(},{"n":"Ivy"},{"n":"Max"}])",
         "attack_alert_des1 Ivy 2 " + ago(600)},
        {"no logs", "[]", ""},
        {"a record that is no list", R"({"n":"Rex"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        open(c.logs.c_str());
        EXPECT_EQ(c.content, text("lblContent"));
        EXPECT_EQ("alert_title", text("lblTitle"));
        // The colon is added by the dialog; the text itself has none.
        EXPECT_EQ("base_honor:", text("lblHonor"));
        EXPECT_EQ("resources_lost_label", text("lblLoseResources"));
        EXPECT_EQ("base_damage_label", text("lblDestroy"));
    }
    // Checked before open(nullptr), so that call cannot be the one that logged it.
    EXPECT_TRUE(platform::LogBuffer::contains("AttackInfo: logs is null"));
    QVUIFacade::shared()->closeAllDialogs(false);
    open(nullptr);
    EXPECT_EQ("", text("lblContent"));
    EXPECT_TRUE(platform::LogBuffer::contains("AttackInfo: m_pData is null"));
}

TEST_F(QVAttackInfoDlgTest, DamageIsShownAtMostAHundredAndBothButtonsRepairAndClose) {
    // A life share of -0.3 works out as 130 percent damage, which the bar must show as 100; a
    // share of 0.25 leaves 75. Each row uses the other button, since both must do the same.
    struct Case {
        const char* button;
        float lifeShare;   // the base centre's life as a share of its most
        const char* shown;
    } cases[] = {{"btnRepair", -0.3f, "percent_damaged_label 100"}, {"btnClose", 0.25f, "percent_damaged_label 75"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the base of the row before, so the only building is a new one that is not yet
        // under repair.
        QVEntityManager::shared()->clear();
        loadBuildings(R"([{"id": 1, "t": 14, "l": 3, "x": 20, "y": 20}])");
        IRTSUnitModel* model = building(1)->getModel();
        ASSERT_NE(nullptr, model);
        model->setLife(model->getMaxLife() * c.lifeShare);
        // Both rows reach at least 75; the small margin allows for float rounding.
        ASSERT_GE(QVEntityManager::shared()->getPercentDamaged(), 75 - 1e-3);
        QVAttackInfoDlg* dialog = open(R"([{"n":"Rex","t":1,"r1":10,"r2":20,"r3":30,"hn":-5},{"r1":1,"hn":-2}])");
        ASSERT_NE(nullptr, dialog->getDamageBar());
        EXPECT_EQ(c.shown, dialog->getDamageBar()->getLblDesc()->getString());
        EXPECT_FALSE(building(1)->isRepairing()) << "no repair before the tap";
        ASSERT_TRUE(tap(c.button));
        EXPECT_EQ(nullptr, topDialog());
        EXPECT_TRUE(building(1)->isRepairing()) << "the repair has started";
    }
}

TEST_F(QVAttackInfoDlgTest, AUnitCellShowsTheDeployedAndTheDead) {
    // A view model with a single row, so the table shows exactly one cell.
    struct Row : IQVTableViewModel {
        Row(int deployed, int dead) {
            auto* unit = new QVVoBattleUnit();
            unit->unitType = 302;
            unit->deployCount = deployed;
            unit->deadCount = dead;
            setRow(0, unit);
        }
    };
    Row deployed(4, 1);
    Row stayed(0, 3);
    auto* table = QVTableTemplate<QVBattleUnitCell>::create();
    table->setViewSize(300, 100);
    table->setDefaultCellSize(60, 70);
    table->setDirection(0);
    table->setNumberOfCellsInTableView(1);
    table->setTableViewModel(&deployed);
    scene_->addChild(table);
    table->setUpTable(1);
    auto* cell = dynamic_cast<QVBattleUnitCell*>(table->getCellAtIndex(0));
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ("X4", cell->getCountLabel()->getString());
    ASSERT_NE(nullptr, cell->getSkull());
    EXPECT_EQ("X1", cell->getDeadLabel()->getString());
    EXPECT_EQ(platform::Color3B(0, 255, 0), cell->getCountLabel()->getColor());

    // The same table gets the second row: none deployed and three dead.
    table->setTableViewModel(&stayed);
    table->reloadData();
    // The cell is looked up again, because the one from before the reload may no longer be in use.
    cell = dynamic_cast<QVBattleUnitCell*>(table->getCellAtIndex(0));
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ("X3", cell->getCountLabel()->getString()) << "not deployed: the dead alone";
    // The table points at rows on this test's stack, so it leaves the scene before they go away.
    table->removeFromParent();
}

} // namespace
