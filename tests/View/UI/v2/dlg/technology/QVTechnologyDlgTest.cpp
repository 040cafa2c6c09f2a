#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Model/QVAcademy.h"
#include "Platform/Draw/Label.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Node.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/Dlg/QVUnitTrainInfoDlg.h"
#include "View/UI/v2/QVLabelElement.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

const char* const kTexts =
    "\"string\",\"game\",\"technology_center\",\"technology_center\",\"\"\n"
    "\"string\",\"game\",\"upgrading_txt\",\"upgrading_txt\",\"\"\n"
    "\"string\",\"game\",\"unlocking_txt\",\"unlocking_txt\",\"\"\n"
    "\"string\",\"game\",\"wc_tip9\",\"wc_tip9\",\"\"\n"
    "\"string\",\"game\",\"unlock_is_busy_tip\",\"unlock_is_busy_tip #v1#\",\"\"\n"
    "\"string\",\"game\",\"enable_unlock_txt2\",\"enable_unlock_txt2 #v1#\",\"\"\n"
    "\"string\",\"game\",\"lbl_techcenter\",\"lbl_techcenter #v1# #v2#\",\"\"\n"
    "\"string\",\"game\",\"need_resources_title\",\"need_resources_title\",\"\"\n";

constexpr int kRifleman = 302;   // level 1 -> 2: 500 oil, 600 s
constexpr int kRocket = 303;
constexpr int kTank = 310;       // its research needs the centre at level 2
constexpr int kHelicopter = 314; // needs the base centre at level 3
constexpr int kMine = 50;
constexpr int kResearch = 2102;  // two levels; the first needs 2000 oil

// The own base: the base centre at level 2 and the technology centre (20) at level 1;
// the rifleman and the trap mine are researched.
class QVTechnologyDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(kTexts);
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 20, "t": 57, "l": 1, "x": 30, "y": 10}])");
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
        QVAcademy::shared()->setLevel(kMine, 1, false);
        stocks(10000, 10000, 100);
    }
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    static QVTechnologyDlg* dialog() { return QVTechnologyDlg::shared(); }
    static void open() {
        dialog()->setBuilding(building(20));
        dialog()->openDialog(true);
    }
    static QVTechnologyCell* card(int id) {
        for (int row = 0; row < dialog()->getRowCount(); ++row) {
            QVTechnologyCell* cell = dialog()->cellAt(row);
            if (cell && cell->getItem() && cell->getItem()->id == id) return cell;
        }
        return nullptr;
    }
    static std::string reasonOf(int id) {
        QVTechnologyCell* cell = card(id);
        auto* label = dynamic_cast<platform::Label*>(cell ? cell->memberNamed("lblTishi") : nullptr);
        if (!label) return "<none>";
        return label->isVisible() ? label->getString() : "-";
    }
    static bool greyed(int id) {
        QVTechnologyCell* cell = card(id);
        platform::Node* background = cell ? cell->memberNamed("imgBg") : nullptr;
        return background && background->isGrey();
    }
    static void tapCard(int id) {
        QVTechnologyCell* cell = card(id);
        if (cell) cell->onTouchClick(cell->getLayoutRoot(), nullptr);
    }
    static QVItem* item(int id) { return QVConfigs::shared()->getItem(id); }
    static platform::Color3B textColour(QVLabelElement* element) {
        auto* label = dynamic_cast<platform::Label*>(element ? element->getText() : nullptr);
        if (!label) return platform::Color3B(0, 0, 0);
        return platform::Color3B(label->getTextColor().r, label->getTextColor().g, label->getTextColor().b);
    }
};

} // namespace

// Units, mines and technologies in their configured order, and the centre that opened it.
TEST_F(QVTechnologyDlgTest, TheCardsListEverythingResearchableByOrder) {
    open();
    ASSERT_NE(nullptr, dialog()->getParent());
    EXPECT_EQ(6, dialog()->getDialogType());
    EXPECT_EQ(building(20), dialog()->getBuilding());
    EXPECT_EQ("technology_center", dialog()->getTitleLabel()->getString());
    std::vector<int> ids;
    for (int row = 0; row < dialog()->getRowCount(); ++row) ids.push_back(dialog()->getDataByIndex(row)->id);
    EXPECT_EQ((std::vector<int>{kRifleman, kResearch, kRocket, 2101, 304, kTank, kHelicopter, kMine, 51}), ids);
    EXPECT_EQ(nullptr, dialog()->getDataByIndex(9));
    ASSERT_NE(nullptr, dialog()->getTable());
    EXPECT_EQ(9u, dialog()->getTable()->getNumberOfCells());
    EXPECT_FALSE(dialog()->memberNamed("btnReturn")->isVisible()) << "nothing waits beneath";
    // The rifleman's next research: 500 oil in 10 minutes, no uranium.
    QVTechnologyCell* rifleman = card(kRifleman);
    ASSERT_NE(nullptr, rifleman);
    EXPECT_FALSE(rifleman->isLocked());
    EXPECT_EQ("-", reasonOf(kRifleman));
    EXPECT_EQ("Lv.1", dynamic_cast<platform::Label*>(rifleman->memberNamed("lblCount"))->getString());
    EXPECT_EQ("500", rifleman->getResourceLabel(2)->getTextContent());
    EXPECT_FALSE(rifleman->getResourceLabel(3)->isVisible());
    EXPECT_EQ(500, rifleman->getCost()->getInteger("r2"));
    EXPECT_EQ(600, rifleman->getCost()->getInteger("time"));
    EXPECT_FALSE(card(kRocket)->memberNamed("lblCount")->isVisible()) << "no level before the first research";
}

// The reason on a card is the academy's check without the busy test; a card whose only
// shortfall is resources stays open, its missing amount orange, and a tap opens the research.
TEST_F(QVTechnologyDlgTest, LockedCardsShowTheirReasonAndShortCardsStayOpen) {
    stocks(10000, 100, 100);
    open();
    EXPECT_EQ("enable_unlock_txt2 3", reasonOf(kHelicopter));
    EXPECT_EQ("lbl_techcenter building57_name 2", reasonOf(kTank));
    EXPECT_TRUE(greyed(kHelicopter));
    EXPECT_FALSE(card(kHelicopter)->memberNamed("nodeRes")->isVisible());
    QVTechnologyCell* rifleman = card(kRifleman);
    ASSERT_NE(nullptr, rifleman);
    EXPECT_FALSE(rifleman->isLocked());
    EXPECT_FALSE(greyed(kRifleman));
    EXPECT_EQ(platform::Color3B(255, 153, 0), textColour(rifleman->getResourceLabel(2))) << "100 oil of 500";
    tapCard(kHelicopter);
    EXPECT_EQ(std::vector<std::string>{"enable_unlock_txt2 3"}, tips());
    EXPECT_EQ(dialog(), topDialog());
    tapCard(kRifleman);
    EXPECT_EQ(QVUnitTrainInfoDlg::shared(), topDialog());
    EXPECT_EQ(item(kRifleman), QVUnitTrainInfoDlg::shared()->getItem());
}

// While one research runs the title says so and every card is grey; a card that shows no
// reason runs the busy test when tapped.
TEST_F(QVTechnologyDlgTest, ARunningResearchGreysEveryCard) {
    ASSERT_TRUE(QVAcademy::shared()->upgrade(item(kResearch)));
    open();
    EXPECT_EQ("unlocking_txt", dialog()->getTitleLabel()->getString()) << "the research is at level 0";
    for (int row = 0; row < dialog()->getRowCount(); ++row) {
        const int id = dialog()->getDataByIndex(row)->id;
        EXPECT_TRUE(greyed(id)) << id;
        EXPECT_TRUE(card(id)->isLocked()) << id;
    }
    EXPECT_EQ("unlocking_txt", reasonOf(kResearch));
    EXPECT_EQ("enable_unlock_txt2 3", reasonOf(kHelicopter)) << "the busy test is left to the tap";
    EXPECT_EQ("-", reasonOf(kRifleman));
    tapCard(kRifleman);
    EXPECT_EQ(std::vector<std::string>{"unlock_is_busy_tip building57_name"}, tips());
    EXPECT_EQ(dialog(), topDialog());
    QVUIFacade::shared()->closeAllDialogs(false);
    QVAcademy::shared()->upgraded(item(kResearch));
    open();
    EXPECT_EQ("technology_center", dialog()->getTitleLabel()->getString());
    QVUIFacade::shared()->closeAllDialogs(false);
    stocks(10000, 10000, 100);   // the second level takes 9000 oil
    ASSERT_TRUE(QVAcademy::shared()->upgrade(item(kResearch)));
    open();
    EXPECT_EQ("upgrading_txt", dialog()->getTitleLabel()->getString()) << "level 1 researched on";
}

// A card at its top level is grey with "wc_tip9" and tips it; the mines sit 50 points lower.
TEST_F(QVTechnologyDlgTest, TheTopLevelAndTheMinesPortraits) {
    QVAcademy::shared()->setLevel(kResearch, QVConfigs::shared()->getUnitMaxLevel(kResearch), false);
    open();
    EXPECT_EQ("wc_tip9", reasonOf(kResearch));
    EXPECT_TRUE(greyed(kResearch));
    EXPECT_FALSE(card(kResearch)->memberNamed("nodeRes")->isVisible());
    tapCard(kResearch);
    EXPECT_EQ(std::vector<std::string>{"wc_tip9"}, tips());
    EXPECT_EQ(dialog(), topDialog()) << "no research to open";
    const float unitY = card(kRifleman)->memberNamed("nodeImg")->getPositionY();
    EXPECT_FLOAT_EQ(-50, card(kMine)->memberNamed("nodeImg")->getPositionY());
    EXPECT_FLOAT_EQ(-50, card(51)->memberNamed("nodeImg")->getPositionY());
    EXPECT_NE(-50, unitY);
    // A reused card object puts a unit back at its layout height.
    QVUIFacade::shared()->closeAllDialogs(false);
    open();
    EXPECT_FLOAT_EQ(unitY, card(kRifleman)->memberNamed("nodeImg")->getPositionY());
}

// The information button opens the unit information of the card's item, with no factory.
TEST_F(QVTechnologyDlgTest, TheInformationButtonOpensTheUnitInformation) {
    open();
    QVTechnologyCell* rocket = card(kRocket);
    ASSERT_NE(nullptr, rocket);
    rocket->onTouchClick(rocket->getInfoTarget(), nullptr);
    EXPECT_EQ(QVUnitInfoDlg::shared(), topDialog());
    EXPECT_EQ(item(kRocket), QVUnitInfoDlg::shared()->getItem());
    EXPECT_EQ(nullptr, QVUnitInfoDlg::shared()->getFactory());
}

// During the research prompt only the prompted card reacts, and only its face; the
// buttons do nothing.
TEST_F(QVTechnologyDlgTest, ThePromptLetsOnlyItsCardReact) {
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(QVTechnologyDlg::kPromptResearch, "303");
    open();
    EXPECT_EQ(2, dialog()->getPromptRow());
    EXPECT_TRUE(dialog()->isNeedPromptRDInCell(2));
    EXPECT_FALSE(dialog()->isNeedPromptRDInCell(0));
    EXPECT_TRUE(dialog()->isNeedPromptRD(kRocket));
    EXPECT_FALSE(dialog()->isNeedPromptRD(kRifleman));
    EXPECT_EQ(card(kRocket)->getLayoutRoot(), RTSUIPrompt::shared()->getTarget());
    dialog()->onElementClick(dialog()->memberNamed("btnClose"), nullptr);
    EXPECT_EQ(dialog(), topDialog()) << "close does nothing";
    tapCard(kRifleman);
    card(kRocket)->onTouchClick(card(kRocket)->getInfoTarget(), nullptr);
    EXPECT_EQ(dialog(), topDialog()) << "another card and the information button do nothing";
    tapCard(kRocket);
    EXPECT_EQ(QVUnitTrainInfoDlg::shared(), topDialog());
    EXPECT_EQ(item(kRocket), QVUnitTrainInfoDlg::shared()->getItem());
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
    dialog()->tick(1);
    EXPECT_EQ(0, dialog()->getPromptRow());
}

// The rows are read at each opening from the tables of that moment: after new tables
// (a restart) no card holds an item of the old ones.
TEST_F(QVTechnologyDlgTest, EachOpeningReadsTheRowsFromTheTablesOfTheMoment) {
    open();
    ASSERT_EQ(9, dialog()->getRowCount());
    QVUIFacade::shared()->closeAllDialogs(false);
    std::string tables = platform::FileUtils::shared().getStringFromFile("config/configs.json");
    const std::string blocked = "\"id\": 2101, \"_comment\": \"research\", \"category\": \"technology\", ";
    const size_t at = tables.find(blocked);
    ASSERT_NE(std::string::npos, at);
    tables.insert(at + blocked.size(), "\"blocked\": true, ");
    QVConfigs::shared()->reload(tables);
    open();
    ASSERT_EQ(8, dialog()->getRowCount()) << "the research blocked in the new tables is gone";
    for (int row = 0; row < dialog()->getRowCount(); ++row) {
        QVItem* shown = dialog()->getDataByIndex(row);
        EXPECT_EQ(QVConfigs::shared()->getItem(shown->id), shown);
        EXPECT_NE(2101, shown->id);
    }
    EXPECT_EQ(item(kRifleman), card(kRifleman)->getItem());
}
