/*
 * Feeds version update answers to the error handler and reads its reaction from the Java calls the
 * bridge recorded and from the director's end flag. The start parameters decide which of two call
 * codes goes out, and the address in the answer decides whether a call goes out at all. Device,
 * director and bridge are shared, so a case resets director and device, sets the start parameters,
 * builds the device and then clears the calls, in that order, before it runs the handler.
 */
#include "Game/QVErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVLanguage.h"
#include "support/LanguageFile.h"
#include "support/TempFolder.h"
#include "support/UITexts.h"

namespace Quarvel {
namespace {

// The error handler's answers to a version update, as the device is told them; the UI
// texts of the toolkit's tests in English.
class QVErrorHandlerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().reset();
        testsupport::useLanguageFile(writablePath() + "lang/", testsupport::uiLanguageRows());
        QVLanguage::shared()->init();
        platform::JavaBridge::shared().reset();
        QVDevice::purge();
    }
    void TearDown() override {
        QVDevice::purge();
        platform::JavaBridge::shared().reset();
        platform::Director::shared().reset();
        PlatformTest::TearDown();
    }
    static std::vector<std::vector<std::string>> invokes() {
        std::vector<std::vector<std::string>> out;
        for (const platform::JavaCall& call : platform::JavaBridge::shared().callsOf("invoke")) {
            std::vector<std::string> args;
            for (const platform::JavaArg& arg : call.arguments) {
                args.push_back(arg.type == platform::JavaArg::Type::Int ? std::to_string(arg.intValue) : arg.stringValue);
            }
            out.push_back(args);
        }
        return out;
    }
};

TEST_F(QVErrorHandlerTest, AnUpdateGoesToTheStoreOnlyForChineseGoogleBuilds) {
    struct Case {
        const char* label;
        const char* startParameters;
        bool store;
    };
    // Both conditions are needed: the second case changes the channel alone, the third the
    // language alone, and either change leads to the other call code and the end of the game.
    const Case cases[] = {
        {"zh-CN on Google Play", R"({"Language":"zh-CN","MOX_CHANNEL":"googleplay"})", true},
        {"zh-CN elsewhere", R"({"Language":"zh-CN","MOX_CHANNEL":"nuvaropay"})", false},
        {"English on Google Play", R"({"Language":"en","MOX_CHANNEL":"googleplay"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::Director::shared().reset();
        QVDevice::purge();
        QVDevice::setStartParameters(c.startParameters);
        // The purge dropped the last case's device, so this call builds one under the new start
        // parameters. Any Java calls made on the way are cleared next, which leaves the handler's
        // own.
        QVDevice::shared();
        platform::JavaBridge::shared().clearCalls();
        QVData answer(QVData::DATA_TYPE_OBJECT);
        answer.set("url", "http://store/qv");
        QVErrorHandler::shared()->showVersionUpdateCallback(&answer);
        if (c.store) {
            EXPECT_EQ((std::vector<std::vector<std::string>>{{"13", "http://store/qv"}}), invokes());
            EXPECT_FALSE(platform::Director::shared().isEnded());
        } else {
            EXPECT_EQ((std::vector<std::vector<std::string>>{{"3", "http://store/qv"}}), invokes());
            platform::Director::shared().mainLoop(0);
            EXPECT_TRUE(platform::Director::shared().isEnded());   // the game quits
        }
    }
}

// The update address comes from a server answer: only a web address is opened, in the
// store's page or the browser; any other is refused with a log line and the game goes on.
TEST_F(QVErrorHandlerTest, AnUpdateAddressOpensOnlyWhenItIsAWebAddress) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://store.example.com/qv", true},
        {"http://store.example.com/qv", true},
        {"HTTPS://store.example.com/qv", true},
        {"file:///etc/hostname", false},
        {"javascript:alert(1)", false},
        {"intent://details#Intent;end", false},
        {"market://details?id=com.quarvel.rts", false},
        {"httpx://store.example.com/qv", false},
        {" https://store.example.com/qv", false},
        {"https:store.example.com", false},
        {"", false},
    };
    // The first set leads to the store call, the second to the other one, so the address rule is
    // tried on both ways out.
    for (const char* parameters : {R"({"Language":"zh-CN","MOX_CHANNEL":"googleplay"})", R"({"Language":"en"})"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(parameters) + " " + c.url);
            platform::Director::shared().reset();
            QVDevice::purge();
            QVDevice::setStartParameters(parameters);
            QVDevice::shared();
            platform::JavaBridge::shared().clearCalls();
            platform::LogBuffer::clear();
            QVData answer(QVData::DATA_TYPE_OBJECT);
            answer.set("url", c.url);
            QVErrorHandler::shared()->showVersionUpdateCallback(&answer);
            // A quit would show after this pass of the main loop, so the check below that the game
            // goes on has something to rule out.
            platform::Director::shared().mainLoop(0);
            if (c.opens) {
                ASSERT_EQ(1u, invokes().size());
                // Argument 0 is the call code and argument 1 the address, which goes out as
                // received, capitals included.
                EXPECT_EQ(c.url, invokes()[0][1]);
            } else {
                EXPECT_TRUE(invokes().empty());
                EXPECT_FALSE(platform::Director::shared().isEnded());
                EXPECT_TRUE(platform::LogBuffer::contains("update address refused")) << platform::LogBuffer::text();
            }
        }
    }
}

} // namespace
} // namespace Quarvel
