/*
 * Checks how a number of seconds becomes a text of days, hours, minutes and seconds, both with a
 * chosen number of parts and spelling and with units that follow the device language set by the
 * fixture.
 */
#include "Foundation/QVCommUtil.h"

#include "support/fixtures/QVCommUtilTextFixture.h"

using namespace Quarvel;

namespace {

struct DurationCase {
    int32_t seconds;
    int maxParts;
    bool isShort;
    const char* text;
};

TEST_F(QVCommUtilTextTest, DurationsInWords) {
    const DurationCase cases[] = {
        {90061, 2, true, "1d1h"},           // days and hours only
        {86405, 2, true, "1d5s"},           // zero parts are skipped without counting
        {3725, 3, false, "1 hours2 minutes5 seconds"},
        {3725, 1, true, "1h"},
        {59, 4, true, "59s"},
        {0, 3, true, "0"},
        {-5, 3, true, ""},
        {125, 0, true, ""},
    };
    for (const DurationCase& c : cases) {
        // 3725 is 3600 + 2 * 60 + 5, so three parts give 1 hour, 2 minutes and 5 seconds, while
        // one part keeps only the hour and drops the rest without rounding.
        EXPECT_EQ(QVCommUtil::getClockTimeString(c.seconds, c.maxParts, c.isShort), c.text)
            << c.seconds << " in " << c.maxParts;
    }
    EXPECT_EQ(QVGlobals::toTime(93784, false, true), "1d2h3m");   // three parts, short
}

TEST_F(QVCommUtilTextTest, ShortDurationsFollowTheDeviceLanguage) {
    EXPECT_EQ(QVCommUtil::getLanguage(), "en");
    EXPECT_EQ(QVCommUtil::getClockTimeString2(3725, 2), "1h2m");
    useDeviceLanguage("zh-CN");
    EXPECT_EQ(QVCommUtil::getClockTimeString2(3725, 2), "1时2分");
    useDeviceLanguage("de");   // no short units of its own
    EXPECT_EQ(QVCommUtil::getClockTimeString2(90061, 4), "1D1H1M1S");
    EXPECT_EQ(QVCommUtil::getClockTimeString2(0, 4), "0");
}

} // namespace
