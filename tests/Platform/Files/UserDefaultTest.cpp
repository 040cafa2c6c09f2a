/*
 * Checks that settings kept by the shared store are still there, or still gone, once purge has
 * forced a reopen.
 */
#include "Platform/Files/UserDefault.h"

#include "support/TempFolder.h"

using platform::UserDefault;

class UserDefaultTest : public testsupport::PlatformTest {};

TEST_F(UserDefaultTest, ValuesSurviveAReopenAfterFlush) {
    UserDefault::shared().setStringForKey("config_version", "12");
    // Key and value both carry characters that a text file may alter, the carriage return
    // included, and must come back byte for byte.
    UserDefault::shared().setStringForKey("odd key\twith\\escapes", "line one\nline two\r\n");
    ASSERT_TRUE(UserDefault::shared().flush());
    UserDefault::purge();

    EXPECT_EQ(UserDefault::shared().getStringForKey("config_version"), "12");
    EXPECT_EQ(UserDefault::shared().getStringForKey("odd key\twith\\escapes"), "line one\nline two\r\n");
    EXPECT_EQ(UserDefault::shared().getStringForKey("absent"), "");
    EXPECT_EQ(UserDefault::shared().getStringForKey("absent", "fallback"), "fallback");
}

TEST_F(UserDefaultTest, DeletedKeysStayDeletedAfterReopen) {
    UserDefault::shared().setStringForKey("a", "1");
    UserDefault::shared().setStringForKey("b", "2");
    UserDefault::shared().flush();
    // No flush follows the deletion here: if it stayed in memory only, the reopen would bring back
    // "a" from the earlier flush.
    UserDefault::shared().deleteValueForKey("a");
    UserDefault::purge();
    EXPECT_FALSE(UserDefault::shared().hasKey("a"));
    EXPECT_EQ(UserDefault::shared().getStringForKey("b"), "2");
}
