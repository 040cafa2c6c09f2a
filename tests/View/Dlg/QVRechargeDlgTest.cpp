/*
 * Drives the credit shop against a fixed table of six packs: how each row draws its credits,
 * bonus, price and picture, and what a tap does. SetUp feeds the table to QVRechargeProc before
 * the shop opens, and the tests then read the cells of the live table view by row, counted from 0,
 * so row 5 is "qv.p6". A tap on a pack leads to a store request or, with payments off, to a tip; a
 * tap above the panel closes the shop after a slide.
 */
#include "View/Dlg/QVRechargeDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVGlobals.h"
#include "Game/QVABTest.h"
#include "Game/QVRechargeProc.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "View/Core/QVUIFacade.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// Six packs of the server's recharge table, the sixth of 5000 credits with 500 bonus.
const char kPacks[] = R"({"recharge": {"CurrencySymbol": "$", "Currency": "USD",
    "qv.p1": {"p": 0.99, "c": 7, "a": 0, "o": 1},
    "qv.p2": {"p": 4.99, "c": 60, "a": 5, "o": 2},
    "qv.p3": {"p": 9.99, "c": 130, "a": 13, "o": 3},
    "qv.p4": {"p": 19.99, "c": 280, "a": 0, "o": 4},
    "qv.p5": {"p": 49.99, "c": 800, "a": 80, "o": 5},
    "qv.p6": {"p": 99.99, "c": 5000, "a": 500, "o": 6}}})";

class QVRechargeDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        // The harness rows lack the payments-off text, so it is appended with its key as its text,
        // which lets the tip be compared by key.
        useLanguage((testsupport::dialogLanguageRows() +
                     "\"string\",\"game\",\"ispaydisable\",\"ispaydisable\",\"\"\n").c_str());
        QVData* answer = QVJson::decode(kPacks);
        QVRechargeProc::shared()->setup(answer);
        answer->release();
    }
    // Several tests end with the shop still open, so it is closed before the harness is taken
    // down.
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    // Lets 0.2 s of frames run before a test looks at the shop; the result is null when the shop
    // is not the top dialog.
    QVRechargeDlg* open() {
        QVRechargeDlg::shared()->openDialog();
        frameSeconds(0.2f);
        return top<QVRechargeDlg>();
    }
    // Null when the table or its view does not exist yet or the row has no recharge cell, so tests
    // assert on it before using the cell.
    static QVRechargeCell* pack(int row) {
        auto* table = QVRechargeDlg::shared()->getTable();
        if (!table || !table->getTableViewControl()) return nullptr;
        return dynamic_cast<QVRechargeCell*>(table->getTableViewControl()->cellAtIndex(row));
    }
    static bool packShown(int row, const std::string& member) {
        QVRechargeCell* cell = pack(row);
        platform::Node* node = cell ? cell->memberNamed(member) : nullptr;
        return node && node->isVisible();
    }
    // The digit picture a sprite shows, "coins/5" for example; "-" when hidden.
    static std::string digit(int row, const std::string& member) {
        QVRechargeCell* cell = pack(row);
        auto* sprite = dynamic_cast<platform::Sprite*>(cell ? cell->memberNamed(member) : nullptr);
        if (!sprite || !sprite->isVisible()) return "-";
        if (!sprite->getTexture()) return "<none>";
        std::string path = sprite->getTexture()->getPath();
        // Drops a four-character extension, then keeps the last folder and the name: a path ending
        // in "coins/5.png" gives "coins/5". Without a parent folder the second rfind gives npos,
        // and npos + 1 wraps to 0, which keeps the whole text.
        path = path.substr(0, path.size() - 4);
        const size_t slash = path.rfind('/');
        const size_t folder = path.rfind('/', slash - 1);
        return path.substr(folder + 1);
    }
    // Members are numbered from 1, so prefix "Coin" with count 4 reads Coin1 to Coin4, joined by
    // spaces.
    static std::string digits(int row, const char* prefix, int count) {
        std::string shown;
        for (int i = 1; i <= count; ++i) shown += (i > 1 ? " " : "") + digit(row, prefix + std::to_string(i));
        return shown;
    }
    static std::string price(int row) {
        QVRechargeCell* cell = pack(row);
        auto* label = dynamic_cast<platform::Label*>(cell ? cell->memberNamed("m_lblMoney") : nullptr);
        return label ? label->getString() : "<none>";
    }
};

} // namespace

TEST_F(QVRechargeDlgTest, PacksShowTheirCreditsAndBonusInDigitPictures) {
    ASSERT_NE(nullptr, open());
    ASSERT_NE(nullptr, pack(5));
    EXPECT_EQ("coins/5 coins/0 coins/0 coins/0", digits(5, "Coin", 4));
    // Numbers are right-aligned in their slots: a bonus of 500 takes the last three of five, the
    // plus sign sits just before it and the slot left over is hidden. The sixth pack uses the red
    // pictures, the smaller bonuses below the green ones.
    EXPECT_EQ("- red/+ red/5 red/0 red/0", digits(5, "CoinAdd", 5));
    EXPECT_EQ("- coins/1 coins/3 coins/0", digits(2, "Coin", 4));
    EXPECT_EQ("- - green/+ green/1 green/3", digits(2, "CoinAdd", 5));
    EXPECT_EQ("- - - coins/7", digits(0, "Coin", 4));
    EXPECT_EQ("- - - - -", digits(0, "CoinAdd", 5)) << "no bonus, no sprites";
    EXPECT_EQ("- - - - -", digits(3, "CoinAdd", 5));
    EXPECT_EQ("- - - green/+ green/5", digits(1, "CoinAdd", 5));
}

TEST_F(QVRechargeDlgTest, TheSixthPackIsHotAndEachShowsItsOwnPicture) {
    ASSERT_NE(nullptr, open());
    for (int row = 0; row < 6; ++row) {
        ASSERT_NE(nullptr, pack(row)) << row;
        EXPECT_EQ(row == 5, packShown(row, "SprHot")) << row;
        EXPECT_EQ(row == 5, packShown(row, "light2")) << row;
        // Rows 2 to 4 carry light1 and row 5 carries light2 instead; the first two rows have
        // neither.
        EXPECT_EQ(row >= 2 && row <= 4, packShown(row, "light1")) << row;
        EXPECT_FALSE(packShown(row, "NodeLight"));
        for (int picture = 1; picture <= 6; ++picture) {
            EXPECT_EQ(picture == row + 1, packShown(row, "Money" + std::to_string(picture))) << row << " " << picture;
        }
    }
}

TEST_F(QVRechargeDlgTest, PricesShowTheSymbolOrWithoutOneTheCurrencyCode) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("$ 0.99", price(0));
    EXPECT_EQ("$ 99.99", price(5));
    QVRechargeDlg::shared()->closeDialog();
    // The symbol is cleared while the shop is closed, and the next opening must build its price
    // labels from the currency code.
    QVGlobals::shared()->priceCurrency.clear();
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("USD 4.99", price(1));
}

TEST_F(QVRechargeDlgTest, ATappedPackStartsItsPurchase) {
    ASSERT_NE(nullptr, open());
    tapAt(centreOf(pack(2)->getLayoutRoot()));
    EXPECT_EQ(2, QVRechargeDlg::shared()->getChosen());
    // The request is counted only after two seconds have been run, not straight after the tap.
    seconds(2);
    EXPECT_EQ(1, serverRequestsOf("store"));
    EXPECT_EQ(nullptr, topDialog()) << "the shop closes";
}

TEST_F(QVRechargeDlgTest, WithPaymentsOffATapOnlyTellsSoAndCloses) {
    QVABTest::shared()->payEnable = false;
    ASSERT_NE(nullptr, open());
    tapAt(centreOf(pack(0)->getLayoutRoot()));
    EXPECT_EQ(std::vector<std::string>{"ispaydisable"}, tips());
    EXPECT_EQ(nullptr, topDialog());
    // Waits as long as the purchase test does, so a request sent with a delay would be counted
    // here too.
    seconds(2);
    EXPECT_EQ(0, serverRequestsOf("store"));
}

TEST_F(QVRechargeDlgTest, ATapAboveThePanelSlidesItDownAndCloses) {
    QVRechargeDlg* shop = open();
    ASSERT_NE(nullptr, shop);
    EXPECT_FLOAT_EQ(0, shop->memberNamed("nodeContainer")->getPositionY());
    EXPECT_FLOAT_EQ(70, shop->getTable()->getPositionY());
    tapAt(platform::Vec2(500, 700));
    EXPECT_EQ(shop, topDialog()) << "it slides down first";
    frameSeconds(0.2f);
    EXPECT_EQ(nullptr, topDialog());
    // Panel and table move down by the same 370: from 0 to -370 and from 70 to -300. The shop is
    // read after it has closed, so the object must outlive its closing.
    EXPECT_FLOAT_EQ(-370, shop->memberNamed("nodeContainer")->getPositionY());
    EXPECT_FLOAT_EQ(-300, shop->getTable()->getPositionY());
    EXPECT_EQ(1u, shop->getOpenCount());
}
