/*
 * Draws unit cells for the battle lists and checks the number, icon, background and small icon
 * each one ends up with. A cell holds no record of its own: its type picks the list and its row
 * picks the entry, so the shared dialog, result screen and visitor HUD have to be filled before a
 * cell is drawn. The second test redraws one cell with and without a record, because a cell can be
 * drawn again for another row.
 */
#include "View/UI/battle/QVBattleViewUnitCell.h"

#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Model/QVHeroModel.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVAttackResultDlg.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "support/BattleHudWorld.h"

namespace Quarvel {
namespace {

// The type is set before drawCell because the same row number means a different record in each
// list.
class QVBattleViewUnitCellTest : public testsupport::BattleHudTest {
protected:
    QVBattleViewUnitCell* draw(int type, int row) {
        QVBattleViewUnitCell* cell = QVBattleViewUnitCell::create();
        cell->setType(type);
        cell->drawCell(row);
        return cell;
    }
};

TEST_F(QVBattleViewUnitCellTest, TheThreeListsDrawTheirOwnRecords) {
    // The army comes first, since the rows of types 2, 0 and 3 expected below are made from it;
    // only the type 1 row comes from the decoded record.
    fillArmy();
    QVData* lost = QVJson::decode(R"({"unittype": 303, "count": 4})");
    QVAttackResultDlg::shared()->setDataByIndex(0, lost);
    lost->release();
    QVReplayResultUI::shared()->showDeadUnits();
    QVVisitorUI::shared()->showUnitInfo();

    struct Case {
        int type, row;
        const char* number;
        float iconWidth, iconHeight;
        platform::Color3B background;
        bool nineSlice;
    };
    const platform::Color3B white(255, 255, 255);
    // COLORS counts from 0, so quality 4 expects COLORS[3], while quality 0 expects COLORS[0] and
    // not an index of -1.
    const Case cases[] = {
        {1, 0, "4", 80, 70, white, false},                                 // a tank lost in the attack
        {2, 0, "0", 80, 80, QVHeroModel::COLORS[3], false},                // the hero's group (quality 4)
        {2, 1, "0", 80, 70, QVHeroModel::COLORS[0], false},                // the tanks (quality 0)
        {0, 0, "x2", 81, 77, QVHeroModel::COLORS[2], true},                // two soldiers and their hero
        {3, 1, "x1", 81, 77, QVHeroModel::COLORS[0], true},                // one tank
    };
    for (const Case& c : cases) {
        QVBattleViewUnitCell* cell = draw(c.type, c.row);
        const std::string at = "type " + std::to_string(c.type) + " row " + std::to_string(c.row);
        // An ASSERT and not an EXPECT, because the lines after it dereference the label.
        ASSERT_NE(nullptr, cell->getNumberLabel()) << at;
        EXPECT_EQ(c.number, cell->getNumberLabel()->getString()) << at;
        EXPECT_EQ("Helvetica-Bold", cell->getNumberLabel()->getSystemFontName());
        EXPECT_FLOAT_EQ(50, cell->getNumberLabel()->getPositionX());
        EXPECT_FLOAT_EQ(15, cell->getNumberLabel()->getPositionY());
        ASSERT_NE(nullptr, cell->getIcon()) << at;
        // The content size ignores scaling, so the drawn size is content size times scale,
        // whatever the size of the picture.
        EXPECT_FLOAT_EQ(c.iconWidth, cell->getIcon()->getContentSize().width * cell->getIcon()->getScaleX()) << at;
        EXPECT_FLOAT_EQ(c.iconHeight, cell->getIcon()->getContentSize().height * cell->getIcon()->getScaleY()) << at;
        EXPECT_FLOAT_EQ(10, cell->getIcon()->getPositionX());
        EXPECT_FLOAT_EQ(12, cell->getIcon()->getPositionY());
        EXPECT_EQ(c.background.r, cell->getBackground()->getColor().r) << at;
        EXPECT_EQ(c.background.b, cell->getBackground()->getColor().b) << at;
        EXPECT_EQ(c.nineSlice, dynamic_cast<platform::Scale9Sprite*>(cell->getBackground()) != nullptr) << at;
        EXPECT_FLOAT_EQ(0.8f, cell->getBottom()->getScaleX());
        // The small icon exists just for the nine-slice types 0 and 3; for types 1 and 2 the
        // getter must give null.
        EXPECT_EQ(c.nineSlice, cell->getSmallIcon() != nullptr) << at;
        if (c.nineSlice) {
            EXPECT_FLOAT_EQ(20, cell->getSmallIcon()->getContentSize().width * cell->getSmallIcon()->getScaleX());
            EXPECT_EQ(platform::TextHAlignment::RIGHT, cell->getNumberLabel()->getHorizontalAlignment());
            EXPECT_EQ(1, cell->getNumberLabel()->getOutlineSize());
        }
    }
}

TEST_F(QVBattleViewUnitCellTest, ARowWithoutARecordDrawsNothing) {
    QVBattleViewUnitCell* cell = draw(1, 5);
    EXPECT_EQ(nullptr, cell->getNumberLabel());
    EXPECT_EQ(0u, cell->getChildrenCount());
    QVData* lost = QVJson::decode(R"({"unittype": 302, "count": 1})");
    QVAttackResultDlg::shared()->setDataByIndex(0, lost);
    lost->release();
    // The same cell now gets a record and builds its children. Drawing the empty row 5 afterwards
    // must leave none of them visible, or the old unit would still show in a row that has no
    // record.
    cell->drawCell(0);
    ASSERT_NE(nullptr, cell->getNumberLabel());
    cell->drawCell(5);
    for (platform::Node* child : cell->getChildren()) EXPECT_FALSE(child->isVisible());
}

} // namespace
} // namespace Quarvel
