#include "View/Dlg/QVUnitTrainInfoDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVData.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVAcademy.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/QVMenuInfoUI.h"
#include "View/UI/v2/QVLabelElement.h"
#include "View/UI/v2/dlg/technology/QVTechnologyDlg.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

const char* const kTexts =
    "\"string\",\"game\",\"union_resource\",\"union_resource\",\"\"\n"
    "\"string\",\"game\",\"state_lock\",\"state_lock\",\"\"\n"
    "\"string\",\"game\",\"unlocking_action_label\",\"unlocking_action_label\",\"\"\n"
    "\"string\",\"game\",\"upgrading_action_label\",\"upgrading_action_label \",\"\"\n"
    "\"string\",\"game\",\"health_label\",\"health_label\",\"\"\n"
    "\"string\",\"game\",\"damage_label\",\"damage_label\",\"\"\n"
    "\"string\",\"game\",\"fog_range\",\"fog_range\",\"\"\n"
    "\"string\",\"game\",\"btn_instant\",\"btn_instant\",\"\"\n"
    "\"string\",\"game\",\"instant_desc\",\"instant_desc #v1# #v2#\",\"\"\n"
    "\"string\",\"game\",\"unlock_is_busy_tip\",\"unlock_is_busy_tip #v1#\",\"\"\n"
    "\"string\",\"game\",\"need_resources_title\",\"need_resources_title\",\"\"\n";

constexpr int kRifleman = 302;   // level 1 -> 2: 500 oil, 600 s; one unit 50 -> 60 metal
constexpr int kRocket = 303;     // not researched: one unit 90 metal
constexpr int kMine = 50;
constexpr int kResearch = 2102;

// The own base: the base centre at level 2 and the technology centre (20); the rifleman
// and the trap mine researched, stores full enough for any research.
class QVUnitTrainInfoDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(kTexts);
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 20, "t": 57, "l": 1, "x": 30, "y": 10}])");
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
        QVAcademy::shared()->setLevel(kMine, 1, false);
        stocks(10000, 10000, 100);
        credits(500);
    }
    void TearDown() override {
        RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    static QVUnitTrainInfoDlg* dialog() { return QVUnitTrainInfoDlg::shared(); }
    static QVItem* item(int id) { return QVConfigs::shared()->getItem(id); }
    static void open(int id) {
        dialog()->setItem(item(id));
        dialog()->openDialog(true);
    }
    // "title=value>added" of each shown bar, in order.
    static std::vector<std::string> bars() {
        std::vector<std::string> shown;
        for (int i = 0; i < QVUnitTrainInfoDlg::kBarCount; ++i) {
            QVBarUI* bar = dialog()->getBar(i);
            if (!bar || !bar->isVisible()) continue;
            std::string line = bar->getLblTitle()->getString() + "=" + bar->getLblDesc()->getString();
            const std::string added = bar->getLblAdd() ? bar->getLblAdd()->getString() : "";
            if (!added.empty()) line += ">" + added;
            shown.push_back(line);
        }
        return shown;
    }
    // The change of one unit's metal, oil and uranium; "-" for a hidden one.
    static std::vector<std::string> unitCost() {
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            QVLabelElement* label = dialog()->getResourceLabel(i);
            shown.push_back(label && label->isVisible() ? label->getTextContent() : "-");
        }
        return shown;
    }
    static int priceOf(int oil, int seconds) {
        return static_cast<int>(QVGlobals::resourceToCredits(0, oil, 0, 0, 0, static_cast<uint32_t>(seconds),
                                                             static_cast<uint32_t>(seconds)));
    }
    // The "unit_type" of the last pre-save request the base saves carried; 0 for none.
    int savedUnitType() {
        int type = 0;
        QVData* saves = baseSaves();
        for (int i = 0; i < saves->count(); ++i) {
            QVData* presave = QVJson::decode(saves->getItem(i)->getString("presave"));
            for (int j = 0; presave && j < presave->count(); ++j) {
                if (QVData* data = presave->getItem(j)->getItem("data")) type = data->getInteger("unit_type");
            }
            if (presave) presave->release();
        }
        saves->release();
        return type;
    }
};

} // namespace

// A researched unit: the level step, what one unit costs more at the next level, the
// statistics, the research cost rows and the instant price.
TEST_F(QVUnitTrainInfoDlgTest, AResearchedUnitShowsWhatTheNextLevelChanges) {
    open(kRifleman);
    ASSERT_EQ(dialog(), topDialog());
    EXPECT_EQ("upgrading_action_label " + item(kRifleman)->name, text("lblTitle"));
    EXPECT_EQ(item(kRifleman)->name, text("lblName"));
    const std::vector<std::string> lines = bars();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("base_level=Lv1>\u2192 Lv2", lines[0]);
    EXPECT_EQ("union_resource=", lines[1]);
    EXPECT_EQ((std::vector<std::string>{"+10", "-", "-"}), unitCost()) << "50 metal a unit, 60 at level 2";
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "fog_range=160>+0"));
    EXPECT_EQ("lbl_exp=+0", lines.back());
    // 500 oil in 10 minutes: the oil row alone, moved down to the lowest place.
    EXPECT_EQ("500", text("res2_lbl"));
    EXPECT_FALSE(shown("nodeRes1"));
    EXPECT_TRUE(shown("nodeRes2"));
    EXPECT_FALSE(shown("nodeRes3"));
    EXPECT_FLOAT_EQ(85, dialog()->memberNamed("nodeRes2")->getPositionY());
    EXPECT_EQ(500, dialog()->getCost()->getInteger("r2"));
    EXPECT_EQ(600, dialog()->getCost()->getInteger("time"));
    EXPECT_EQ(priceOf(500, 600), dialog()->getInstantPrice());
    EXPECT_EQ(std::to_string(priceOf(500, 600)), text("credits_lbl"));
    for (const char* hidden : {"lblRes", "nodeResItem", "lblDesc", "lblDescAdd"}) EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_FALSE(shown("btnReturn"));
}

// Level 0: the lock bar, and the whole cost of one unit at level 1.
TEST_F(QVUnitTrainInfoDlgTest, AnUnresearchedUnitShowsTheLockBarAndItsFullCost) {
    open(kRocket);
    const std::vector<std::string> shown = bars();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ("state_lock=\u2192>unlocking_action_label", shown[0]);
    EXPECT_EQ((std::vector<std::string>{"+90", "-", "-"}), unitCost());
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "fog_range=220")) << "no added range at level 0";
}

// A mine compares its build cost records; a technology's cost bar has no name and is
// hidden when the research changes no cost.
TEST_F(QVUnitTrainInfoDlgTest, MinesCompareTheirCostRecordsAndTechnologiesHaveNoCostBar) {
    QVItem* mine = item(kMine);
    ASSERT_GE(mine->costs.size(), 2u);
    open(kMine);
    const int metal = mine->costs[1]->r1 - mine->costs[0]->r1;
    const int oil = mine->costs[1]->r2 - mine->costs[0]->r2;
    EXPECT_EQ((std::vector<std::string>{metal ? "+" + std::to_string(metal) : "-", oil ? "+" + std::to_string(oil) : "-",
                                        "-"}),
              unitCost());
    QVUIFacade::shared()->closeAllDialogs(false);
    open(kResearch);
    for (const std::string& bar : bars()) EXPECT_NE(0u, bar.find("union_resource")) << bar;
    EXPECT_EQ((std::vector<std::string>{"-", "-", "-"}), unitCost());
}

// A research the academy refuses tips its reason with the error sound; the dialog stays.
TEST_F(QVUnitTrainInfoDlgTest, ARefusedResearchTipsItsReason) {
    ASSERT_TRUE(QVAcademy::shared()->upgrade(item(kResearch)));
    open(kRifleman);
    ASSERT_TRUE(tap("btnUpgrade"));
    EXPECT_EQ(std::vector<std::string>{"unlock_is_busy_tip building57_name"}, tips());
    EXPECT_EQ("snd_error", lastSound());
    EXPECT_EQ(dialog(), topDialog());
    EXPECT_EQ(item(kResearch), QVAcademy::shared()->getUpgradingUnit());
}

// Short of oil: the missing oil is bought, then the research starts and the technology
// centre's menu comes back; the base save carries the purchase.
TEST_F(QVUnitTrainInfoDlgTest, AShortResearchBuysTheResourcesThenStarts) {
    stocks(10000, 100, 100);
    open(kRifleman);
    ASSERT_TRUE(tap("btnUpgrade"));
    ASSERT_NE(nullptr, top<QVGetResourceDlg>());
    EXPECT_EQ(nullptr, QVAcademy::shared()->getUpgradingUnit());
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(item(kRifleman), QVAcademy::shared()->getUpgradingUnit());
    EXPECT_EQ(600, QVAcademy::shared()->getTime(kRifleman));
    EXPECT_EQ(nullptr, topDialog()) << "every dialog closed";
    EXPECT_EQ(building(20), QVMenuInfoUI::shared()->getBuilding()) << "the centre's menu";
    const std::vector<std::string> purchases = savedPurchases();
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(0u, purchases[0].find("store/purchase2 BRBUY")) << purchases[0];
}

// With the resources at hand the research starts at once and every dialog closes.
TEST_F(QVUnitTrainInfoDlgTest, ACoveredResearchStartsAtOnce) {
    QVTechnologyDlg::shared()->openDialog(true);
    open(kRifleman);
    EXPECT_TRUE(shown("btnReturn")) << "the technology dialog waits beneath";
    ASSERT_TRUE(tap("btnUpgrade"));
    EXPECT_EQ(item(kRifleman), QVAcademy::shared()->getUpgradingUnit());
    EXPECT_EQ(9500, QVGameWorld::shared()->getResource(1));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(building(20), QVMenuInfoUI::shared()->getBuilding());
}

// The instant finish: at most 1000 credits pays at once on a day not to be asked; above
// 1000 the player is always asked; too few credits open the get-credits message.
TEST_F(QVUnitTrainInfoDlgTest, TheInstantFinishAsksAbove1000Credits) {
    struct Case {
        const char* label;
        bool stamp;
        int oil;   // of the research
        int credits;
        const char* outcome;   // "paid", "asked", "credits"
    };
    const Case cases[] = {
        {"not asked today, small price", true, 500, 5000, "paid"},
        {"asked", false, 500, 5000, "asked"},
        {"not asked today, above 1000", true, 5000000, 100000, "asked"},
        {"too few credits", true, 500, 1, "credits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
        item(kRifleman)->name = "Rifleman";
        QVStorage::shared()->setValue("press_time", c.stamp ? std::to_string(QVCommUtil::getTimeByArea()) : "0");
        item(kRifleman)->upgradeCostR2 = {0, c.oil};
        credits(c.credits);
        open(kRifleman);
        ASSERT_EQ(priceOf(c.oil, 600), dialog()->getInstantPrice());
        ASSERT_EQ(c.oil > 500, dialog()->getInstantPrice() > 1000);
        ASSERT_TRUE(tap("btnInstant"));
        const std::string outcome = QVAcademy::shared()->getLevel(kRifleman, false) == 2 ? "paid"
                                    : top<QVGetResourceDlgSmall>()                        ? "asked"
                                    : top<QVMsgDlg>()                                     ? "credits"
                                                                                          : "nothing";
        EXPECT_EQ(c.outcome, outcome);
        if (outcome == "paid") {
            EXPECT_EQ(c.credits - priceOf(c.oil, 600), QVLoginUser::shared()->getCredits());
            EXPECT_EQ(nullptr, topDialog());
            EXPECT_EQ(building(20), QVMenuInfoUI::shared()->getBuilding());
        }
        if (outcome == "asked") {
            EXPECT_EQ("instant_desc " + std::to_string(priceOf(c.oil, 600)) + " " + item(kRifleman)->name,
                      text("lblDesc"));
        }
    }
}

// The asked instant finish pays when confirmed; the base save carries "INSTANT" with the
// unit type.
TEST_F(QVUnitTrainInfoDlgTest, AConfirmedInstantFinishRaisesTheLevelAndIsSaved) {
    credits(5000);
    open(kRifleman);
    const int price = dialog()->getInstantPrice();
    ASSERT_TRUE(tap("btnInstant"));
    ASSERT_NE(nullptr, top<QVGetResourceDlgSmall>());
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(2, QVAcademy::shared()->getLevel(kRifleman, false));
    EXPECT_EQ(nullptr, QVAcademy::shared()->getUpgradingUnit());
    EXPECT_EQ(5000 - price, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(std::vector<std::string>{"store/purchase2 INSTANT " + std::to_string(price)}, savedPurchases());
    EXPECT_EQ(kRifleman, savedUnitType());
}

// During the research step of the tutorial the pointer sits on the research button, and
// only that button reacts; the research ends the step.
TEST_F(QVUnitTrainInfoDlgTest, UnderThePromptOnlyTheResearchReacts) {
    credits(5000);
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(QVTechnologyDlg::kPromptResearch, "302");
    QVTechnologyDlg::shared()->openDialog(true);
    open(kRifleman);
    EXPECT_EQ(dialog()->memberNamed("btnUpgrade"), RTSUIPrompt::shared()->getTarget());
    for (const char* button : {"btnClose", "btnReturn", "btnInstant"}) {
        ASSERT_TRUE(tap(button)) << button;
        EXPECT_EQ(dialog(), topDialog()) << button;
    }
    EXPECT_EQ(5000, QVLoginUser::shared()->getCredits());
    ASSERT_TRUE(tap("btnUpgrade"));
    EXPECT_EQ(item(kRifleman), QVAcademy::shared()->getUpgradingUnit());
    EXPECT_EQ(0, RTSTriggerActionPromptUI::shared()->getCurrentTarget()) << "the step is done";
    EXPECT_EQ(nullptr, topDialog());
}

// Opened without an item the dialog fills nothing and its buttons buy nothing.
TEST_F(QVUnitTrainInfoDlgTest, WithoutAnItemNothingIsBought) {
    credits(5000);
    dialog()->setItem(nullptr);
    dialog()->openDialog(true);
    ASSERT_EQ(dialog(), topDialog());
    ASSERT_TRUE(tap("btnUpgrade"));
    ASSERT_TRUE(tap("btnInstant"));
    EXPECT_EQ(dialog(), topDialog());
    EXPECT_EQ(nullptr, QVAcademy::shared()->getUpgradingUnit());
    EXPECT_EQ(5000, QVLoginUser::shared()->getCredits());
}
