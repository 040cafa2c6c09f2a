/*
 * Checks a table of layout members: each must be bound, be of the expected node class and, where
 * flagged, sit in a parent with a positive size. The layout string of a row picks, in memberOf,
 * the dialog or cell class that does the binding, so the look-up goes through that class and not
 * through the raw layout. Objects made for a look-up collect in one list and are released after
 * the last row. A new row for a known layout needs only a table entry; a new layout string also
 * needs a branch in memberOf.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVAttackResultDlg.h"
#include "View/Dlg/QVAttackResultInTutorialDlg.h"
#include "View/Dlg/QVBattleReportDlg.h"
#include "View/Dlg/QVBattleReportInfoDlg.h"
#include "View/Dlg/QVRechargeDlg.h"
#include "View/Dlg/QVShareVideoDlg.h"
#include "support/UIWorld.h"

using namespace Quarvel;

namespace {

// NODE is the loosest kind: it accepts whatever node is bound. The others each stand for one class
// that hasKind casts to.
enum Kind { NODE, LABEL, SPRITE, SCALE9, BUTTON };

// The casts accept subclasses too, so a row asks for "at least this class". A null node fails for
// every kind, NODE included. A sprite listed as NODE passes, which suits members that are only
// shown, hidden or filled.
bool hasKind(platform::Node* node, Kind kind) {
    switch (kind) {
    case LABEL: return dynamic_cast<platform::Label*>(node) != nullptr;
    case SPRITE: return dynamic_cast<platform::Sprite*>(node) != nullptr;
    case SCALE9: return dynamic_cast<platform::Scale9Sprite*>(node) != nullptr;
    case BUTTON: return dynamic_cast<platform::ControlButton*>(node) != nullptr;
    default: return node != nullptr;
    }
}

// One required member of a layout: its name, its kind, and whether its parent takes
// its taps (the parent must then be a node of its own with a size).
struct Row {
    // Compared as a whole string in memberOf. It need not match a class name: "BattleReport" leads
    // to QVBattleReportDlg.
    const char* layout;
    const char* member;
    Kind kind;
    bool parentTakesTaps;
};

// Rows are looked up one by one, with nothing carried over for the created layouts: the four rows
// of "zhandou/zhandou_unit_cell" make four separate cells.
const Row kRows[] = {
    {"QVAttackResultDlg", "imgWin", SPRITE, false},        {"QVAttackResultDlg", "imgFail", SPRITE, false},
    {"QVAttackResultDlg", "lblDamageText", LABEL, false},  {"QVAttackResultDlg", "lblDamagePercent", LABEL, false},
    {"QVAttackResultDlg", "lblGetResource", LABEL, false}, {"QVAttackResultDlg", "lblDestroyUnit", LABEL, false},
    {"QVAttackResultDlg", "grpWin", NODE, false},          {"QVAttackResultDlg", "imgStar1", SPRITE, false},
    {"QVAttackResultDlg", "imgStar2", SPRITE, false},      {"QVAttackResultDlg", "imgStar3", SPRITE, false},
    {"QVAttackResultDlg", "lblR1", LABEL, true},           {"QVAttackResultDlg", "lblR2", LABEL, true},
    {"QVAttackResultDlg", "lblR3", LABEL, true},           {"QVAttackResultDlg", "lblAddR1", LABEL, false},
    {"QVAttackResultDlg", "lblAddR2", LABEL, false},       {"QVAttackResultDlg", "lblAddR3", LABEL, false},
    {"QVAttackResultDlg", "btnGoBack", BUTTON, false},     {"QVAttackResultDlg", "btnShare", BUTTON, false},
    {"QVAttackResultInTutorialDlg", "btnGoBack", BUTTON, false},
    {"BattleReport", "background", SCALE9, false},         {"BattleReport", "btnTest", BUTTON, false},
    {"BattleReport", "lblTitle", LABEL, false},            {"BattleReport", "sprTitleBg", SCALE9, false},
    {"BattleReport", "sprEdge", SCALE9, false},            {"BattleReport", "nodeTable", NODE, false},
    {"BattleReport", "nodeBtn", NODE, false},              {"BattleReport", "nodeEdge", NODE, false},
    {"BattleReport", "btnBattleInfo", SPRITE, false},
    {"BattleReportCell", "m_lblTitle", LABEL, false},      {"BattleReportCell", "m_lblTime", LABEL, false},
    {"BattleReportCell", "m_sprIcon", SPRITE, false},      {"BattleReportCell", "nodeContainer", NODE, false},
    {"zhandou/zhandou_info", "lblTitle", LABEL, false},    {"zhandou/zhandou_info", "btnReturn", BUTTON, false},
    {"zhandou/zhandou_info", "nodeZhandou", NODE, false},
    {"zhandou/zhandou_info_cell", "nodeContainer", NODE, false},
    {"zhandou/zhandou_info_cell", "lblUserName", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblUserLevel", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblHonor", LABEL, false},
    {"zhandou/zhandou_info_cell", "nodeUnit", NODE, false},
    {"zhandou/zhandou_info_cell", "lblUnitTips", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblres1", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblres2", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblres5", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblTime", LABEL, false},
    {"zhandou/zhandou_info_cell", "imgSuccess", NODE, false},
    {"zhandou/zhandou_info_cell", "imgFailed", NODE, false},
    {"zhandou/zhandou_info_cell", "lblResultPercent", LABEL, false},
    {"zhandou/zhandou_info_cell", "nodeStar", NODE, false},
    {"zhandou/zhandou_info_cell", "grpStar1", NODE, false},
    {"zhandou/zhandou_info_cell", "grpStar2", NODE, false},
    {"zhandou/zhandou_info_cell", "grpStar3", NODE, false},
    {"zhandou/zhandou_info_cell", "lblChangeHonor", LABEL, false},
    {"zhandou/zhandou_info_cell", "lblVideoTips", LABEL, false},
    {"zhandou/zhandou_info_cell", "imgVideo", SPRITE, true},
    {"zhandou/zhandou_info_cell", "imgShare", SPRITE, true},
    {"zhandou/zhandou_info_cell", "btnRevenge", BUTTON, true},
    {"zhandou/zhandou_info_cell", "lblDefenseResult", LABEL, false},
    {"zhandou/zhandou_unit_cell", "nodeImg", NODE, false},
    {"zhandou/zhandou_unit_cell", "nodeUnitImg", NODE, false},
    {"zhandou/zhandou_unit_cell", "lblUnitCount", LABEL, false},
    {"zhandou/zhandou_unit_cell", "nodeImgBg", NODE, false},
    {"chongzhi_new", "sprBgL", SCALE9, false},             {"chongzhi_new", "sprBgR", SCALE9, false},
    {"chongzhi_new", "BgBorderR", NODE, false},            {"chongzhi_new", "nodeContainer", NODE, false},
    {"chongzhi_new", "btnClose", NODE, false},
    {"chongzhi_item_new", "cell", NODE, false},            {"chongzhi_item_new", "NodeMoney", NODE, false},
    {"chongzhi_item_new", "m_lblMoney", LABEL, false},     {"chongzhi_item_new", "NodeNumber", NODE, false},
    {"chongzhi_item_new", "NodeLight", NODE, false},       {"chongzhi_item_new", "SprHot", SPRITE, false},
    {"chongzhi_item_new", "light1", SPRITE, false},        {"chongzhi_item_new", "light2", SPRITE, false},
    {"chongzhi_item_new", "Money1", SPRITE, false},        {"chongzhi_item_new", "Money6", SPRITE, false},
    {"chongzhi_item_new", "Coin1", SPRITE, false},         {"chongzhi_item_new", "Coin4", SPRITE, false},
    {"chongzhi_item_new", "CoinAdd1", SPRITE, false},      {"chongzhi_item_new", "CoinAdd5", SPRITE, false},
    {"zhanbao/zhanbao2", "lblTitle", LABEL, false},        {"zhanbao/zhanbao2", "lblContent", LABEL, false},
    {"zhanbao/zhanbao2", "imgBack", SCALE9, false},        {"zhanbao/zhanbao2", "btnCancel", BUTTON, true},
    {"zhanbao/zhanbao2", "btnSend", BUTTON, true},         {"zhanbao/zhanbao2", "nodeBtnCancel", NODE, false},
    {"zhanbao/zhanbao2", "nodeBtnSend", NODE, false},
};

using QVReportLayoutsTest = testsupport::UITest;

// The member of a layout as the screen that reads it binds it; the cells and boxes made
// for the look-up are kept in HELD (one reference each).
platform::Node* memberOf(const std::string& layout, const std::string& name, std::vector<platform::Ref*>& held) {
    // The dialog is never opened here, so preLoadDialog has to run before the members are asked
    // for. It runs once per row, 18 times for QVAttackResultDlg, so it must stand being repeated.
    auto dialog = [&name](QVUIDialog* d) {
        d->preLoadDialog();
        return d->memberNamed(name);
    };
    // The node handed back belongs to the made object, which therefore needs a reference that
    // lasts until the test is done with the node. The generic parameter keeps the concrete type,
    // so the same lambda serves the dialog and the cells.
    auto keep = [&held](auto* made) {
        made->retain();
        held.push_back(made);
        return made;
    };
    // Dialogs from shared() are not put in HELD, so the test takes no reference to them and gives
    // none back.
    if (layout == "QVAttackResultDlg") return dialog(QVAttackResultDlg::shared());
    // This dialog comes from create(), so it is retained first and only then preloaded and
    // searched.
    if (layout == "QVAttackResultInTutorialDlg") return dialog(keep(QVAttackResultInTutorialDlg::create()));
    if (layout == "BattleReport") return dialog(QVBattleReportDlg::shared());
    if (layout == "zhandou/zhandou_info") return dialog(QVBattleReportInfoDlg::shared());
    if (layout == "chongzhi_new") return dialog(QVRechargeDlg::shared());
    if (layout == "zhanbao/zhanbao2") return dialog(QVShareVideoDlg::shared());
    // Cells are searched straight after create(), without a preload step. The layout strings
    // differ, so at most one of these branches sets the cell.
    QVTableViewCell* cell = nullptr;
    if (layout == "BattleReportCell") cell = keep(QVBattleReportCell::create());
    if (layout == "zhandou/zhandou_info_cell") cell = keep(QVBattleReportInfoCell::create());
    if (layout == "zhandou/zhandou_unit_cell") cell = keep(QVBattleReportUnitCell::create());
    if (layout == "chongzhi_item_new") cell = keep(QVRechargeCell::create());
    // A layout string that matches no branch ends here with a null cell. The result is null, and
    // the test then reports the row by name instead of crashing.
    return cell ? cell->memberNamed(name) : nullptr;
}

} // namespace

// A missing member ends the test at its row, because the later checks need the node. A wrong kind
// or an empty parent is only noted, and the walk goes on to the next row.
TEST_F(QVReportLayoutsTest, EveryRequiredMemberIsThereWithItsKind) {
    // Grows by one entry for each row whose layout is made with create(); the entries stay alive
    // through the whole walk.
    std::vector<platform::Ref*> held;
    for (const Row& row : kRows) {
        platform::Node* node = memberOf(row.layout, row.member, held);
        ASSERT_NE(nullptr, node) << row.layout << " " << row.member;
        EXPECT_TRUE(hasKind(node, row.kind)) << row.layout << " " << row.member;
        if (row.parentTakesTaps) {
            // A parent without width or height has no area for a tap to land in, so both must be
            // above zero. The size read is the parent's own content size, not that of the member.
            platform::Node* parent = node->getParent();
            ASSERT_NE(nullptr, parent) << row.layout << " " << row.member;
            EXPECT_GT(parent->getContentSize().width, 0) << row.layout << " " << row.member;
            EXPECT_GT(parent->getContentSize().height, 0) << row.layout << " " << row.member;
        }
    }
    // Balances the one retain per entry made in memberOf. It comes after the loop, when no node of
    // these objects is used any more.
    for (platform::Ref* made : held) made->release();
}
