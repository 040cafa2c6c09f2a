/*
 * Opens the result list on heroes placed in the hero model and follows it through time: cards fly
 * in, lights play, then the grid appears with its buttons. The grid does not exist until the
 * flight is over, so tests that look at cells first run about 2.7 seconds of frames. The variant
 * chosen before opening decides the columns and the position of the grid. The last test reaches
 * the same list through the altar's answer callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Model/QVHeroModel.h"
#include "Platform/Core/Log.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/hero/QVHeroAltarDlg.h"
#include "View/Dlg/hero/QVHeroGetDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "support/HeroDialogHarness.h"

using namespace Quarvel;

namespace {

class QVHeroGetDlgTest : public testsupport::HeroDialogHarness {
protected:
    // Ten draws brought these heroes; the result list opens on them in the variant.
    QVHeroGetDlg* open(const std::vector<Hero>& drawn, HEROGETDLG::Variant variant = HEROGETDLG::TEN) {
        // The model's heroes and the variant are both set before openDialog(), since the list
        // opens on them.
        QVHeroModel::shared()->setLotteryHeros(heroes(drawn));
        QVHeroGetDlg* dialog = QVHeroGetDlg::shared();
        dialog->setUI(variant);
        dialog->openDialog();
        frame();
        return dialog;
    }
    static platform::Color3B colourOf(QVHeroGetCell* cell, const char* member) {
        return cell->getMember(member)->getColor();
    }
};

TEST_F(QVHeroGetDlgTest, TheCardsFlyInThenTheGridOfDrawnHeroesShows) {
    QVHeroGetDlg* dialog = open({{6009, 1, 1}, {6010, 2, 1}, {6021, 1, 1}});
    platform::Node* fly = dialog->memberNamed("node_fly_in");
    EXPECT_TRUE(fly->isVisible());
    EXPECT_FALSE(shown("btnDrawAgain"));
    // No grid yet: it is made after the flight, so a caller must be ready for null until then.
    EXPECT_EQ(nullptr, dialog->getTable());
    EXPECT_EQ("", text("lblTitle"));
    frameSeconds(1.15f);   // the flight is over: the window shakes and the first light plays
    EXPECT_EQ(1, dialog->getEffectCount());
    EXPECT_NE(0, dialog->getContentRoot()->getNumberOfRunningActions());
    // Now 2.65 seconds after opening. The flight node is hidden again, and the grid and the
    // buttons have taken its place.
    frameSeconds(1.5f);
    EXPECT_FALSE(fly->isVisible());
    EXPECT_TRUE(shown("btnDrawAgain"));
    ASSERT_NE(nullptr, dialog->getTable());
    EXPECT_EQ(3, dialog->getRowCount());
    EXPECT_EQ(5u, dialog->getTable()->getTableViewControl()->getColCount());
    EXPECT_EQ(85, dialog->getTable()->getPositionX());
    EXPECT_EQ(50, dialog->getTable()->getPositionY());
    // Three heroes fill the indices 0 to 2, so 3 is the first one past the end and yields null.
    EXPECT_EQ(nullptr, dialog->getDataByIndex(3));
    frameSeconds(3.1f);   // both lights have faded and gone
    EXPECT_EQ(0, dialog->getEffectCount());
    // The count alone would not show leftovers: the light nodes must also have been taken out of
    // their parent.
    EXPECT_EQ(0u, dialog->memberNamed("node_effect")->getChildren().size());
}

TEST_F(QVHeroGetDlgTest, EachCardShowsItsQualityAndADuplicateHasNoInformation) {
    QVHeroGetDlg* dialog = open({{6009, 1, 1}, {6010, 2, 1}, {6021, 1, 1}});
    // Long enough for the flight, the making of the grid and the turning of the cards, which the
    // checks of front and back below depend on.
    frameSeconds(3);
    struct Case {
        int row;
        platform::Color3B colour;
        bool info;
    };
    // The duplicate 6021 in row 2 has a background of its own and no information picture, which is
    // why the tap further down uses row 1.
    const Case cases[] = {{0, {0xAA, 0x6D, 0xF1}, true}, {1, {0x05, 0xC5, 0xFF}, true}, {2, {0x60, 0x60, 0x60}, false}};
    for (const Case& c : cases) {
        QVHeroGetCell* cell = dialog->cellAt(c.row);
        ASSERT_NE(nullptr, cell) << c.row;
        const platform::Color3B shownColour = colourOf(cell, "imgBg");
        EXPECT_EQ(c.colour.r, shownColour.r) << c.row;
        EXPECT_EQ(c.colour.g, shownColour.g) << c.row;
        EXPECT_EQ(c.colour.b, shownColour.b) << c.row;
        EXPECT_EQ(c.info, cell->getMember("imgInfo")->isVisible()) << c.row;
        // Exactly one child: the card's picture is there and has not been added twice.
        EXPECT_EQ(1u, cell->getMember("nodeImg")->getChildren().size()) << c.row;
        // The card has turned over to its front.
        EXPECT_TRUE(cell->getMember("node_hero")->isVisible()) << c.row;
        EXPECT_FALSE(cell->getMember("nodeBackBg")->isVisible()) << c.row;
    }
    // A card's information opens the hero information on its hero.
    tapAt(centreOf(dialog->cellAt(1)->getMember("imgInfo")->getParent()));
    ASSERT_NE(nullptr, top<QVHeroInfoDlg>());
    // Compares pointers: the information dialog works on the card's own hero, not on an equal one.
    EXPECT_EQ(dialog->cellAt(1)->getHero(), QVHeroInfoDlg::shared()->getHero());
}

TEST_F(QVHeroGetDlgTest, TheGridFollowsTheVariantAndIsRefilledOnEveryOpening) {
    struct Case {
        HEROGETDLG::Variant variant;
        unsigned columns;
        float x;
        float y;
    };
    // ONE and TWO share one column at 400, 180, TEN has five columns at 85, 50, and NONE has one
    // column at the origin.
    const Case cases[] = {{HEROGETDLG::ONE, 1, 400, 180}, {HEROGETDLG::TEN, 5, 85, 50},
                          {HEROGETDLG::TWO, 1, 400, 180}, {HEROGETDLG::NONE, 1, 0, 0}};
    // Keeps the grid of the first round. Later rounds must find the same object with new columns
    // and a new position, so the variant has to be applied on each opening, not only when the grid
    // is made.
    QVTableTemplate<QVHeroGetCell>* made = nullptr;
    int drawn = 1;
    for (const Case& c : cases) {
        std::vector<Hero> list(static_cast<size_t>(drawn), Hero{6010, 1, 1});
        QVHeroGetDlg* dialog = open(list, c.variant);
        frameSeconds(2.7f);
        ASSERT_NE(nullptr, dialog->getTable()) << c.variant;
        if (!made) made = dialog->getTable();
        EXPECT_EQ(made, dialog->getTable()) << "made once";
        EXPECT_EQ(c.columns, dialog->getTable()->getTableViewControl()->getColCount()) << c.variant;
        EXPECT_EQ(c.x, dialog->getTable()->getPositionX()) << c.variant;
        EXPECT_EQ(c.y, dialog->getTable()->getPositionY()) << c.variant;
        EXPECT_EQ(drawn, dialog->getRowCount()) << c.variant;
        // The dialog's row count comes from the data and this one from the grid. Both must agree,
        // or the grid still holds the cells of an earlier opening.
        EXPECT_EQ(static_cast<unsigned>(drawn), dialog->getTable()->getNumberOfCells()) << c.variant;
        ASSERT_TRUE(tap("btnDrawAgain"));
        EXPECT_EQ(nullptr, top<QVHeroGetDlg>()) << "drawing again closes the results";
        // The lists hold 1, 4, 7 and 10 heroes, so a grid that was not refilled would show a wrong
        // count in the next round.
        drawn += 3;
    }
}

TEST_F(QVHeroGetDlgTest, TheLayoutsOfTheCardAndTheLightReadWhole) {
    // Messages of earlier work would be found by the searches below, so the log starts empty
    // before the card and the light are created.
    platform::LogBuffer::clear();
    QVHeroGetCell* cell = QVHeroGetCell::create();
    for (int i = 0; i < QVHeroGetCell::kMemberCount; ++i) {
        EXPECT_NE(nullptr, cell->getMember(QVHeroGetCell::kMemberNames[i])) << QVHeroGetCell::kMemberNames[i];
    }
    QVEffectHeroGet* light = QVEffectHeroGet::create();
    EXPECT_FALSE(light->getChildren().empty());
    EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find(" function:")) << "no binding assertion";
    EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find("LayoutReader")) << platform::LogBuffer::text();
}

TEST_F(QVHeroGetDlgTest, TheAltarShowsATenDrawAnswerInTheResults) {
    // The answer below carries just a type, so the heroes have to be in the model before it
    // arrives.
    QVHeroModel::shared()->setLotteryHeros(heroes({{6009, 1, 1}, {6001, 1, 1}}));
    QVHeroAltarDlg::shared()->openDialog();
    frame();
    // Type 3 is the ten draw, which makes the altar open the results in the TEN variant.
    QVData* answer = QVJson::decode(R"({"type": 3})");
    QVHeroAltarDlg::shared()->getHeroCallback(QV_HERO_REP_SUCCESS, answer);
    answer->release();
    frame();
    QVHeroGetDlg* dialog = top<QVHeroGetDlg>();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(HEROGETDLG::TEN, dialog->getUI());
    EXPECT_TRUE(shown("btnReturn")) << "the altar waits behind";
    frameSeconds(2.7f);
    EXPECT_EQ(2, dialog->getRowCount());
    ASSERT_TRUE(tap("btnReturn"));
    EXPECT_EQ(nullptr, top<QVHeroGetDlg>());
    EXPECT_NE(nullptr, top<QVHeroAltarDlg>());
    // A success without any answer data has to be accepted too.
    QVHeroAltarDlg::shared()->getHeroCallback(QV_HERO_REP_SUCCESS, nullptr);
    // The altar is still open at this point, and it is shared, so it is closed before the test
    // ends.
    QVUIFacade::shared()->closeAllDialogs();
}

} // namespace
