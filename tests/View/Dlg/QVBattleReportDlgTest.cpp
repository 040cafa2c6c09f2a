/*
 * Drives the battle report panel and the detailed list over it with JSON battle reports, then
 * reads back labels, icons, visibility and cell counts. Reports come in two ways: through the
 * loopback server when the panel opens, or straight into the panel's model to replace the list
 * while the dialogs stand. The detailed list is reached by a tap on the open panel and takes its
 * rows from the panel's list, so the panel has to be filled first. The dialogs and managers are
 * shared instances, and tear-down closes the dialogs before the harness goes.
 */
#include "View/Dlg/QVBattleReportDlg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Model/QVHeroModel.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVVoObject.h"
#include "View/Dlg/QVBattleReportInfoDlg.h"
#include "View/Dlg/QVBattlefieldModel.h"
#include "View/UI/QVMapFloatingBox.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// Text keys whose translation is the key itself, so an expected label in the tests is simply the
// key. The spelling here is the expected text, capitals included.
const char* const kReportKeys[] = {"attack_log_title",      "report_subtitle1",     "report_subtitle2",
                                   "village_lost",          "Battle_info",          "battle_defend_success",
                                   "battle_defend_failed",  "battle_not_replay",    "btn_revenge",
                                   "battle_unit_logTips",   "chatui_time_now"};

// Builds one language row for each key, with the lookup key in lower case and the text as spelled
// above: "Battle_info" gives "string","game","battle_info","Battle_info","". A test that compares
// the title with "Battle_info" therefore sees the text, not the lookup key.
std::string reportTexts() {
    std::string csv;
    for (const char* key : kReportKeys) {
        std::string lower = key;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        csv += "\"string\",\"game\",\"" + lower + "\",\"" + key + "\",\"\"\n";
    }
    return csv;
}

// The battle report panel over the own base, its list answered by the loopback server.
class QVBattleReportDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        // The joined string is a temporary that lives until the end of this statement, so its
        // c_str() may be used during the call but not kept after it.
        useLanguage((testsupport::dialogLanguageRows() + reportTexts()).c_str());
        const std::string icons = writablePath() + "assets/images/worldmap/";
        std::filesystem::create_directories(icons);
        // rowIcon() tells the row pictures apart by the file name of their texture, so both files
        // have to exist before a row is made.
        testsupport::writePng(icons, "head_my.png", 50, 50);
        testsupport::writePng(icons, "head_pve_attack.png", 50, 50);
    }
    void TearDown() override {
        // The dialogs are closed while the harness still stands; the base tear-down comes last.
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    // Opens the panel with the server's next battle_log/load answer (JSON text).
    QVBattleReportDlg* openWith(const std::string& answer) {
        // Splices the answer into the script's object: substr(1) drops its opening brace, so
        // {"code": 0} becomes {"match": "battle_log_load", "code": 0}. The text must start with
        // the brace itself, without a leading space or line break, and hold at least one member,
        // or the result is not valid JSON. The script is set before the panel opens because
        // opening sends the request.
        EXPECT_TRUE(server_.script(R"({"answers": [{"match": "battle_log_load", )" + answer.substr(1) + "]}"));
        QVBattleReportDlg* panel = QVBattleReportDlg::shared();
        panel->openDialog(false);
        // Leaves time for the request and its answer, so callers get a panel whose list has
        // already been handled.
        seconds(2);
        return panel;
    }
    // Hands a decoded answer to the panel's model without the server, which allows several answers
    // in a row on an open panel. Here "logs" stands at the top level, while the answers given to
    // openWith() carry it inside "fields".
    static void answer(const std::string& json) {
        QVData* data = QVJson::decode(json);
        QVBattleReportDlg::shared()->getModel()->onLogLoaded(data);
        // decode() leaves a reference with the caller, which is given back once the model has
        // handled the answer.
        if (data) data->release();
    }
    static QVBattleReportCell* row(int index) {
        auto* table = QVBattleReportDlg::shared()->getTable();
        if (!table || !table->getTableViewControl()) return nullptr;
        return dynamic_cast<QVBattleReportCell*>(table->getTableViewControl()->cellAtIndex(index));
    }
    static std::string rowText(int index, const char* member) {
        QVBattleReportCell* cell = row(index);
        auto* label = dynamic_cast<platform::Label*>(cell ? cell->memberNamed(member) : nullptr);
        return label ? label->getString() : "<none>";
    }
    static std::string rowIcon(int index) {
        QVBattleReportCell* cell = row(index);
        auto* icon = dynamic_cast<platform::Sprite*>(cell ? cell->memberNamed("m_sprIcon") : nullptr);
        if (!icon || !icon->getTexture()) return "<none>";
        const std::string& path = icon->getTexture()->getPath();
        // Keeps the part after the last slash, as in "head_my.png". Without a slash rfind() gives
        // npos, and npos + 1 wraps to 0, so the whole path is returned.
        return path.substr(path.rfind('/') + 1);
    }
    // The detailed list's cell of the row.
    static QVBattleReportInfoCell* detail(int index) {
        auto* table = QVBattleReportInfoDlg::shared()->getTable();
        if (!table || !table->getTableViewControl()) return nullptr;
        return dynamic_cast<QVBattleReportInfoCell*>(table->getTableViewControl()->cellAtIndex(index));
    }
    static platform::Node* detailMember(int index, const char* name) {
        QVBattleReportInfoCell* cell = detail(index);
        return cell ? cell->memberNamed(name) : nullptr;
    }
    static bool detailShown(int index, const char* name) {
        platform::Node* node = detailMember(index, name);
        // False stands for a hidden member as well as for a missing row or member; only true
        // proves that the cell exists.
        return node && node->isVisible();
    }
    static std::string detailText(int index, const char* name) {
        auto* label = dynamic_cast<platform::Label*>(detailMember(index, name));
        return label ? label->getString() : "<none>";
    }
    static platform::ControlButton* revenge(int index) {
        return dynamic_cast<platform::ControlButton*>(detailMember(index, "btnRevenge"));
    }
    // Opens the detailed list over the panel, whose list holds these reports.
    void details(const std::string& logs) {
        // Takes the bare JSON array and closes both "fields" and the answer behind it. The array
        // needs at least one report, since an empty list hides the button tapped next.
        openWith(R"({"code": 0, "fields": {"logs": )" + logs + "}}");
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the helper returns void.
        ASSERT_TRUE(tap("btnBattleInfo"));
        ASSERT_EQ(QVBattleReportInfoDlg::shared(), topDialog());
    }
};

} // namespace

TEST_F(QVBattleReportDlgTest, TheListArrivesFromTheServerNewestFirst) {
    QVBattleReportDlg* panel =
        openWith(R"({"code": 0, "fields": {"logs": [{"lid": 12, "bt": 1, "n": "Ann"}, {"lid": 11, "bt": 2}]}})");
    EXPECT_EQ(1, serverRequestsOf("battle_log"));
    EXPECT_EQ(2, panel->getModel()->getCount());
    // The row object's id is its position in the list; the server's own id stays in the record as
    // "lid", here 12 for position 0.
    EXPECT_EQ(0, panel->getModel()->getVoByIndex(0)->id);
    EXPECT_EQ(12, panel->getModel()->getRecord(0)->getInteger("lid"));
    EXPECT_TRUE(shown("btnBattleInfo"));
    ASSERT_NE(nullptr, panel->getTable());
    EXPECT_EQ(2u, panel->getTable()->getNumberOfCells());
    EXPECT_EQ("attack_log_title", text("lblTitle"));
}

// Separates three outcomes: a missing list clears the rows but leaves the table as it was, an
// empty list clears both, and a failure code clears both even though a list comes with it.
TEST_F(QVBattleReportDlgTest, AnswersWithoutAListEmptyOrFailedLeaveTheRightTable) {
    QVBattleReportDlg* panel = openWith(R"({"code": 0, "fields": {"logs": [{"bt": 1}, {"bt": 1}]}})");
    ASSERT_EQ(2u, panel->getTable()->getNumberOfCells());
    answer(R"({"code": 0})");
    EXPECT_EQ(0, panel->getModel()->getCount()) << "the rows are cleared";
    EXPECT_EQ(2u, panel->getTable()->getNumberOfCells()) << "but the table is not refreshed";
    EXPECT_TRUE(shown("btnBattleInfo"));
    answer(R"({"code": 0, "logs": []})");
    EXPECT_EQ(0u, panel->getTable()->getNumberOfCells());
    EXPECT_FALSE(shown("btnBattleInfo"));
    // Fills the list with one row first, so that the zero counts after the failing answer come
    // from that answer and not from the empty list before.
    answer(R"({"code": 0, "logs": [{"bt": 1}]})");
    answer(R"({"code": 3, "logs": [{"bt": 1}]})");
    EXPECT_EQ(0, panel->getModel()->getCount());
    EXPECT_EQ(0u, panel->getTable()->getNumberOfCells());
    EXPECT_FALSE(shown("btnBattleInfo"));
}

TEST_F(QVBattleReportDlgTest, APanelAsHighAsTheWindowHasItsBackgroundAndFiveEdgePictures) {
    // The window size is set before opening because the panel is laid out to it when it opens.
    platform::Director::shared().setWinSize(platform::Size(960, 640));
    QVBattleReportDlg* panel = openWith(R"({"code": 0, "fields": {"logs": []}})");
    ASSERT_FLOAT_EQ(640, panel->getContentRoot()->getContentSize().height);
    EXPECT_FLOAT_EQ(0, panel->getContentRoot()->getPositionY());
    EXPECT_FLOAT_EQ(585, panel->memberNamed("background")->getContentSize().height);
    EXPECT_FLOAT_EQ(320, panel->memberNamed("background")->getContentSize().width);
    EXPECT_FLOAT_EQ(380, panel->memberNamed("nodeBtn")->getPositionY());
    platform::Node* edge = panel->memberNamed("nodeEdge");
    ASSERT_EQ(5u, edge->getChildren().size());
    // The fifth picture lies four steps of 121 below 579, at 95; one more step would give -26,
    // below the panel's lower edge.
    EXPECT_FLOAT_EQ(579 - 121 * 4, edge->getChildren().back()->getPositionY());
    // Opening again lays the edge out afresh.
    panel->closeDialog();
    openWith(R"({"code": 0, "fields": {"logs": []}})");
    // Five again and not ten: the old pictures are removed before new ones are added. The node was
    // fetched before the close, so this also relies on the panel keeping its nodes while closed.
    EXPECT_EQ(5u, edge->getChildren().size());
}

// The type "bt" decides first, and within type 1 the flag "r" picks the title. Rows 1 and 2 both
// have "r" true, but "ld" 4 in row 2 leaves its title empty, as does type 5 in row 4.
TEST_F(QVBattleReportDlgTest, RowsAreTitledByBattleTypeAndRecord) {
    openWith(R"({"code": 0, "fields": {"logs": [{"bt": 1, "r": false}, {"bt": 1, "r": true},
              {"bt": 1, "ld": 4, "r": true}, {"bt": 2}, {"bt": 5}]}})");
    EXPECT_EQ("report_subtitle1", rowText(0, "m_lblTitle"));
    EXPECT_EQ("head_my.png", rowIcon(0));
    EXPECT_EQ("report_subtitle2", rowText(1, "m_lblTitle"));
    EXPECT_EQ("", rowText(2, "m_lblTitle")) << "a fort's report keeps its title";
    EXPECT_EQ("village_lost", rowText(3, "m_lblTitle"));
    EXPECT_EQ("head_pve_attack.png", rowIcon(3));
    EXPECT_EQ("", rowText(4, "m_lblTitle"));
    EXPECT_FLOAT_EQ(0.8f, row(0)->memberNamed("m_sprIcon")->getScale());
}

TEST_F(QVBattleReportDlgTest, ATappedRowOpensTheMapPopupButAStaleRowDoesNothing) {
    openWith(R"({"code": 0, "fields": {"logs": [{"lid": 3, "bt": 1, "n": "Ann"}]}})");
    // The cell is fetched while its row still exists. After the next answer it stays in the table
    // although the model has no row 0 any more, so the tap has to be checked against the model.
    QVBattleReportCell* cell = row(0);
    ASSERT_NE(nullptr, cell);
    answer(R"({"code": 0})");   // rows cleared, the table not reloaded
    tapAt(centreOf(cell->memberNamed("nodeContainer")));
    // The popup is a shared object that exists either way; having a parent is what shows that it
    // is on screen.
    EXPECT_EQ(nullptr, QVMapFloatingBox::shared()->getParent());
    answer(R"({"code": 0, "logs": [{"lid": 3, "bt": 1, "n": "Ann"}]})");
    tapAt(centreOf(row(0)->memberNamed("nodeContainer")));
    EXPECT_NE(nullptr, QVMapFloatingBox::shared()->getParent());
}

TEST_F(QVBattleReportDlgTest, TheUnitModelListsTheSecondMapWhenItHasEntries) {
    QVData* a = QVJson::decode(R"({"unitType": 302, "deployCount": 5, "deadCount": 2})");
    QVData* b = QVJson::decode(R"({"unitType": 303, "deployCount": 4, "deadCount": 4})");
    // The map key becomes the hero type, while the unit type and counts come from the data: key
    // 305 with b gives hero 305 and unit 303. A std::map runs in ascending key order, so index 1
    // is 305.
    std::map<int, QVData*> first = {{301, a}, {305, b}};
    std::map<int, QVData*> second = {{6001, b}};
    QVBattlefieldUnitModel model;
    model.initDataList(first, {});
    ASSERT_EQ(2, model.getCount());
    auto* unit = dynamic_cast<QVVoBattleUnit*>(model.getVoByIndex(1));
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(305, unit->heroType);
    EXPECT_EQ(303, unit->unitType);
    EXPECT_EQ(4, unit->deployCount);
    EXPECT_EQ(4, unit->deadCount);
    // The second map replaces the first instead of joining it, and earlier rows are dropped: the
    // count is 1, not 3.
    model.initDataList(first, second);
    ASSERT_EQ(1, model.getCount());
    EXPECT_EQ(6001, dynamic_cast<QVVoBattleUnit*>(model.getVoByIndex(0))->heroType);
    // The maps hold bare pointers and own nothing, so each decoded object is released once,
    // although b stands in both maps.
    a->release();
    b->release();
}

// --- the detailed list -------------------------------------------------------------------

TEST_F(QVBattleReportDlgTest, DetailsShowTheDefenceAndTheStars) {
    details(R"([{"lid": 5, "n": "Ann", "l": 12, "st": 0, "d": 30, "hr": 1, "r1": -1500, "r2": 20, "r5": -7},
                {"lid": 6, "n": "Bo", "st": 2, "d": 64, "hr": 0, "r1": 300, "r2": -250}])");
    EXPECT_EQ("Battle_info", text("lblTitle"));
    // Row 0: a defence held, with its replay; row 1: a lost one, two stars, no replay.
    const struct {
        int row;
        const char* member;
        const char* text;
    } texts[] = {{0, "lblUserName", "Ann"},
                 {0, "lblUserLevel", "Lv.12"},
                 {0, "lblres1", "X1500"},
                 {0, "lblres2", "X20"},
                 {0, "lblres5", "X7"},
                 {0, "lblResultPercent", "30%"},
                 {0, "lblDefenseResult", "battle_defend_success"},
                 {1, "lblDefenseResult", "battle_defend_failed"},
                 // Each resource shows its amount whatever its sign.
                 {1, "lblres1", "X300"},
                 {1, "lblres2", "X250"},
                 {1, "lblVideoTips", "battle_not_replay"}};
    for (const auto& c : texts) EXPECT_EQ(c.text, detailText(c.row, c.member)) << c.row << " " << c.member;
    // "hr" switches between the play and share pictures and the no-replay text. "st" is the number
    // of stars: 0 hides the star node and counts as a defence held, while 2 shows the first two
    // groups, leaves the third hidden and counts as lost.
    const struct {
        int row;
        const char* member;
        bool shown;
    } visible[] = {{0, "nodeStar", false},   {0, "imgSuccess", true}, {0, "imgFailed", false},
                   {0, "imgVideo", true},    {0, "imgShare", true},   {0, "lblVideoTips", false},
                   {1, "nodeStar", true},    {1, "imgFailed", true},  {1, "grpStar1", true},
                   {1, "grpStar2", true},    {1, "grpStar3", false},  {1, "lblVideoTips", true},
                   {1, "imgVideo", false},   {1, "imgShare", false}};
    for (const auto& c : visible) EXPECT_EQ(c.shown, detailShown(c.row, c.member)) << c.row << " " << c.member;
}

// Revenge: hidden for "r" 1, else disabled while the attacker's base is shielded (5),
// under attack (7) or in its base (1).
TEST_F(QVBattleReportDlgTest, RevengeFollowsTheAttackersStatus) {
    details(R"([{"r": 0, "a": 5}, {"r": 0, "a": 7}, {"r": 0, "a": 1}])");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(detailShown(i, "btnRevenge")) << i;
        platform::ControlButton* button = revenge(i);
        ASSERT_NE(nullptr, button);
        EXPECT_FALSE(button->isEnabled()) << i;
        EXPECT_EQ("btn_revenge", button->getTitleForState(platform::ControlButton::NORMAL));
    }
    // Closes both dialogs so that details() can start again from a newly opened panel with another
    // list.
    QVUIFacade::shared()->closeAllDialogs(false);
    // Both attackers have status 2, which leaves the button enabled, so the second row is hidden
    // by "r" alone.
    details(R"([{"r": 0, "a": 2}, {"r": 1, "a": 2}])");
    ASSERT_NE(nullptr, revenge(0));
    EXPECT_TRUE(revenge(0)->isEnabled());
    EXPECT_FALSE(detailShown(1, "btnRevenge"));
}

TEST_F(QVBattleReportDlgTest, TheUnitStripListsWellFormedEntriesOnly) {
    // Entries are separated by commas and their four numbers by colons, starting with hero type
    // and unit type and ending with the dead count. In row 1 the first entry has hero type 0, the
    // second has only two numbers and the third has none, so nothing is left and the row shows the
    // same hint as the empty text in row 2.
    details(R"([{"al": "301:302:5:2,305:303:4:4"}, {"al": "0:302:5:2,7:1,abc"}, {"al": ""}])");
    EXPECT_FALSE(detailShown(0, "lblUnitTips"));
    ASSERT_NE(nullptr, detail(0)->getUnitTable());
    EXPECT_EQ(2u, detail(0)->getUnitTable()->getNumberOfCells());
    EXPECT_EQ(2, detail(0)->getUnitModel()->getCount());
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(detailShown(i, "lblUnitTips")) << i;
        EXPECT_EQ("battle_unit_logTips", detailText(i, "lblUnitTips")) << i;
    }
}

TEST_F(QVBattleReportDlgTest, TheReplayButtonStartsTheReplayOfThatBattle) {
    // An earlier target with a name of its own is set first, so the test can tell a replaced
    // target from a leftover one: afterwards the name is empty, neither "Old" nor "Ann".
    QVData* old = QVJson::decode(R"({"n": "Old"})");
    auto* before = new QVBaseObject(old);
    QVAttack::shared()->setTarget(before);
    before->release();
    old->release();
    details(R"([{"lid": 77, "n": "Ann", "hr": 1}])");
    platform::Node* video = detailMember(0, "imgVideo");
    ASSERT_NE(nullptr, video);
    // The tap goes to the centre of the picture's parent, not of the picture itself.
    tapAt(centreOf(video->getParent()));
    EXPECT_EQ(77, QVReplayManager::shared()->getReplayId());
    EXPECT_EQ(7, QVReplayManager::shared()->getDefenderUserId());
    ASSERT_NE(nullptr, QVAttack::shared()->getTarget());
    EXPECT_EQ("", QVAttack::shared()->getTarget()->getName());
    EXPECT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getLoadingMode());
}

TEST_F(QVBattleReportDlgTest, ShareAndRevengeAreNotOpenYet) {
    // These values make both buttons usable: "hr" 1 shows the share picture, and "r" 0 with status
    // 2 shows and enables revenge.
    details(R"([{"lid": 77, "hr": 1, "r": 0, "a": 2}])");
    auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, layer);
    tapAt(centreOf(detailMember(0, "imgShare")->getParent()));
    EXPECT_EQ(std::vector<std::string>{"function_not_open"}, tips());
    // The comparisons ask for exactly one tip, so the first has to be gone before the second tap.
    layer->clearScrollTips();
    tapAt(centreOf(detailMember(0, "btnRevenge")->getParent()));
    EXPECT_EQ(std::vector<std::string>{"function_not_open"}, tips());
    // A replay of this battle would have left 77 here, as in the replay test.
    EXPECT_EQ(0, QVReplayManager::shared()->getReplayId()) << "neither starts a replay";
}

// The detailed list follows the panel's list at every entry and refresh.
TEST_F(QVBattleReportDlgTest, TheDetailsFollowThePanelsRowCount) {
    details(R"([{"lid": 1}, {"lid": 2}])");
    EXPECT_EQ(2u, QVBattleReportInfoDlg::shared()->getTable()->getNumberOfCells());
    // The new list goes to the panel's model while the detailed list is on top, and the detailed
    // list has to follow without being opened again.
    answer(R"({"code": 0, "logs": [{"lid": 1}, {"lid": 2}, {"lid": 3}]})");
    EXPECT_EQ(3u, QVBattleReportInfoDlg::shared()->getTable()->getNumberOfCells());
    answer(R"({"code": 0, "logs": [{"lid": 3}]})");
    EXPECT_EQ(1u, QVBattleReportInfoDlg::shared()->getTable()->getNumberOfCells());
    // After shrinking from three rows to one, the cells of the dropped rows must be gone as well.
    EXPECT_EQ(nullptr, detail(1)) << "no blank row";
    ASSERT_TRUE(tap("btnReturn"));
    EXPECT_EQ(QVBattleReportDlg::shared(), topDialog());
}

TEST_F(QVBattleReportDlgTest, UnitCellsShowTheHeroOnItsQualitySlotAtItsSize) {
    // Every picture a unit cell may ask for, at sizes unlike the ones it is drawn at.
    const std::string icons = writablePath() + "assets/images/icon/";
    const std::string heroes = writablePath() + "assets/images/hero/";
    std::filesystem::create_directories(icons);
    std::filesystem::create_directories(heroes);
    testsupport::writePng(icons, "slot_an.png", 90, 90);
    // Covers the hero and unit types of the three entries below. Every kind of picture exists for
    // each type, so a wrong choice shows up as a wrong file name and not as a missing picture.
    for (int type : {304, 320, 330, 400, 401, 6009}) {
        testsupport::writePng(icons, "icon_" + std::to_string(type) + ".png", 40, 35);
        testsupport::writePng(icons, "icon_small_" + std::to_string(type) + ".png", 20, 25);
        testsupport::writePng(heroes, "hero_mid_" + std::to_string(type) + ".png", 60, 50);
    }
    details(R"([{"al": "6009:400:5:2,304:320:4:4,401:330:3:1"}])");
    ASSERT_NE(nullptr, detail(0)->getUnitTable());
    struct Case {
        int heroType;
        const char* icon;   // the hero's picture
        float height;       // drawn height; the width is always 80
        int quality;        // of the hero type's item, tinting the slot
        const char* unitIcon;
        const char* dead;
    };
    // The expected sizes need separate scales for width and height. A 40 by 35 picture reaches 80
    // by 70 with 2 and 2, a 20 by 25 one with 4 and 2.8, and 80 by 80 from 40 by 35 takes 2 and
    // about 2.29.
    const Case cases[] = {
        {304, "icon_304.png", 70, 0, "icon_small_320.png", "4"},        // a unit type: the medium icon
        {401, "icon_small_401.png", 70, 0, "icon_small_330.png", "1"},  // above 400: the small one
        {6009, "icon_6009.png", 80, 3, "icon_small_400.png", "2"},      // a hero's small icon, square
    };
    auto fileOf = [](platform::Node* node) {
        auto* sprite = dynamic_cast<platform::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return std::string("<none>");
        const std::string& path = sprite->getTexture()->getPath();
        return path.substr(path.rfind('/') + 1);
    };
    // Counts the cells that matched a case. Without it, cells with unexpected hero types would
    // skip every check and the test would still pass.
    int seen = 0;
    for (int i = 0; i < 3; ++i) {
        auto* cell = dynamic_cast<QVBattleReportUnitCell*>(detail(0)->getUnitTable()->getTableViewControl()->cellAtIndex(i));
        ASSERT_NE(nullptr, cell) << i;
        auto* unit = dynamic_cast<QVVoBattleUnit*>(cell->getVoObject());
        ASSERT_NE(nullptr, unit) << i;
        for (const Case& c : cases) {
            // Cells are matched by hero type and not by position, so the test does not depend on
            // the order of the strip.
            if (c.heroType != unit->heroType) continue;
            SCOPED_TRACE(c.heroType);
            ++seen;
            EXPECT_FLOAT_EQ(0.8f, cell->getScale());
            platform::Node* image = cell->memberNamed("nodeImg");
            ASSERT_EQ(1u, image->getChildren().size());
            platform::Node* icon = image->getChildren()[0];
            EXPECT_EQ(c.icon, fileOf(icon));
            EXPECT_EQ(platform::Vec2(0, 0), icon->getAnchorPoint());
            // Content size is the size before scaling, so the drawn size is its product with the
            // scale on that axis.
            EXPECT_FLOAT_EQ(80, icon->getContentSize().width * icon->getScaleX());
            EXPECT_FLOAT_EQ(c.height, icon->getContentSize().height * icon->getScaleY());
            platform::Node* slots = cell->memberNamed("nodeImgBg");
            ASSERT_EQ(1u, slots->getChildren().size());
            platform::Node* slot = slots->getChildren()[0];
            EXPECT_EQ("slot_an.png", fileOf(slot));
            EXPECT_EQ(QVHeroModel::COLORS[c.quality], slot->getColor());
            EXPECT_FLOAT_EQ(0.8f, slot->getScale());
            platform::Node* units = cell->memberNamed("nodeUnitImg");
            ASSERT_EQ(1u, units->getChildren().size());
            EXPECT_EQ(c.unitIcon, fileOf(units->getChildren()[0]));
            auto* count = dynamic_cast<platform::Label*>(cell->memberNamed("lblUnitCount"));
            ASSERT_NE(nullptr, count);
            // The label shows the dead and not the deployed: the entry 6009:400:5:2 has to give
            // "2", not "5".
            EXPECT_EQ(c.dead, count->getString());
        }
    }
    EXPECT_EQ(3, seen);

    // Filled again, a cell keeps one slot, one hero icon and one unit icon.
    auto* first = dynamic_cast<QVBattleReportUnitCell*>(detail(0)->getUnitTable()->getTableViewControl()->cellAtIndex(0));
    ASSERT_NE(nullptr, first);
    // Fills the cell a second time with the same row; pictures added without removing the old ones
    // would make the counts below 2.
    first->onUpdate();
    EXPECT_EQ(1u, first->memberNamed("nodeImg")->getChildren().size());
    EXPECT_EQ(1u, first->memberNamed("nodeImgBg")->getChildren().size());
    EXPECT_EQ(1u, first->memberNamed("nodeUnitImg")->getChildren().size());
}
