#include <gtest/gtest.h>

#include <string>

#include "support/GatewayWorld.h"

namespace {

using namespace Quarvel;

using QVGatewayTest = testsupport::GatewayTest;

std::string text(QVData* record, const char* key) {
    return record ? record->getString(key) : "";
}

TEST_F(QVGatewayTest, RefusesGameCallsWithoutModAndAct) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "base");
    request->set("act", "");
    EXPECT_EQ(0, gateway_->send(request, nullptr, recorder_, &testsupport::AnswerRecorder::onAnswer));
    EXPECT_EQ(0, gateway_->send(nullptr, "", recorder_, &testsupport::AnswerRecorder::onAnswer));
    EXPECT_EQ(0u, gateway_->getQueueSize());
    // An explicit address takes data without them.
    EXPECT_EQ(1, gateway_->send(request, (server_.baseUrl() + "/payment/pay_callback_google_v3.php").c_str(),
                                recorder_, &testsupport::AnswerRecorder::onAnswer));
    request->release();
    EXPECT_EQ(1u, gateway_->getQueueSize());
}

TEST_F(QVGatewayTest, CommonFieldsAndSignature) {
    struct Case {
        const char* label;
        const char* mod;
        const char* act;
        bool session;        // the player has a session
        bool tutorial;
        const char* signingValue;
        bool signedCall;     // "hn" and "h" present
        bool signatureOk;    // as the server found it
        bool sessionFields;  // "s", "suid", "sid" present
        bool configHash;     // "cvh" present
    };
    const Case cases[] = {
        {"signed call with a session", "base", "load", true, false, nullptr, true, true, true, false},
        {"signed call without a session", "gift", "get", false, false, nullptr, true, true, false, false},
        {"unsigned call", "store", "purchase2", true, false, nullptr, false, false, true, false},
        {"user/check sends the config hash, not the session", "user", "check", true, false, nullptr, true, true,
         false, true},
        {"in the tutorial", "base", "save", true, true, nullptr, true, true, false, true},
        {"another signing value", "base", "load", true, false, "qv-other-signing-value-000000000", true, false,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server_.reset());
        ::setenv("QV_SERVER_HASH", c.signingValue ? c.signingValue : testsupport::testSigningValue(), 1);
        QVStorage::purge();
        QVLoginUser::shared()->setSession(c.session ? "sess-1" : "");
        QVLoginUser::shared()->setUserId(7);
        QVLoginUser::shared()->setServerId(3);
        QVLoginUser::shared()->setInTutorial(c.tutorial);
        QVConfigs::shared()->setConfigVersion("1.2.3");

        QVData* request = QVJson::decode(R"({"userid":7,"baseid":8,"delta":{"x":1},"note":"a&b"})");
        request->set("mod", c.mod);
        request->set("act", c.act);
        ASSERT_EQ(1, gateway_->send(request, nullptr, recorder_, &testsupport::AnswerRecorder::onAnswer));
        ASSERT_TRUE(tickAndAnswer());
        // The caller's record is not touched: the gateway works on its copy.
        EXPECT_FALSE(request->hasProperty("lt"));
        EXPECT_FALSE(request->hasProperty("v"));
        EXPECT_FALSE(request->getItem("delta")->hasProperty("lt"));
        request->release();

        QVData* seen = serverRequests();
        ASSERT_EQ(1, seen->count());
        QVData* fields = seen->getItem(0)->getItem("fields");
        const std::string lt = std::to_string(platform::Clock::epochSeconds());
        EXPECT_EQ(lt, text(fields, "lt"));
        EXPECT_EQ("1.0.0", text(fields, "v"));
        EXPECT_EQ("1.2.3", text(fields, "cv"));
        EXPECT_EQ("a&b", text(fields, "note"));
        QVData* delta = QVJson::decode(text(fields, "delta").c_str());
        ASSERT_NE(nullptr, delta);
        EXPECT_EQ(lt, text(delta, "lt"));
        delta->release();
        EXPECT_EQ(c.signedCall, fields->hasProperty("hn"));
        EXPECT_EQ(c.signedCall, fields->hasProperty("h"));
        if (c.signedCall) {
            EXPECT_EQ(32u, text(fields, "h").size());
            EXPECT_EQ(c.signatureOk, seen->getItem(0)->getBoolean("signature_ok"));
        } else {
            EXPECT_FALSE(seen->getItem(0)->hasProperty("signature_ok"));
        }
        EXPECT_EQ(c.sessionFields, fields->hasProperty("s"));
        EXPECT_EQ(c.sessionFields, fields->hasProperty("suid"));
        EXPECT_EQ(c.sessionFields, fields->hasProperty("sid"));
        if (c.sessionFields) {
            EXPECT_EQ("sess-1", text(fields, "s"));
            EXPECT_EQ("7", text(fields, "suid"));
            EXPECT_EQ("3", text(fields, "sid"));
        }
        EXPECT_EQ(c.configHash, fields->hasProperty("cvh"));
        if (c.configHash) {
            EXPECT_EQ(QVConfigs::shared()->getConfigHash(static_cast<int>(platform::Clock::epochSeconds())),
                      text(fields, "cvh"));
        }
        seen->release();
        EXPECT_FALSE(platform::LogBuffer::contains(c.signingValue ? c.signingValue : testsupport::testSigningValue()));
    }
}

TEST_F(QVGatewayTest, OneRequestInFlightAndOneSentASecond) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"chat_load","delay":0.3}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_EQ(1, send("chat", "send"));
    EXPECT_EQ(2u, gateway_->getQueueSize());
    tick();   // the first goes out
    EXPECT_TRUE(gateway_->getNetwork()->isInProc());
    tick();   // still in flight: nothing more is sent
    EXPECT_EQ(1, gateway_->getHead()->age);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(1u, recorder_->answers.size());
    EXPECT_EQ(1u, gateway_->getQueueSize());
    QVData* seen = serverRequests();
    EXPECT_EQ(1, seen->count());   // the second waits for the next tick
    seen->release();
    ASSERT_TRUE(tickAndAnswer());
    seen = serverRequests();
    ASSERT_EQ(2, seen->count());
    EXPECT_EQ("send", text(seen->getItem(1)->getItem("fields"), "act"));
    seen->release();
    EXPECT_EQ(2u, recorder_->answers.size());
    EXPECT_EQ(0u, gateway_->getQueueSize());
}

TEST_F(QVGatewayTest, ARequestWithoutAnswerTimesOutAfterFifteenSeconds) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"delay":1.5,"code":0,"fields":{"late":1}}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    tick();   // sent
    EXPECT_FALSE(QVUIFacade::isLoadingShown());
    for (int second = 1; second < QVGateway::REQUEST_TIMEOUT_TICKS; ++second) {
        tick();
        EXPECT_TRUE(QVUIFacade::isLoadingShown());
        EXPECT_TRUE(recorder_->answers.empty());
    }
    tick();   // the fifteenth second in flight
    ASSERT_EQ(1u, recorder_->answers.size());
    EXPECT_EQ(100002, recorder_->last()->getInteger("code"));
    EXPECT_EQ("", text(recorder_->last(), "msg"));
    EXPECT_FALSE(QVUIFacade::isLoadingShown());
    EXPECT_EQ(0u, gateway_->getQueueSize());
    EXPECT_TRUE(platform::LogBuffer::contains("terminate request when time out"));
    ASSERT_EQ(1, QVStats::shared()->getQueueSize());
    const QVData* event = QVStats::shared()->getEvent(0);
    EXPECT_STREQ("error", event->getString(0));
    EXPECT_EQ(100002, event->getInteger(2));
    EXPECT_EQ(0u, std::string(event->getString(3)).find("code=100002, mod=chat, act=load, msg="));
    // The late answer comes in and is ignored.
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; }));
    EXPECT_EQ(1u, recorder_->answers.size());
}

TEST_F(QVGatewayTest, NoLoadingIndicatorForSavesAndTheHandshake) {
    const char* calls[][2] = {{"base", "save"}, {"user", "check"}, {"user", "create"}, {"user", "online"}};
    for (const auto& call : calls) {
        SCOPED_TRACE(std::string(call[0]) + "/" + call[1]);
        ASSERT_TRUE(server_.script(R"({"answers":[{"delay":0.4}]})"));
        ASSERT_EQ(1, send(call[0], call[1]));
        tick();
        tick();
        EXPECT_FALSE(QVUIFacade::isLoadingShown());
        ASSERT_TRUE(waitForAnswer());
    }
}

TEST_F(QVGatewayTest, TransportFailuresReachTheCallerAndTheStatistics) {
    struct Case {
        const char* label;
        const char* script;
        int code;
    };
    const Case cases[] = {
        {"status 500", R"({"answers":[{"status":500,"body":"s=secret-session&x=1"}]})", 100001},
        {"not JSON", R"({"answers":[{"body":"password=hunter2&s=abc"}]})", 100003},
        {"an escaped quote in a secret", R"({"answers":[{"body":"{\"token\":\"a\\\"hunter2\",\"x\":1"}]})", 100003},
        {"empty", R"({"answers":[{"empty":true}]})", 9999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server_.script(c.script));
        const size_t before = recorder_->answers.size();
        ASSERT_EQ(1, send("chat", "load"));
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(before + 1, recorder_->answers.size());
        EXPECT_EQ(c.code, recorder_->last()->getInteger("code"));
        QVStats* stats = QVStats::shared();
        ASSERT_GT(stats->getQueueSize(), 0);
        EXPECT_EQ(c.code, stats->getEvent(stats->getQueueSize() - 1)->getInteger(2));
        const std::string report = stats->getEventText(stats->getQueueSize() - 1);
        EXPECT_EQ(std::string::npos, report.find("hunter2")) << report;
        EXPECT_EQ(std::string::npos, report.find("secret-session")) << report;
    }
    EXPECT_TRUE(platform::LogBuffer::contains("------------ HttpError: 500 ------------"));
}

TEST_F(QVGatewayTest, HandledServerCodesDropTheCallback) {
    struct Case {
        const char* label;
        const char* mod;
        const char* act;
        int code;
        bool calledBack;
        const char* popup;   // kind recorded by the facade, or "robot", or ""
        bool halted;
        int reloads;
    };
    const Case cases[] = {
        {"fatal 7", "chat", "load", 7, false, "fatal", true, 0},
        {"fatal 15", "chat", "load", 15, false, "fatal", true, 0},
        {"session expired", "chat", "load", 16, false, "robot", true, 0},
        {"under attack", "chat", "load", 18, false, "underAttack", true, 0},
        {"blocked", "chat", "load", 22, false, "blocked", true, 0},
        {"reload", "chat", "load", 38, false, "", false, 1},
        {"maintenance", "chat", "load", 40, false, "shutdown", true, 0},
        {"silent", "chat", "load", 100000, false, "", false, 0},
        {"another code", "chat", "load", 5, true, "", false, 0},
        {"a negative code", "chat", "load", -3, true, "", false, 0},
        {"the handshake handles its own", "user", "check", 16, true, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVGlobals::shared()->halted = false;
        QVUIFacade::clear();
        QVRobotDlg::purge();
        QVGameWorld::purge();
        QVGameWorld::shared()->setRendered(true);   // a reload needs a world shown once
        const std::string script = "{\"answers\":[{\"code\":" + std::to_string(c.code) +
                                   ",\"fields\":{\"left_time\":120,\"uname_attack\":\"Rex\",\"r1\":5}}]}";
        ASSERT_TRUE(server_.script(script));
        const size_t before = recorder_->answers.size();
        ASSERT_EQ(1, send(c.mod, c.act));
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_EQ(c.calledBack ? before + 1 : before, recorder_->answers.size());
        EXPECT_EQ(0u, gateway_->getQueueSize());
        EXPECT_EQ(c.halted, QVGlobals::shared()->halted);
        EXPECT_EQ(c.reloads, QVGameWorld::shared()->getReloadCount());
        EXPECT_EQ(0, QVGameWorld::shared()->getResource(0));   // no general field applied
        const std::string popup = c.popup;
        EXPECT_EQ(popup == "robot", QVRobotDlg::shared()->isRunning());
        if (popup == "robot") {
            EXPECT_EQ("The connection to the server was lost.", QVRobotDlg::shared()->getText());
            EXPECT_EQ("Reconnect", QVRobotDlg::shared()->getButtonLabel());
            QVRobotDlg::shared()->pressButton();
            EXPECT_EQ("sessionTimeoutCallback", QVErrorHandler::shared()->getCalls().back());
        }
        const auto& shown = QVUIFacade::getShownPopups();
        if (popup.empty() || popup == "robot") {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(1u, shown.size());
            EXPECT_EQ(popup, shown[0].kind);
            if (popup == "underAttack") {
                EXPECT_EQ("Rex", shown[0].text);
                EXPECT_EQ(120, shown[0].seconds);
            }
            if (popup == "shutdown") {
                EXPECT_EQ(120, shown[0].seconds);
            }
            ASSERT_NE(nullptr, shown[0].target);
            (shown[0].target->*shown[0].handler)();   // the popup's button runs its handler
            EXPECT_FALSE(QVErrorHandler::shared()->getCalls().empty());
        }
        if (c.code > 0 && c.code <= 99999) {
            EXPECT_TRUE(platform::LogBuffer::contains("------------ Code: " + std::to_string(c.code) + " ------------"));
        }
    }
}

TEST_F(QVGatewayTest, GeneralFieldsOfASuccessfulAnswer) {
    RTSTriggerFunctionGetTutorialsCompleted::shared()->setTutorialsCompleted(true);
    const int device = static_cast<int>(platform::Clock::epochSeconds());
    const std::string script =
        R"({"answers":[{"code":0,"fields":{"currenttime":)" + std::to_string(device + 1000) +
        R"(,"credits":50,"credits2":7,"r1":10,"r2":20,"r3":30,"r4":40,"r5":50,"protected":123456,)"
        R"("s":"new-session","im":"hello","u_i":42,"fb_credits":3,"fb_send":4,)"
        R"("chatinfo":{"m":"w","c":5},"wms":{"attacklist":[]},"url":"http://update","force_update":0,"max_v":"2.0"}}]})";
    ASSERT_TRUE(server_.script(script));
    ASSERT_EQ(1, send("chat", "load"));
    const int hudBefore = QVUIManager::shared()->getUpdateCount();
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, recorder_->answers.size());
    EXPECT_NEAR(1000, QVGameWorld::shared()->getServerTimeOffset(), 1);
    EXPECT_EQ(57, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(7, QVLoginUser::shared()->getChargedCredits());
    for (int type = 0; type < 5; ++type) EXPECT_EQ(10 * (type + 1), QVGameWorld::shared()->getResource(type));
    EXPECT_EQ(123456u, QVGameWorld::shared()->getProtected());
    EXPECT_EQ("new-session", QVLoginUser::shared()->getSession());
    ASSERT_EQ(1u, QVIdleMessage::shared()->getMessages().size());
    EXPECT_EQ("hello", QVIdleMessage::shared()->getMessages()[0]);
    EXPECT_EQ(42, QVUnionModel::shared()->getUnionId());
    ASSERT_EQ(2u, QVGoldMineManager::shared()->getAnimations().size());
    EXPECT_EQ(std::make_pair(1, 3), QVGoldMineManager::shared()->getAnimations()[0]);
    EXPECT_EQ(std::make_pair(2, 4), QVGoldMineManager::shared()->getAnimations()[1]);
    EXPECT_EQ(1, QVChatUI::shared()->getshowType());
    EXPECT_EQ(5, QVChatUI::shared()->getchatNum());
    EXPECT_EQ(1, QVGlobals::shared()->worldMap->getRefreshCount());
    ASSERT_EQ(1u, QVUIFacade::getShownPopups().size());
    EXPECT_FALSE(QVUIFacade::getShownPopups()[0].forced);
    EXPECT_EQ("2.0", QVUIFacade::getShownPopups()[0].extra);
    // setCredits refreshes once, and the general fields once more at the end.
    EXPECT_EQ(hudBefore + 2, QVUIManager::shared()->getUpdateCount());
}

TEST_F(QVGatewayTest, GeneralFieldsOutsideBuildModeAndBeforeTheTutorialEnds) {
    QVModeManager::shared()->setCurrentModeName(3);
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":0,"fields":{"credits":50,"r1":10,"protected":9,)"
                               R"("fb_credits":3,"chatinfo":{"m":"w","c":5},"wms":{}}}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(10, QVGameWorld::shared()->getResource(0));   // the shown base's stock
    EXPECT_EQ(0u, QVGameWorld::shared()->getProtected());
    EXPECT_TRUE(QVGoldMineManager::shared()->getAnimations().empty());
    EXPECT_EQ(0, QVChatUI::shared()->getchatNum());
    EXPECT_EQ(0, QVGlobals::shared()->worldMap->getRefreshCount());
    EXPECT_EQ(0, QVUIManager::shared()->getUpdateCount());
}

TEST_F(QVGatewayTest, RefreshAndForcedUpdate) {
    struct Case {
        const char* label;
        const char* act;
        const char* fields;
        bool calledBack;
        int reloads;
        bool sessionApplied;
        bool forcedPopup;
    };
    const Case cases[] = {
        {"refresh reloads and skips the rest", "load", R"({"refresh":1,"s":"x"})", true, 1, false, false},
        {"refresh to checkorder applies the fields", "checkorder", R"({"refresh":1,"s":"x"})", true, 0, true, false},
        {"forced update drops the request", "load", R"({"url":"http://u","force_update":1,"s":"x"})", false, 0,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVGameWorld::purge();
        QVGameWorld::shared()->setRendered(true);   // a reload needs a world shown once
        QVUIFacade::clear();
        QVLoginUser::shared()->setSession("");
        ASSERT_TRUE(server_.script(std::string(R"({"answers":[{"code":0,"fields":)") + c.fields + "}]}"));
        const size_t before = recorder_->answers.size();
        ASSERT_EQ(1, send("store", c.act));
        ASSERT_TRUE(tickAndAnswer());
        EXPECT_EQ(c.calledBack ? before + 1 : before, recorder_->answers.size());
        EXPECT_EQ(c.reloads, QVGameWorld::shared()->getReloadCount());
        EXPECT_EQ(c.sessionApplied ? "x" : "", QVLoginUser::shared()->getSession());
        EXPECT_EQ(c.forcedPopup, !QVUIFacade::getShownPopups().empty() && QVUIFacade::getShownPopups()[0].forced);
        EXPECT_EQ(0u, gateway_->getQueueSize());
    }
}

TEST_F(QVGatewayTest, PackedTablesAreUnpacked) {
    const char* fields =
        R"({"pack":1,"monsters":"1,2,3;4,5,","buildingdata":"10,1,20,14,3,,,,,,,a!b!c!d!e",)"
        R"("preloaded":{"attacklist":"5,6,7,1,Fort,,,,2,0"},"extra":"1,2"})";
    struct Case {
        const char* label;
        const char* mod;
        const char* act;
        const char* answerFields;
        bool unpacked;
    };
    const Case cases[] = {
        {"base/load", "base", "load", fields, true},
        {"user/create", "user", "create", fields, true},
        {"another call", "chat", "load", fields, false},
        {"pack 0", "base", "load", R"({"pack":0,"monsters":"1,2,3"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server_.script(std::string(R"({"answers":[{"code":0,"fields":)") + c.answerFields + "}]}"));
        ASSERT_EQ(1, send(c.mod, c.act));
        ASSERT_TRUE(tickAndAnswer());
        QVData* answer = recorder_->last();
        ASSERT_NE(nullptr, answer);
        if (!c.unpacked) {
            EXPECT_FALSE(answer->getItem("monsters")->isArray());
            EXPECT_FALSE(answer->hasProperty("heroes"));
            continue;
        }
        QVData* monsters = answer->getItem("monsters");
        ASSERT_TRUE(monsters && monsters->isArray());
        ASSERT_EQ(2, monsters->count());
        EXPECT_EQ("1", text(monsters->getItem(0), "id"));
        EXPECT_EQ("3", text(monsters->getItem(0), "c"));
        EXPECT_EQ(QVData::DATA_TYPE_STRING, monsters->getItem(0)->getItem("c")->getType());
        EXPECT_EQ(2, monsters->getItem(1)->count());   // the empty last value leaves "c" out
        EXPECT_FALSE(monsters->getItem(1)->hasProperty("c"));
        QVData* heroes = answer->getItem("heroes");   // absent: an empty array
        ASSERT_TRUE(heroes && heroes->isArray());
        EXPECT_EQ(0, heroes->count());
        QVData* building = answer->getItem("buildingdata")->getItem(0);
        ASSERT_NE(nullptr, building);
        EXPECT_EQ("14", text(building, "t"));
        EXPECT_FALSE(building->hasProperty("rCP"));
        QVData* queue = building->getItem("mq");
        ASSERT_TRUE(queue && queue->isArray());
        ASSERT_EQ(2, queue->count());   // the unpaired "e" is dropped
        EXPECT_EQ("[\"c\",\"d\"]", std::string(queue->getItem(1)->toString()));
        QVData* fort = answer->getItem("preloaded")->getItem("attacklist")->getItem(0);
        ASSERT_NE(nullptr, fort);
        EXPECT_EQ("Fort", text(fort, "n"));
        EXPECT_EQ("0", text(fort, "st"));
        EXPECT_EQ("1,2", text(answer, "extra"));   // not a packed table
    }
}

TEST_F(QVGatewayTest, AnIdlePlayerIsAskedToReconnect) {
    platform::Clock::advance(301);
    tick();
    EXPECT_TRUE(QVRobotDlg::shared()->isTimeOutRun());
    EXPECT_EQ("Reconnect", QVRobotDlg::shared()->getTitle());
    EXPECT_EQ(1, QVRobotDlg::shared()->getShowCount());
    tick();   // already showing: not again
    EXPECT_EQ(1, QVRobotDlg::shared()->getShowCount());

    QVRobotDlg::purge();
    QVLoginUser::shared()->setInTutorial(true);
    tick();
    EXPECT_EQ(0, QVRobotDlg::shared()->getShowCount());

    // Waiting for an answer counts as activity.
    QVLoginUser::shared()->setInTutorial(false);
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    tick();
    EXPECT_EQ(0, QVRobotDlg::shared()->getShowCount());
}

TEST_F(QVGatewayTest, PaymentCallbackAnswersSetCreditsInBuildMode) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":0,"fields":{"credits2":15}}]})"));
    QVData* request = QVJson::decode(R"({"order":"1"})");
    ASSERT_EQ(1, gateway_->send(request, (server_.baseUrl() + "/payment/pay_callback_google_v3.php").c_str(),
                                recorder_, &testsupport::AnswerRecorder::onAnswer));
    request->release();
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(15, QVLoginUser::shared()->getChargedCredits());
    EXPECT_EQ(1u, recorder_->answers.size());
    QVData* seen = serverRequests();
    EXPECT_FALSE(seen->getItem(0)->getItem("fields")->hasProperty("lt"));   // no common fields
    seen->release();
}

TEST_F(QVGatewayTest, TheLoopbackStoreKeepsAPlayersBase) {
    QVLoginUser::shared()->setInTutorial(false);
    ASSERT_EQ(1, send("user", "check", R"({"puid":"p-1"})"));
    ASSERT_TRUE(tickAndAnswer());
    const std::string session = text(recorder_->last(), "s");
    ASSERT_FALSE(session.empty());
    QVLoginUser::shared()->setSession(session);
    QVLoginUser::shared()->setUserId(recorder_->last()->getInteger("userid"));
    ASSERT_EQ(1, send("base", "save", R"({"buildingdata":"1,2,3,14,1","level":4})"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, recorder_->last()->getInteger("code"));
    ASSERT_EQ(1, send("base", "load"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ("1,2,3,14,1", text(recorder_->last(), "buildingdata"));
    EXPECT_EQ("4", text(recorder_->last(), "level"));
}

} // namespace
