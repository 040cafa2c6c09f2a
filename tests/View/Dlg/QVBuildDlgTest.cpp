#include "View/Dlg/QVBuildDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Game/QVInputManager.h"
#include "Game/QVPlaceMode.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVTableViewControl.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVBuildTableModel.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVStoreTableModel.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

const char* const kTexts =
    "\"string\",\"game\",\"base_builderr_uth\",\"base_builderr_uth #v1#\",\"\"\n"
    "\"string\",\"game\",\"base_builderr_onlybuildx\",\"base_builderr_onlybuildx\",\"\"\n"
    "\"string\",\"game\",\"base_builderr_thlevelreqd\",\"base_builderr_thlevelreqd #v1# #v2#\",\"\"\n";

constexpr int kBarracks = 56;
constexpr int kTechnology = 57;
constexpr int kAltar = 44;

// The own base: the base centre (1) at level 2 and a barracks (8) at level 1, with
// plenty in the stores.
class QVBuildDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(kTexts);
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10}])");
        stocks(50000, 50000, 500);
    }
    void TearDown() override {
        RTSTriggerActionPromptUI::shared()->clear();
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    static QVBuildDlg* dialog() { return QVBuildDlg::shared(); }
    // Nothing of the group may be built any more at any base-centre level.
    static void noneBuildable(int group) {
        std::vector<QVItem*> items;
        QVConfigs::shared()->getBuildingsByGroup(group, items);
        for (QVItem* item : items) item->quantity = {0};
    }
    static std::vector<int> rowTypes() {
        std::vector<int> types;
        QVBuildTableModel* model = dialog()->getBuildModel();
        for (int i = 0; model && i < model->getCount(); ++i) types.push_back(model->getVoByIndex(i)->id);
        return types;
    }
    static bool locked(int row) {
        auto* vo = dynamic_cast<QVVoStore*>(dialog()->getBuildModel()->getVoByIndex(row));
        return vo && vo->flag;
    }
    static std::string cellText(int row, const char* member) {
        QVBuildDlgCell* cell = dialog()->cellAt(row);
        platform::Label* label = cell ? cell->getLabel(member) : nullptr;
        return label ? label->getString() : "<none>";
    }
    static bool tapCard(int row) {
        QVBuildDlgCell* cell = dialog()->cellAt(row);
        if (!cell || !cell->getMember("m_clickArea")) return false;
        tapAt(centreOf(cell->getMember("m_clickArea")));
        return true;
    }
    static QVBuilding* placing() {
        auto* mode = dynamic_cast<QVPlaceMode*>(QVInputManager::shared()->getCurrent());
        return mode ? mode->getBuilding() : nullptr;
    }
};

} // namespace

// The first opening takes group 3 when something of it may be built, else 1, else 2;
// with nothing buildable it stays on 3. The badges count what may be built.
TEST_F(QVBuildDlgTest, TheFirstOpeningPicksAGroupWithSomethingToBuild) {
    noneBuildable(1);
    noneBuildable(3);
    dialog()->openDialog();
    EXPECT_EQ(2, dialog()->getGroup());
    EXPECT_EQ(QVBuildDlg::LIST_BUILDINGS, dialog()->getListKind());
    EXPECT_FALSE(dialog()->memberNamed("nodeBuildTab1")->isVisible()) << "group 3";
    EXPECT_FALSE(dialog()->memberNamed("nodeBuildTab2")->isVisible()) << "group 1";
    ASSERT_TRUE(dialog()->memberNamed("nodeBuildTab3")->isVisible()) << "group 2";
    EXPECT_EQ("1", dynamic_cast<platform::Label*>(dialog()->memberNamed("LblTab3"))->getString())
        << "the technology centre";
    QVUIFacade::shared()->closeAllDialogs(false);

    QVBuildDlg::purge();
    noneBuildable(2);
    dialog()->openDialog();
    EXPECT_EQ(3, dialog()->getGroup());
}

// Rows: the available buildings, then the locked ones in reverse order, then those that
// reached the highest count; the cards show the count and the reason.
TEST_F(QVBuildDlgTest, RowsKeepTheirOrderAndShowWhyTheyAreLocked) {
    QVConfigs::shared()->getItem(kAltar)->quantity = {1};
    QVConfigs::shared()->getItem(kAltar)->costs[0]->requirements.clear();
    QVEntityManager::shared()->clear();
    loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                      {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10},
                      {"id": 9, "t": 44, "l": 1, "x": 20, "y": 20}])");
    dialog()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    EXPECT_EQ(std::vector<int>({kTechnology, kBarracks, kAltar}), rowTypes());
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_EQ("0/1", cellText(0, "m_lblCount2"));
    EXPECT_EQ("1/1", cellText(1, "m_lblCount2"));
    EXPECT_EQ("base_builderr_uth 3", cellText(1, "m_lblTips")) << "the third level allows more";
    EXPECT_EQ("base_builderr_onlybuildx", cellText(2, "m_lblTips"));
    EXPECT_FALSE(dialog()->cellAt(0)->getMember("m_nodeTips")->isVisible());
    EXPECT_TRUE(dialog()->cellAt(1)->getMember("m_nodeTips")->isVisible());
    EXPECT_EQ("2,000", cellText(0, "m_lblNeed1"));
}

// A requirement's text replaces the count's.
TEST_F(QVBuildDlgTest, ARequirementTextWins) {
    QVConfigs::shared()->getItem(kBarracks)->costs[0]->requirements = {{14, 1, 3}};
    dialog()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    const std::vector<int> types = rowTypes();
    const int row = static_cast<int>(std::find(types.begin(), types.end(), kBarracks) - types.begin());
    EXPECT_EQ("base_builderr_thlevelreqd 3 building14_name", cellText(row, "m_lblTips"));
}

// A card that may be built closes the panel, creates the building in placing and tells
// the triggers; a busy builder is offered first.
TEST_F(QVBuildDlgTest, ACardPlacesANewBuilding) {
    dialog()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    ASSERT_EQ(kTechnology, rowTypes()[0]);
    ASSERT_TRUE(tapCard(0));
    EXPECT_EQ(nullptr, topDialog());
    ASSERT_NE(nullptr, placing());
    EXPECT_EQ(kTechnology, placing()->getType());
    EXPECT_EQ(1u, triggerEvents("BuildCreate"));
}

TEST_F(QVBuildDlgTest, ABusyBuilderIsOfferedFirst) {
    QVEntityManager::shared()->clear();
    loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                      {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10, "cU": 300}])");
    dialog()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    ASSERT_TRUE(tapCard(0));
    EXPECT_NE(nullptr, top<QVDozerBusyDlg>());
    EXPECT_EQ(nullptr, placing());
    EXPECT_EQ(0u, triggerEvents("BuildCreate"));
}

// The tabs lie outside the strip of cards, which takes taps before the panel: a tap on a
// tab shows its group's cards and never builds the card behind it, a tap inside the
// strip's view still reaches the card there.
TEST_F(QVBuildDlgTest, ATabShowsItsGroupAndNeverReachesACard) {
    dialog()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    frameSeconds(0.3f);
    QVTableViewControl* view = dialog()->getTable()->getTableViewControl();
    const platform::Rect strip(0, 0, view->getViewSize().width, view->getViewSize().height);
    EXPECT_FALSE(strip.containsPoint(view->convertToNodeSpace(centreOf(dialog()->memberNamed("btnClose")))));
    for (int group : {3, 1, 2, 1}) {
        const platform::Vec2 point = centreOf(dialog()->tabOf(group));
        EXPECT_FALSE(strip.containsPoint(view->convertToNodeSpace(point))) << "tab of group " << group;
        tapAt(point);
        EXPECT_EQ(group, dialog()->getGroup());
        EXPECT_EQ(dialog(), topDialog()) << "tab of group " << group;
        EXPECT_EQ(nullptr, placing()) << "tab of group " << group;
        ASSERT_NE(nullptr, dialog()->cellAt(0));
        EXPECT_EQ(group, QVConfigs::shared()->getGroupIdByUnitId(dialog()->cellAt(0)->getBuildingType()));
    }
    ASSERT_TRUE(tapCard(0));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_NE(nullptr, placing());
}

// Under the tutorial's card prompt only the prompted card reacts and the pointer goes to
// the tab of its group; the close button does nothing during a 10000-block prompt.
TEST_F(QVBuildDlgTest, TheTutorialPromptsHoldTheOtherCards) {
    dialog()->openDialog(QVBuildDlg::LIST_BUILDINGS, 2);
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(10001, "54");
    dialog()->checkPromptUI();
    EXPECT_EQ(dialog()->memberNamed("m_btnTab1"), RTSUIPrompt::shared()->getTarget()) << "group 3's tab";
    ASSERT_TRUE(tapCard(0));
    EXPECT_EQ(nullptr, placing()) << "not the prompted card";
    ASSERT_TRUE(tap("btnClose"));
    frameSeconds(0.3f);
    EXPECT_EQ(dialog(), topDialog());
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
    ASSERT_TRUE(tap("btnClose"));
    frameSeconds(0.3f);
    EXPECT_EQ(nullptr, topDialog()) << "slid out and closed";
}

// The gold mine asks for the social-network login instead of being built.
TEST_F(QVBuildDlgTest, TheGoldMineAsksForTheLogin) {
    auto* row = new QVVoStore();
    row->id = 48;
    row->data = QVConfigs::shared()->getItem(48);
    QVBuildTableModel model;
    EXPECT_FALSE(model.onTableViewItemClick(row, 0));
    row->release();
    EXPECT_EQ(1, QVGoldMineManager::shared()->getCallBackType());
    EXPECT_EQ(nullptr, placing());
}

// The store list's codes and pictures by item id.
TEST_F(QVBuildDlgTest, StoreItemsHaveTheirCodesAndPictures) {
    struct Case {
        int id;
        const char* code;
        const char* image;
    };
    const Case cases[] = {
        {0, "PRO1", "icon_store_8h.png"},         {2, "PRO3", "icon_store_3D.png"},
        {4, "BR12", "icon_store_qianbi2.png"},    {8, "BR23", "icon_store_youtong3.png"},
        {9, "BR31", "icon_store_u1.png"},         {12, "VIP1", "icon_store_v1.png"},
        {18, "VIP7", "icon_store_v7.png"},        {19, "TB1", "icon_store_texun1.png"},
        {20, "TB10", "icon_store_texun10.png"},   {21, "BIP", "icon_store_bip.png"},
        {22, "ENL", "icon_store_enl.png"},        {23, "BLK2", "icon_store_blk2.png"},
        {24, "BLK3", "icon_store_blk3.png"},      {25, "CREDITS_PICKAX", "icon_store_card5001.png"},
        {26, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, QVStoreTableModel::getItemLabelByID(c.id)) << c.id;
        EXPECT_EQ(c.image, QVStoreTableModel::getItemImageByID(c.id)) << c.id;
    }
    EXPECT_EQ(std::vector<int>({3, 6, 4, 7, 5, 8}), QVStoreTableModel::itemsOf(1)) << "base centre at level 2";
}
