#include "View/Dlg/QVUnitInfoDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Model/QVAcademy.h"
#include "Model/QVWeaponFactory.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/v2/QVLabelElement.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

const char* const kTexts =
    "\"string\",\"game\",\"union_resource\",\"union_resource\",\"\"\n"
    "\"string\",\"game\",\"health_label\",\"health_label\",\"\"\n"
    "\"string\",\"game\",\"space_label\",\"space_label\",\"\"\n"
    "\"string\",\"game\",\"train_time\",\"train_time\",\"\"\n"
    "\"string\",\"game\",\"damage_label\",\"damage_label\",\"\"\n"
    "\"string\",\"game\",\"fog_range\",\"fog_range\",\"\"\n"
    "\"string\",\"game\",\"speed_label\",\"speed_label\",\"\"\n";

constexpr int kRifleman = 302;
constexpr int kMine = 50;

// The own base with a barracks (8); the rifleman and the trap mine are researched as
// each test says.
class QVUnitInfoDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(kTexts);
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10}])");
        stocks(10000, 10000, 100);
    }
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    static QVUnitInfoDlg* dialog() { return QVUnitInfoDlg::shared(); }
    static void open(int type, bool fromBarracks) {
        dialog()->setItem(QVConfigs::shared()->getItem(type));
        if (fromBarracks) dialog()->setFactory(dynamic_cast<QVWeaponFactory*>(building(8)));
        dialog()->openDialog();
    }
    // "title=value" of each shown bar, in order.
    static std::vector<std::string> bars() {
        std::vector<std::string> shown;
        for (int i = 0; i < QVUnitInfoDlg::kBarCount; ++i) {
            QVBarUI* bar = dialog()->getBar(i);
            if (!bar || !bar->isVisible()) continue;
            shown.push_back(bar->getLblTitle()->getString() + "=" + bar->getLblDesc()->getString());
        }
        return shown;
    }
    static std::vector<std::string> costs() {
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            QVLabelElement* label = dialog()->getResourceLabel(i);
            shown.push_back(label && label->isVisible() ? label->getTextContent() : "-");
        }
        return shown;
    }
};

} // namespace

// A rifleman at research level 1: its hit points, space, training time, range at the
// level and speed at level 1, with the metal it costs.
TEST_F(QVUnitInfoDlgTest, AUnitShowsItsStatistics) {
    QVItem* rifleman = QVConfigs::shared()->getItem(kRifleman);
    rifleman->storage = 40;
    rifleman->range = {160, 170, 180};
    QVAcademy::shared()->setLevel(kRifleman, 1, false);
    open(kRifleman, true);
    ASSERT_EQ(dialog(), topDialog());
    EXPECT_NE(std::string::npos, text("lblTitle").find(" (base_level1)")) << text("lblTitle");
    EXPECT_EQ(std::vector<std::string>({"base_level=1", "union_resource=", "health_label=100", "space_label=4",
                                        "train_time=20global_seconds_short", "fog_range=170", "speed_label=1.5"}),
              bars());
    EXPECT_EQ(std::vector<std::string>({"50", "-", "-"}), costs());
}

// Research level 2 raises the hit points; the speed stays the level-1 value.
TEST_F(QVUnitInfoDlgTest, TheLevelRaisesHitPointsNotSpeed) {
    QVAcademy::shared()->setLevel(kRifleman, 2, false);
    open(kRifleman, true);
    const std::vector<std::string> shown = bars();
    EXPECT_EQ("health_label=120", shown[2]);
    EXPECT_EQ("speed_label=1.5", shown.back());
}

// A mine: hit points of 1 are not shown, its damage of -150 shows as 150.
TEST_F(QVUnitInfoDlgTest, AMineHidesOneHitPointAndShowsDamageAsPositive) {
    QVAcademy::shared()->setLevel(kMine, 1, false);
    open(kMine, true);
    const std::vector<std::string> shown = bars();
    ASSERT_GE(shown.size(), 3u);
    for (const std::string& bar : shown) EXPECT_EQ(std::string::npos, bar.find("health_label")) << bar;
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), "damage_label=150"));
}

// What the cost shows: the production cost with a factory; the mine's build record
// clamped to its levels without one; nothing above the unit's highest level.
TEST_F(QVUnitInfoDlgTest, TheCostFollowsItsSource) {
    // The mine's build records: 100, 300 and 900 metal, each with 50 oil.
    QVItem* mine = QVConfigs::shared()->getItem(kMine);
    mine->costs[1]->r2 = 0;
    QVAcademy::shared()->setLevel(kMine, 2, false);
    open(kMine, true);
    EXPECT_EQ(std::vector<std::string>({"300", "50", "-"}), costs()) << "the production at level 2, not the record";
    QVUIFacade::shared()->closeAllDialogs(false);

    QVAcademy::shared()->setLevel(kMine, 9, false);
    open(kMine, false);
    EXPECT_EQ(std::vector<std::string>({"900", "50", "-"}), costs()) << "the record of the last of 3 levels";
    QVUIFacade::shared()->closeAllDialogs(false);

    QVAcademy::shared()->setLevel(kRifleman, 9, false);
    open(kRifleman, false);
    EXPECT_EQ(std::vector<std::string>({"-", "-", "-"}), costs()) << "above the rifleman's 5 levels";
}

// A technology: an empty resource bar and its picture under the plain type.
TEST_F(QVUnitInfoDlgTest, ATechnologyShowsAnEmptyResourceBar) {
    open(2101, false);
    EXPECT_EQ("=", bars()[1]);
}

// The item remembered is read from the tables of now, and a new item forgets the factory.
TEST_F(QVUnitInfoDlgTest, ANewItemForgetsTheFactory) {
    open(kRifleman, true);
    EXPECT_NE(nullptr, dialog()->getFactory());
    dialog()->setItem(QVConfigs::shared()->getItem(kMine));
    EXPECT_EQ(nullptr, dialog()->getFactory());
    QVConfigs::shared()->reload(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    EXPECT_EQ(QVConfigs::shared()->getItem(kMine), dialog()->getItem());
}
