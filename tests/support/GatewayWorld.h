#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerFunctionGetTutorialsCompleted.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobalDefine.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVIdleMessage.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVNetwork.h"
#include "Game/QVStats.h"
#include "Platform/Core/Clock.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "support/LanguageFile.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace testsupport {

// Receives gateway answers and keeps a copy of each.
class AnswerRecorder : public platform::Ref {
public:
    ~AnswerRecorder() override {
        for (Quarvel::QVData* answer : answers) answer->release();
    }
    void onAnswer(Quarvel::QVData* answer) { answers.push_back(answer ? answer->clone() : nullptr); }
    Quarvel::QVData* last() const { return answers.empty() ? nullptr : answers.back(); }
    std::vector<Quarvel::QVData*> answers;
};

// A game with an empty gateway pointed at a fresh loopback server: every singleton the
// gateway reaches starts anew (the test reset empties those of the screens and models the
// binary links), the signing value is the test value, transfers time out quickly, and the
// player has just touched the screen. GatewayScreens.h has the loading and the message
// boxes on screen.
class GatewayTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ::setenv("QV_SERVER_HASH", testSigningValue(), 1);
        ::unsetenv("QV_SETTINGS_FILE");
        purgeAll();
        Quarvel::QVDevice::setStartParameters("{\"Language\":\"en\"}");
        Quarvel::QVLanguage::shared()->init();
        ASSERT_TRUE(server_.isRunning());
        Quarvel::QVGlobals::setServerBaseAddress(server_.baseUrl());
        gateway_ = Quarvel::QVGateway::shared();
        platform::HttpClient::shared().setTimeoutForConnectMs(2000);
        platform::HttpClient::shared().setTimeoutForReadMs(5000);
        Quarvel::IQVUIFacade::setTouchTime();
        recorder_ = new AnswerRecorder();
    }
    void TearDown() override {
        Quarvel::QVGateway::purge();
        pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; });
        recorder_->release();
        purgeAll();
        PlatformTest::TearDown();
    }
    static void purgeAll() {
        platform::Director::shared().reset();
        Quarvel::QVGateway::purge();
        Quarvel::QVGlobals::purge();
        Quarvel::QVStorage::purge();
        Quarvel::QVConfigs::purge();
        Quarvel::QVDevice::purge();
        Quarvel::QVLoginUser::purge();
        Quarvel::QVGameWorld::purge();
        Quarvel::QVModeManager::purge();
        Quarvel::QVErrorHandler::purge();
        Quarvel::QVStats::purge();
        Quarvel::QVIdleMessage::purge();
        Quarvel::RTSTriggerFunctionGetTutorialsCompleted::purge();
        Quarvel::QVLanguage::purge();
    }

    // Queues a request {"mod", "act", more members from JSON} with the recorder as target.
    int send(const char* mod, const char* act, const std::string& moreJson = "{}") {
        Quarvel::QVData* request = Quarvel::QVJson::decode(moreJson.c_str());
        if (!request) request = new Quarvel::QVData(Quarvel::QVData::DATA_TYPE_OBJECT);
        request->set("mod", mod);
        request->set("act", act);
        const int queued = gateway_->send(request, nullptr, recorder_, &AnswerRecorder::onAnswer);
        request->release();
        return queued;
    }
    // One second of the game: the virtual clock moves on and the gateway ticks.
    void tick() {
        platform::Clock::advance(1.0);
        gateway_->tick();
    }
    // Waits (in real time) until the transfer in flight has been answered.
    bool waitForAnswer() {
        return pumpMainThreadUntil([this] { return !gateway_->getNetwork()->isInProc(); });
    }
    // Sends the head of the queue and waits for its answer.
    bool tickAndAnswer() {
        tick();
        return waitForAnswer();
    }
    // Sends one request at once and gives its answer (owned by the recorder).
    Quarvel::QVData* answerOf(const char* mod, const char* act, const std::string& json) {
        EXPECT_EQ(1, send(mod, act, json));
        EXPECT_TRUE(tickAndAnswer());
        return recorder_->last();
    }
    // Every request the server has seen, decoded (owned by the caller).
    Quarvel::QVData* serverRequests() {
        return Quarvel::QVJson::decode(server_.requests().c_str());
    }
    // How many of the requests the server has seen went to the module mod.
    int serverRequestsOf(const char* mod) {
        Quarvel::QVData* requests = serverRequests();
        int count = 0;
        for (int i = 0; requests && i < requests->count(); ++i) {
            if (std::string(mod) == requests->getItem(i)->getItem("fields")->getString("mod")) ++count;
        }
        if (requests) requests->release();
        return count;
    }
    // The player reads the texts of the language table csv.
    void useLanguage(const char* csv) {
        useLanguageFile(writablePath(), csv);
        Quarvel::QVLanguage::purge();
        Quarvel::QVLanguage::shared()->init();
    }
    // Player 7 (base 8) is signed in with the session "sess-1".
    static void signInPlayer7() {
        Quarvel::QVLoginUser::shared()->setSession("sess-1");
        Quarvel::QVLoginUser::shared()->setUserId(7);
        Quarvel::QVLoginUser::shared()->setBaseId(8);
    }

    LoopbackServer server_;
    Quarvel::QVGateway* gateway_ = nullptr;
    AnswerRecorder* recorder_ = nullptr;
};

// The loopback server's own tests speak to it as player 7, signed in.
class SignedInGatewayTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        signInPlayer7();
    }
};

} // namespace testsupport
