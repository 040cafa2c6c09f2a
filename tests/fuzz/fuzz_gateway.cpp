// Server answers through the gateway's real path: an HTTP answer from a socket on
// 127.0.0.1 (status, content type, raw-size header, body), the engine's HTTP client, the
// network layer's decoding (compressed answers, JSON, empty and failed answers) and the
// gateway's handling (error codes, general fields, packed tables, the caller's callback).
//
// Input: byte 0 the status, byte 1 the compression flags, bytes 2-3 the announced raw
// size, byte 4 the call and the game's state, then the body.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "App/QVGameWiring.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVIdleMessage.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVNetwork.h"
#include "Game/QVStats.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVUnionModel.h"
#include "Platform/Core/Clock.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVRobotDlg.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineManager.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/LoopbackHttpServer.h"

using namespace Quarvel;

namespace {

// Answers every HTTP request on its connection with the answer set last; an empty answer
// closes the connection without a word.
class AnswerServer {
public:
    AnswerServer()
        : server_("fuzz_gateway", [this](const std::string&, const std::string&) {
              std::lock_guard<std::mutex> lock(mutex_);
              return answer_;
          }) {}
    int port() const { return server_.port(); }
    void setAnswer(const std::string& answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = answer;
    }

private:
    std::mutex mutex_;
    std::string answer_;
    fuzzsupport::LoopbackHttpServer server_;   // last: its threads may answer as soon as it is made
};

class Recorder : public platform::Ref {
public:
    void onAnswer(QVData* answer) {
        ++answers;
        if (answer) answer->toString();
    }
    int answers = 0;
};

void purgeAll() {
    platform::Director::shared().reset();
    QVGateway::purge();
    QVGlobals::purge();
    QVStorage::purge();
    QVConfigs::purge();
    QVDevice::purge();
    QVLoginUser::purge();
    QVGameWorld::purge();
    QVModeManager::purge();
    QVUIManager::purge();
    QVErrorHandler::purge();
    QVStats::purge();
    QVIdleMessage::purge();
    QVUnionModel::purge();
    QVChatUI::purge();
    QVGoldMineManager::purge();
    QVRobotDlg::purge();
    QVUIFacade::clear();
    QVLanguage::purge();
    platform::UserDefault::purge();
}

struct Call {
    const char* mod;
    const char* act;
};
const Call kCalls[] = {{"base", "load"}, {"user", "check"}, {"user", "create"}, {"base", "save"},
                       {"store", "checkorder"}, {"chat", "send"}, {"unit", "train"}, {"", ""}};
const int kStatuses[] = {200, 200, 200, 201, 299, 204, 404, 500, 503, 600, 302, 0};

std::string httpAnswer(const uint8_t* data, size_t size) {
    const int status = kStatuses[data[0] % (sizeof kStatuses / sizeof kStatuses[0])];
    if (status == 0) return std::string();   // the connection closes unanswered
    const uint8_t flags = data[1];
    std::string body(reinterpret_cast<const char*>(data + 5), size - 5);
    if (flags & 2) {
        std::string packed(compressBound(body.size()), '\0');
        uLongf packedSize = packed.size();
        if (compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                     reinterpret_cast<const Bytef*>(body.data()), body.size()) == Z_OK) {
            packed.resize(packedSize);
            body.swap(packed);
        }
    }
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " Answer\r\n";
    answer += (flags & 1) ? "Content-Type: application/gzip\r\n" : "Content-Type: text/html\r\n";
    if (flags & 4) answer += "Mox-Raw-Size: " + std::to_string((data[2] << 8 | data[3]) * ((flags & 8) ? 97 : 1)) + "\r\n";
    if (flags & 16) answer += "Mox-Raw-Size: -1\r\n";
    if (flags & 32) answer += "Mox-Raw-Size: 99999999999999999999999\r\n";
    answer += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (size < 5) return 0;
    static AnswerServer* server = [] {
        ::setenv("QV_SERVER_HASH", "fuzz-signing-value-0000000000000", 1);
        ::unsetenv("QV_SETTINGS_FILE");
        // The answer's general fields reach their owners through the game's seams.
        Quarvel::installGameWiring();
        return new AnswerServer();
    }();
    server->setAnswer(httpAnswer(data, size));

    purgeAll();
    // Nothing stored by an earlier input (settings, session) reaches this one.
    std::error_code ignored;
    std::filesystem::remove_all(platform::FileUtils::shared().getWritablePath(), ignored);
    platform::FileUtils::shared().setWritablePath(platform::FileUtils::shared().getWritablePath());
    platform::Clock::reset();
    QVDevice::setStartParameters("{\"Language\":\"en\"}");
    QVGlobals::setServerBaseAddress("http://127.0.0.1:" + std::to_string(server->port()));
    QVUIFacade::setTouchTime();
    const uint8_t state = data[4];
    QVModeManager::shared()->setCurrentModeName((state & 8) ? 1 : 3);
    QVLoginUser::shared()->setInTutorial((state & 16) == 0);   // the tutorial is over with bit 16

    QVGateway* gateway = QVGateway::shared();
    // The network layer sets the game's time-outs; a transfer here never needs long.
    platform::HttpClient::shared().setTimeoutForConnectMs(2000);
    platform::HttpClient::shared().setTimeoutForReadMs(3000);
    Recorder* recorder = new Recorder();
    const Call& call = kCalls[state % (sizeof kCalls / sizeof kCalls[0])];
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", call.mod);
    request->set("act", call.act);
    const std::string address = "http://127.0.0.1:" + std::to_string(server->port()) + "/pay_callback_fuzz.php";
    gateway->send(request, *call.mod ? nullptr : address.c_str(), recorder, &Recorder::onAnswer);
    request->release();

    platform::Clock::advance(1.0);
    gateway->tick();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (gateway->getNetwork()->isInProc() && std::chrono::steady_clock::now() < end) {
        platform::Director::shared().mainLoop(0.0f);
        if (gateway->getNetwork()->isInProc()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (gateway->getNetwork()->isInProc()) {
        std::fprintf(stderr, "fuzz_gateway: no completion within 8 s\n");
        std::abort();
    }
    // Whatever the answer, the frames after it run as usual.
    for (int frame = 0; frame < 3; ++frame) platform::Director::shared().mainLoop(1.0f / 30);

    QVGateway::purge();
    while (platform::HttpClient::shared().getPendingCount() != 0) {
        platform::Director::shared().mainLoop(0.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    recorder->release();
    purgeAll();
    fuzzsupport::endInput();
    return 0;
}
