// Base answers through the game's whole base path: a base/load answer from a socket on
// 127.0.0.1, the gateway's handling (general fields, packed tables through
// preProcessResponse, the mode's callback), the base built in build, view or attack mode
// (or viewed, then attacked from the view), frames of the game loop with its battle, the
// save delta of a base save and the save's answer.
//
// Input: byte 0 chooses the way in (its two low bits: 0 the own base, 1 a view, 2 an
// attack, 3 a view and the attack from it); then the base/load answer up to the first
// line break, and after it the answer of every base/save. Other calls get {"code":0}.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "Foundation/QVBaseObject.h"
#include "Foundation/QVData.h"
#include "Game/IQVMode.h"
#include "Game/QVAttack.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVNetwork.h"
#include "Game/QVTick.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "fuzz/CallServer.h"
#include "fuzz/GameWorld.h"

using namespace Quarvel;

namespace {

// Runs the transfer in flight to its end on the main thread's queue.
void finishTransfer() {
    QVGateway* gateway = QVGateway::shared();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (gateway->getNetwork()->isInProc() && std::chrono::steady_clock::now() < end) {
        platform::Director::shared().mainLoop(0.0f);
        if (gateway->getNetwork()->isInProc()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (gateway->getNetwork()->isInProc()) {
        std::fprintf(stderr, "fuzz_base: no completion within 8 s\n");
        std::abort();
    }
}

// One second of the gateway: the head of the queue goes out and its answer comes back.
void gatewaySecond() {
    platform::Clock::advance(1.0);
    QVGateway::shared()->tick();
    finishTransfer();
}

// Frames of the game loop (40 a second), each transfer it starts answered before the next.
void frames(int count) {
    for (int i = 0; i < count; ++i) {
        platform::Clock::advance(0.025);
        QVTick::shared()->advanceTime(0.025f);
        platform::Director::shared().mainLoop(0.0f);
        finishTransfer();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (size < 1) return 0;
    static fuzzsupport::CallServer* server = new fuzzsupport::CallServer();
    const std::string rest = fuzzsupport::text(data + 1, size - 1);
    const size_t lineEnd = rest.find('\n');
    const std::string load = rest.substr(0, lineEnd);
    const std::string save = lineEnd == std::string::npos ? std::string("{\"code\":0}") : rest.substr(lineEnd + 1);
    server->setAnswers({{"base_load", load}, {"base_save", save}}, "{\"code\":0}");

    fuzzsupport::resetGame();
    fuzzsupport::setUpWorld();
    QVGlobals::setServerBaseAddress(server->baseUrl());
    platform::HttpClient::shared().setTimeoutForConnectMs(2000);
    platform::HttpClient::shared().setTimeoutForReadMs(3000);

    const int way = data[0] & 3;
    QVModeManager* modes = QVModeManager::shared();
    if (way == 0) {
        QVModeBuild::shared()->loadBase(0, 0);
    } else {
        QVData* target = QVJson::decode(R"({"id": 10, "u": 9, "l": 5, "n": "Nine", "bt": 1, "rr1": 300})");
        QVBaseObject* object = new QVBaseObject(target);
        QVAttack::shared()->setTarget(object);
        object->release();
        if (target) target->release();
        modes->switchTo(way == 2 ? GAME_MODE_ATTACK : GAME_MODE_VIEW, 9, 10);
    }
    // The load goes out; whatever the answer, the game runs on.
    for (int second = 0; second < 2 && QVGateway::shared()->getQueueSize() > 0; ++second) gatewaySecond();
    frames(20);
    if (way == 3 && modes->getCurrentModeName() == GAME_MODE_VIEW) {
        modes->switchTo(GAME_MODE_ATTACK, 9, 10);
        frames(20);
    }
    // The save delta goes out in a base save, and the save's answer comes back.
    frames(60);
    QVGameWorld::shared()->save(true);
    for (int second = 0; second < 4 && QVGateway::shared()->getQueueSize() > 0; ++second) gatewaySecond();
    frames(10);

    QVGateway::shared()->clear();
    while (platform::HttpClient::shared().getPendingCount() != 0) {
        platform::Director::shared().mainLoop(0.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    fuzzsupport::resetGame();
    fuzzsupport::endInput();
    return 0;
}
