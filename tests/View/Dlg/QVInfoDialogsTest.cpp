/*
 * Pins two static helpers: amountText, which turns a float into display text, and isMine, which
 * accepts types 50 and 51 and refuses their neighbours 49 and 52.
 */
#include "View/Dlg/QVInfoDialogs.h"

#include <gtest/gtest.h>

namespace Quarvel {
namespace {

TEST(QVInfoDialogsTest, AmountsShowWholeNumbersPlainAndFractionsShort) {
    struct Case {
        float amount;
        const char* shown;
    };
    // 2500000 must keep all its digits, without an exponent.
    const Case cases[] = {{0, "0"}, {12, "12"}, {-3, "-3"}, {1.5f, "1.5"}, {0.25f, "0.25"}, {2500000, "2500000"}};
    for (const Case& c : cases) EXPECT_EQ(c.shown, QVInfoDialogs::amountText(c.amount)) << c.amount;
}

TEST(QVInfoDialogsTest, OnlyTheTwoMinesAreMines) {
    for (int type : {50, 51}) EXPECT_TRUE(QVInfoDialogs::isMine(type)) << type;
    for (int type : {0, 49, 52, 301}) EXPECT_FALSE(QVInfoDialogs::isMine(type)) << type;
}

} // namespace
} // namespace Quarvel
