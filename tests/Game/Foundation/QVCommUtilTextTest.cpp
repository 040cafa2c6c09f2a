/*
 * Checks how getTimeAgo words the age of a timestamp, measured against the device clock plus the
 * server's offset.
 */
#include "Foundation/QVCommUtil.h"

#include "Game/QVGameWorld.h"
#include "support/fixtures/QVCommUtilTextFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVCommUtilTextTest, TimeAgoOnTheServerClock) {
    const int32_t now = QVCommUtil::secondNow();
    // 90061 = 86400 + 3600 + 60 + 1; the last second is not shown.
    EXPECT_EQ(QVCommUtil::getTimeAgo(now - 90061), "1d1h1m ago");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now - 120), "2m ago");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now - 30), "just now");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now + 3600), "just now");   // in the future

    // The server is an hour ahead of the device.
    QVGameWorld::shared()->setServerTimeOffset(3600);
    EXPECT_EQ(QVCommUtil::getTimeAgo(now), "1h");
    // The offset makes this stamp's age 0.
    EXPECT_EQ(QVCommUtil::getTimeAgo(now + 3600), "just now");
}

} // namespace
