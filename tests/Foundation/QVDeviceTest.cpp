/*
 * Drives QVDevice from both sides of its Java boundary and checks what crosses it. Values enter
 * through the exported Java_com_nuvarotech functions and are read back with the static getters,
 * while outgoing calls are taken from the records of JavaBridge. The device binding, the bridge,
 * the log and the director are shared by the whole process, so tests purge or reset them between
 * scenarios. Binding happens on the first QVDevice::shared(), which is why tests that count calls
 * run it first and then clear the records.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVDeviceFixture.h"

namespace {

class QVDeviceTest : public QVDeviceFixture {
protected:
    // The arguments of a recorded call as texts, ints written in decimal.
    static std::vector<std::string> arguments(const platform::JavaCall& call) {
        // Arguments that are not Int are read through stringValue. The expected lists below
        // therefore write "" where the caller passed null.
        std::vector<std::string> out;
        for (const platform::JavaArg& arg : call.arguments) {
            out.push_back(arg.type == platform::JavaArg::Type::Int ? std::to_string(arg.intValue)
                                                                   : arg.stringValue);
        }
        return out;
    }
};

TEST_F(QVDeviceTest, DeviceValuesReadTheStartParametersOrTheirDefaults) {
    struct Case {
        std::string (*read)();
        const char* parameter;
        const char* fallback;
    };
    // Each row pairs a getter with the start parameter it reads and the text it gives while no
    // start text has arrived.
    const Case cases[] = {
        {&QVDevice::getEmailAddress, "Mail", ""},
        {&QVDevice::getAppVersion, "VersionName", "1.0.0"},
        {&QVDevice::getAppName, "AppName", "1.0.0"},
        {&QVDevice::getCountry, "Country", "CN"},
        {&QVDevice::getLanguage, "Language", "zh-CN"},
        {&QVDevice::getPhoneCard, "SimType", "zh-CN"},
        {&QVDevice::getDeviceName, "DeviceName", ""},
        {&QVDevice::getDeviceVersion, "DeviceVersion", ""},
        {&QVDevice::getWifiApnName, "WifiApn", ""},
        {&Quarvel::getGooglePlusId, "GooglePlusId", ""},
    };
    // This has to run before initApp, because afterwards the parameters hide the fallbacks.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.fallback) << c.parameter << " before the start";

    std::string json = "{";
    // The size is 1 while only the brace is there, so the first entry gets no comma. Each value
    // carries its own key, as in "Mail":"v-Mail", so a getter that reads another key fails.
    for (const Case& c : cases) json += std::string(json.size() > 1 ? "," : "") + "\"" + c.parameter + "\":\"v-" + c.parameter + "\"";
    json += "}";
    Java_com_nuvarotech_mox2_Quarvel2_initApp(json.c_str());
    for (const Case& c : cases) EXPECT_EQ(c.read(), std::string("v-") + c.parameter) << c.parameter;
    EXPECT_EQ(QVDevice::getOSName(), "android");
    EXPECT_FALSE(QVDevice::isLowEnd());
}

TEST_F(QVDeviceTest, StartTextThatIsNotAnObjectLeavesTheDefaults) {
    // The four texts are a valid JSON array, plain words, nothing at all and an object cut off in
    // the middle.
    for (const char* text : {"[\"Country\",\"DE\"]", "not json", "", "{\"Country\":"}) {
        // The good start comes first so that "CN" proves something: the bad text must throw away
        // the earlier "FR" and not merely be ignored.
        Java_com_nuvarotech_mox2_Quarvel2_initApp("{\"Country\":\"FR\"}");
        Java_com_nuvarotech_mox2_Quarvel2_initApp(text);
        EXPECT_EQ(QVDevice::getCountry(), "CN") << text;
    }
    // A null start text still leaves a parameter object to ask, with no entries in it.
    Java_com_nuvarotech_mox2_Quarvel2_initApp(nullptr);
    EXPECT_EQ(QVDevice::getStartParameters()->count(), 0);
}

TEST_F(QVDeviceTest, StartParametersNeverLogPersonalValues) {
    Java_com_nuvarotech_mox2_Quarvel2_initApp(
        "{\"IMEI\":\"356938035643809\",\"Mail\":\"ann@example.com\",\"PushId\":\"push-secret\","
        "\"UUID\":\"uuid-secret\",\"MacAddress\":\"aa:bb:cc\",\"Country\":\"DE\"}");
    // This is a copy of the log as it stands now; later messages do not appear in it.
    const std::string log = platform::LogBuffer::text();
    for (const char* secret : {"356938035643809", "ann@example.com", "push-secret", "uuid-secret", "aa:bb:cc"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
    // The names must still be logged. Without this check the loop above would also pass if nothing
    // had been written.
    EXPECT_TRUE(platform::LogBuffer::contains("IMEI=<hidden>"));
    EXPECT_TRUE(platform::LogBuffer::contains("Country=DE"));
    // Hiding concerns the log alone, the getter still returns the full value.
    EXPECT_EQ(QVDevice::getPushToken(), "push-secret");

    QVDevice::getDeviceId();   // the chosen id travels to Java, not to the log
    // The log is fetched again because the copy above was made before the id was chosen.
    EXPECT_EQ(platform::LogBuffer::text().find("356938035643809"), std::string::npos);
}

TEST_F(QVDeviceTest, MetaDataAnswersBuildSettingsWithoutJava) {
    JavaBridge::shared().setMetaData("SDK_KEY", "abc");
    QVDevice::shared();
    // Binding may leave records of its own, and the check for no calls is meant for the two reads
    // below only.
    JavaBridge::shared().clearCalls();
    EXPECT_EQ(QVDevice::getMetaData("SERVER_URL"), "qv2");
    EXPECT_EQ(QVDevice::getMetaData("MOX_CHANNEL"), "googleplay");
    EXPECT_TRUE(JavaBridge::shared().calls().empty());
    // SDK_KEY is known only to the bridge, so this value has to come from there.
    EXPECT_EQ(QVDevice::getMetaData("SDK_KEY"), "abc");
    EXPECT_EQ(QVDevice::getMetaData("MISSING"), "") << "a Java null is the empty text";
    // A start parameter of the same name goes before the built-in channel, which was "googleplay"
    // a moment ago.
    Java_com_nuvarotech_mox2_Quarvel2_initApp("{\"MOX_CHANNEL\":\"nuvaropay\"}");
    EXPECT_EQ(QVDevice::getMetaData("MOX_CHANNEL"), "nuvaropay");
}

TEST_F(QVDeviceTest, DeviceIdIsChosenOnceAndKeptByJava) {
    struct Case {
        const char* label;
        const char* start;
        const char* expected;
    };
    // The rows walk down the order of choice: IMEI, MacAddress, PushId, UUID. An IMEI of only ones
    // or only zeros counts as none, and so does an empty text, so the fourth row passes over three
    // values and ends at "u".
    const Case cases[] = {
        {"imei", "{\"IMEI\":\"356938035643809\",\"MacAddress\":\"m\",\"PushId\":\"p\",\"UUID\":\"u\"}", "356938035643809"},
        {"ones imei", "{\"IMEI\":\"111111111111111\",\"MacAddress\":\"m\",\"PushId\":\"p\",\"UUID\":\"u\"}", "m"},
        {"zeros imei, no mac", "{\"IMEI\":\"000000000000000\",\"PushId\":\"p\",\"UUID\":\"u\"}", "p"},
        {"ones imei, empty mac and push id", "{\"IMEI\":\"111111111111111\",\"MacAddress\":\"\",\"PushId\":\"\",\"UUID\":\"u\"}", "u"},
        {"nothing", "{}", ""},
    };
    for (const Case& c : cases) {
        // Without the reset the id stored by the first row would answer for all the others.
        JavaBridge::shared().reset();   // a fresh installation
        QVDevice::purge();
        Java_com_nuvarotech_mox2_Quarvel2_initApp(c.start);
        EXPECT_EQ(QVDevice::getDeviceId(), c.expected) << c.label;
        // The "?" tells an id that was never stored from one stored as empty. The last row expects
        // the empty text to be stored.
        EXPECT_EQ(JavaBridge::shared().persistedValue("Nuvaro_PLX_DeviceId").value_or("?"), c.expected) << c.label;
    }

    // The next start of the same installation, with a different IMEI.
    JavaBridge::shared().reset();
    QVDevice::purge();
    Java_com_nuvarotech_mox2_Quarvel2_initApp("{\"IMEI\":\"111111111111111\",\"PushId\":\"p\"}");
    ASSERT_EQ(QVDevice::getDeviceId(), "p");
    // Only the process side is dropped here. The bridge is not reset, so it keeps "p" as a real
    // restart would.
    QVDevice::purge();
    Java_com_nuvarotech_mox2_Quarvel2_initApp("{\"IMEI\":\"356938035643809\"}");
    // This IMEI would win on a fresh installation, as the first row shows, but the stored id goes
    // first.
    EXPECT_EQ(QVDevice::getDeviceId(), "p");
    JavaBridge::shared().setPersistedValue("Nuvaro_PLX_DeviceId", "changed");
    EXPECT_EQ(QVDevice::getDeviceId(), "p") << "cached for the process";
}

TEST_F(QVDeviceTest, ReferrerFallsBackToJavaThenToCountryOsAndChannel) {
    Java_com_nuvarotech_mox2_Quarvel2_initApp("{\"Reffer\":\"utm_source=ad\"}");
    EXPECT_EQ(QVDevice::getReferrer(), "utm_source=ad");

    // The purge also drops the start parameters, otherwise "Reffer" would still answer.
    QVDevice::purge();
    JavaBridge::shared().setPersistedValue("referrerQV2", "from-java");
    EXPECT_EQ(QVDevice::getReferrer(), "from-java");

    QVDevice::purge();
    JavaBridge::shared().reset();
    // With neither source left the text is put together from the default country, mox@ with the
    // system name, and the built-in channel.
    EXPECT_EQ(QVDevice::getReferrer(), "CN;mox@android;googleplay");
    QVDevice::purge();
    Java_com_nuvarotech_mox2_Quarvel2_initApp("{\"Country\":\"DE\",\"MOX_CHANNEL\":\"nuvaropay\"}");
    EXPECT_EQ(QVDevice::getReferrer(), "DE;mox@android;nuvaropay");
}

TEST_F(QVDeviceTest, InvokeDropsTextsAfterTheFirstNull) {
    QVDevice::shared();
    JavaBridge::shared().clearCalls();
    // The null ends the list, so "lost" must not appear among the recorded arguments.
    QVDevice::invoke(3, "http://example.com", nullptr, "lost");
    QVDevice::invoke(5);
    QVDevice::invoke(9, nullptr, "lost");
    // Unlike invoke, the dialog keeps its nulls as empty texts, since each text has a fixed place:
    // "no" must stay the fifth one.
    QVDevice::showAlertDialog("APP_EXIT", nullptr, "msg", nullptr, "no");
    Quarvel::restart_game();
    QVDevice::openUrl("http://a/b");
    QVDevice::registerRemoteNotifiy();

    const auto calls = JavaBridge::shared().callsOf("invoke");
    ASSERT_EQ(calls.size(), 7u);
    // One row per call above, in the same order. The helpers are all sent as invoke with a number
    // of their own: 6 for the dialog, 1 for the restart, 3 for a URL and 12 for remote
    // notifications.
    const std::vector<std::vector<std::string>> expected = {
        {"3", "http://example.com"}, {"5"}, {"9"}, {"6", "APP_EXIT", "", "msg", "", "no"},
        {"1"}, {"3", "http://a/b"}, {"12"}};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(arguments(calls[i]), expected[i]) << i;
    // The signature has one String, so it is made from the texts that remain and not from those
    // passed in.
    EXPECT_EQ(calls[0].signature, "(ILjava/lang/String;)V");
    EXPECT_TRUE(platform::LogBuffer::contains("call java function invoke 1"));
    EXPECT_TRUE(platform::LogBuffer::contains("call java function invoke 5"));
}

TEST_F(QVDeviceTest, InvokeTwoEndsTheGameAndTheProcess) {
    QVDevice::shared();
    JavaBridge::shared().clearCalls();
    auto& director = platform::Director::shared();
    // Another number serves as the control, and the loop is run so that a delayed end would show
    // as well.
    QVDevice::invoke(5);
    director.mainLoop(0.025f);
    EXPECT_FALSE(director.isEnded());
    EXPECT_FALSE(platform::Application::isExitRequested());

    QVDevice::invoke(2);
    const auto calls = JavaBridge::shared().callsOf("invoke");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(arguments(calls[1]), std::vector<std::string>{"2"}) << "Java hears of it first";
    // The exit request is there at once, while the director is looked at after a turn of its loop.
    EXPECT_TRUE(platform::Application::isExitRequested());
    director.mainLoop(0.025f);
    EXPECT_TRUE(director.isEnded());
}

TEST_F(QVDeviceTest, NotificationIdIsTheHashOfTheKey) {
    QVDevice::shared();
    QVDevice::sendNotify("units_ready", "Your army is ready", 600, "Quarvel", nullptr);
    // The same key gives the same id, so this message takes the place of the first: three sends
    // leave two notifications.
    QVDevice::sendNotify("units_ready", "Your army is ready soon", 300, nullptr, nullptr);
    QVDevice::sendNotify("fort_battle", "Battle!", 60, "Quarvel", "x");
    const int id = Quarvel::QVStringUtil::calcHashKey("units_ready");
    const auto sends = JavaBridge::shared().callsOf("sendNotify");
    ASSERT_EQ(sends.size(), 3u);
    // The recorded order is not that of sendNotify: the id comes first, the title stands before
    // the message and the number 600 is last.
    EXPECT_EQ(arguments(sends[0]), (std::vector<std::string>{std::to_string(id), "", "Quarvel", "Your army is ready", "600"}));
    EXPECT_EQ(arguments(sends[1])[0], arguments(sends[0])[0]);
    EXPECT_EQ(arguments(sends[1])[2], "") << "a null title is passed as empty";
    EXPECT_EQ(JavaBridge::shared().notifications().size(), 2u);
    EXPECT_EQ(JavaBridge::shared().notifications().at(id).message, "Your army is ready soon");

    // Cancelling takes the key, not the id, and must reach the same hash.
    QVDevice::cancelNotify("units_ready");
    EXPECT_EQ(arguments(JavaBridge::shared().callsOf("cancelNotify").at(0)), (std::vector<std::string>{std::to_string(id)}));
    EXPECT_EQ(JavaBridge::shared().notifications().count(id), 0u);
}

TEST_F(QVDeviceTest, BindingFailuresLeaveMethodsUnboundAndHarmless) {
    // The method has to go before the first shared(), because binding looks the methods up only
    // then.
    JavaBridge::shared().removeStaticMethod(JavaBridge::kDeviceHelperClass, "getValue",
                                            "(Ljava/lang/String;)Ljava/lang/String;");
    QVDevice::shared();
    EXPECT_TRUE(platform::LogBuffer::contains(
        "Failed to get function getValue by [getValue][(Ljava/lang/String;)Ljava/lang/String;]"));
    // One method out of 13 is gone and the other 12 are still bound, so the WiFi question below is
    // answered by Java.
    EXPECT_TRUE(platform::LogBuffer::contains("DeviceHelper functions count: 12"));
    EXPECT_EQ(QVDevice::getValue("k"), "");
    EXPECT_TRUE(QVDevice::isWifiEnabled());

    QVDevice::purge();
    JavaBridge::shared().reset();
    // The class is removed after the reset, since the reset brings back what was removed before.
    JavaBridge::shared().removeClass(JavaBridge::kDeviceHelperClass);
    platform::LogBuffer::clear();
    QVDevice::shared();
    EXPECT_TRUE(platform::LogBuffer::contains("Failed to get class"));
    // With no class at all the yes-or-no questions answer false, where the same bridge said true
    // above.
    EXPECT_FALSE(QVDevice::isWifiEnabled());
    EXPECT_FALSE(QVDevice::isConnectedToNetwork());
    QVDevice::invoke(3, "u");
    EXPECT_EQ(QVDevice::getMetaData("X"), "");
    EXPECT_TRUE(JavaBridge::shared().calls().empty());

    // A purge allows a new binding, and with the class restored all 13 methods are found.
    QVDevice::purge();
    JavaBridge::shared().reset();
    QVDevice::shared();
    EXPECT_TRUE(platform::LogBuffer::contains("DeviceHelper functions count: 13"));
}

TEST_F(QVDeviceTest, BindingHandsTheJavaVmToTheAnalyticsSdkBeforeLoadingMethods) {
    JavaBridge::shared().setGetEnvFails(true);   // the hand-over does not depend on the JNI steps
    QVDevice::shared();
    platform::AnalyticsSdk& analytics = platform::AnalyticsSdk::shared();
    EXPECT_EQ(analytics.javaVM(), JavaBridge::shared().getJavaVM());
    EXPECT_EQ(analytics.javaVMHandOvers(), 1);
    const std::string log = platform::LogBuffer::text();
    ASSERT_NE(log.find("init TDGA"), std::string::npos);
    // Comparing the positions of two log messages shows which was written first.
    EXPECT_LT(log.find("init TDGA"), log.find("start load DeviceHelper functions"));

    QVDevice::shared();
    EXPECT_EQ(analytics.javaVMHandOvers(), 1) << "bound once per process";
}

TEST_F(QVDeviceTest, RealInvokeCHandsEventsToTheMainThread) {
    QVDevice::shared();   // binds on this, the main thread
    Java_com_nuvarotech_ext_DeviceHelper_RealInvokeC(4, "token-main");
    EXPECT_EQ(QVDevice::getPushToken(), "token-main") << "on the main thread at once";
    EXPECT_FALSE(platform::LogBuffer::contains("token-main"));

    // Joining at once means the event has been delivered before the next check, so the old token
    // there shows that it waits for the main loop and not for the thread.
    std::thread([] { Java_com_nuvarotech_ext_DeviceHelper_RealInvokeC(4, "token-other"); }).join();
    EXPECT_EQ(QVDevice::getPushToken(), "token-main") << "not before the main loop runs";
    platform::Director::shared().mainLoop(0.025f);
    EXPECT_EQ(QVDevice::getPushToken(), "token-other");

    // Number 7 stands for no event that touches the token or ends the game.
    Java_com_nuvarotech_ext_DeviceHelper_RealInvokeC(7, "ignored");
    EXPECT_EQ(QVDevice::getPushToken(), "token-other");
    EXPECT_FALSE(platform::Director::shared().isEnded());
    // Event 0 is accepted without a text. Its message is logged at once, the end of the game is
    // checked after the loop has run.
    Java_com_nuvarotech_ext_DeviceHelper_RealInvokeC(0, nullptr);
    EXPECT_TRUE(platform::LogBuffer::contains("call onActivityDestroy from java"));
    platform::Director::shared().mainLoop(0.025f);
    EXPECT_TRUE(platform::Director::shared().isEnded());
}

TEST_F(QVDeviceTest, ShakeEntryPointRaisesOneDispatch) {
    struct Listener : Quarvel::IQVShake {
        void onShake() override { ++calls; }
        int calls = 0;
    } listener;
    // Starts from an empty manager, so listeners of other tests cannot take part.
    Quarvel::QVShakeManager::purge();
    Quarvel::QVShakeManager::shared()->addShakeListener(&listener);
    std::thread([] {
        Java_com_nuvarotech_ext_ShakeHelper_onAndroidCallback();
        // Two shakes before one tick must be merged into one onShake call.
        Java_com_nuvarotech_ext_ShakeHelper_onAndroidCallback();
    }).join();
    Quarvel::QVShakeManager::shared()->tick();
    EXPECT_EQ(listener.calls, 1);
    // The listener lives on this stack frame, so the manager that was given its address has to go
    // first.
    Quarvel::QVShakeManager::purge();
}

TEST_F(QVDeviceTest, UrlEncodeAndExit) {
    // A space becomes %20 and not a plus sign.
    EXPECT_EQ(QVDevice::URLEncode("a b&c"), "a%20b%26c");
    QVDevice::log("hello");
    EXPECT_TRUE(platform::LogBuffer::contains("(QVDevice)hello"));
    EXPECT_FALSE(QVDevice::Kamcord_isRecording());
    // Starting a recording changes nothing, the answer stays false.
    QVDevice::Kamcord_startRecording();
    EXPECT_FALSE(QVDevice::Kamcord_isRecording());
    EXPECT_FALSE(QVDevice::Kamcord_isEnabled());
    QVDevice::exitApp();
    platform::Director::shared().mainLoop(0.025f);
    EXPECT_TRUE(platform::Director::shared().isEnded());
    // This is the difference from invoke(2), which asks for the process to exit as well.
    EXPECT_FALSE(platform::Application::isExitRequested()) << "ending the game alone leaves the process";
}

} // namespace
