#include "Foundation/QVCommUtil.h"

#include <gtest/gtest.h>

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Clock.h"
#include "support/LanguageFile.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

// The "ago" texts and their units, in English and Chinese, as in the foundation's test of
// the texts.
const char* kLanguage =
    "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n"
    "\"string\",\"game\",\"global_days\",\" days\",\"天\"\n"
    "\"string\",\"game\",\"global_hours\",\" hours\",\"小时\"\n"
    "\"string\",\"game\",\"global_minutes\",\" minutes\",\"分钟\"\n"
    "\"string\",\"game\",\"global_seconds\",\" seconds\",\"秒\"\n"
    "\"string\",\"game\",\"global_days_short\",\"d\",\"天\"\n"
    "\"string\",\"game\",\"global_hours_short\",\"h\",\"时\"\n"
    "\"string\",\"game\",\"global_minutes_short\",\"m\",\"分\"\n"
    "\"string\",\"game\",\"global_seconds_short\",\"s\",\"秒\"\n"
    "\"string\",\"game\",\"chatui_time_d\",\"#v1#d\",\"#v1#天\"\n"
    "\"string\",\"game\",\"chatui_time_h\",\"#v1#h\",\"#v1#时\"\n"
    "\"string\",\"game\",\"chatui_time_m\",\"#v1#m ago\",\"#v1#分前\"\n"
    "\"string\",\"game\",\"chatui_time_now\",\"just now\",\"刚刚\"\n";

class QVCommUtilTextTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::JavaBridge::shared().reset();
        QVDevice::purge();
        QVLanguage::purge();
        testsupport::useLanguageFile(assets_.path(), kLanguage);
        useDeviceLanguage("en");
    }
    void TearDown() override {
        QVLanguage::purge();
        QVDevice::purge();
        PlatformTest::TearDown();
    }

    void useDeviceLanguage(const std::string& code) {
        QVDevice::setStartParameters(("{\"Language\":\"" + code + "\"}").c_str());
        QVLanguage::purge();
        QVLanguage::shared()->init();
    }

    testsupport::TempFolder assets_;
};

TEST_F(QVCommUtilTextTest, TimeAgoOnTheServerClock) {
    const int32_t now = QVCommUtil::secondNow();
    EXPECT_EQ(QVCommUtil::getTimeAgo(now - 90061), "1d1h1m ago");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now - 120), "2m ago");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now - 30), "just now");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now + 3600), "just now");   // in the future

    // The server is an hour ahead of the device.
    QVGameWorld::shared()->setServerTimeOffset(3600);
    EXPECT_EQ(QVCommUtil::getTimeAgo(now), "1h");
    EXPECT_EQ(QVCommUtil::getTimeAgo(now + 3600), "just now");
}

} // namespace
