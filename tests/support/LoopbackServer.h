#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Platform/Network/EasyTransfer.h"
#include "Platform/Scene/Director.h"

extern char** environ;

namespace testsupport {

// The loopback game server of tools/ for one test: started on a free 127.0.0.1 port,
// stopped when the object goes. The signing value it checks comes from the environment,
// so set QV_SERVER_HASH before starting it.
class LoopbackServer {
public:
    LoopbackServer() {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::string script = std::string(QV_TOOLS_DIR) + "/loopback_server.py";
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()), nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        // The server's first line names its port.
        std::string line;
        char c;
        while (pid_ > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(pipeFds[0]);
        int port = 0;
        if (std::sscanf(line.c_str(), "LOOPBACK_PORT %d", &port) == 1 && port > 0) {
            baseUrl_ = "http://127.0.0.1:" + std::to_string(port);
        }
    }
    ~LoopbackServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isRunning() const { return !baseUrl_.empty(); }
    const std::string& baseUrl() const { return baseUrl_; }       // "http://127.0.0.1:<port>"
    std::string gameUrl() const { return baseUrl_ + "/json2.php"; }

    // Queues scripted answers: the JSON text of {"answers": [...]} (see the server's help).
    bool script(const std::string& answersJson) { return post("/_script", answersJson, nullptr); }
    bool reset() { return post("/_reset", "", nullptr); }
    // Forgets the requests seen so far, keeping the players and their bases.
    bool forgetRequests() { return post("/_forget_requests", "", nullptr); }
    // Replaces a player's pending gifts: the JSON text of {"userid": N, "gifts": [...]}.
    bool seedGifts(const std::string& giftsJson) { return post("/_gifts", giftsJson, nullptr); }
    // Sets members of a player's stored base: the JSON text of {"userid": N, "base": {...}}.
    bool seedBase(const std::string& seedJson) { return post("/_base", seedJson, nullptr); }
    // {"base": the stored base, "presave": [texts], "resourcevalidation": [texts]} as JSON text.
    std::string storedBase(int userId) {
        std::string body;
        exchange(baseUrl_ + "/_base?userid=" + std::to_string(userId), nullptr, &body);
        return body;
    }
    // Seeds a player's credits and heroes: the JSON text of {"puid", "credits", "heroes"}.
    bool seedPlayer(const std::string& json) { return post("/_player", json, nullptr); }
    // Devices seen from now on start as new players in the tutorial (true) or as returning
    // players with a starter base (false, the default).
    bool newPlayersInTutorial(bool tutorial) {
        return post("/_new_players", tutorial ? R"({"tutorial": true})" : R"({"tutorial": false})", nullptr);
    }
    // Every player by puid with its credits, heroes and kept pre-save requests, as JSON text.
    std::string players() {
        std::string body;
        exchange(baseUrl_ + "/_players", nullptr, &body);
        return body;
    }
    // The battles in the order they started, with their recordings' "s", "f", "r" and
    // piece counts, as the JSON text of an array.
    std::string battles() {
        std::string body;
        exchange(baseUrl_ + "/_battles", nullptr, &body);
        return body;
    }
    // Every game request the server has seen, as the JSON text of an array.
    std::string requests() {
        std::string body;
        exchange(baseUrl_ + "/_requests", nullptr, &body);
        return body;
    }

    // The gold mine's gift book (tools/loopback_goldmine.py), as JSON text.
    std::string goldMine() {
        std::string body;
        exchange(baseUrl_ + "/_goldmine", nullptr, &body);
        return body;
    }

    // The statistics, push-token and analytics pages: scripted answers by path
    // ({"answers": [{"path", "status", "delay", "body"}]}) and what arrived, as JSON text.
    bool sideScript(const std::string& answersJson) { return post("/_side_script", answersJson, nullptr); }
    std::string sideRequests() {
        std::string body;
        exchange(baseUrl_ + "/_side_requests", nullptr, &body);
        return body;
    }

    // A test-only path of the store, chat, union and social-network parts (see the
    // server's loopback_social.py) with its JSON body; true when the server took it.
    bool social(const std::string& path, const std::string& json) {
        std::string answer;
        return post(path, json, &answer) && answer.find("\"ok\": true") != std::string::npos;
    }

private:
    bool post(const std::string& path, const std::string& body, std::string* answer) {
        return exchange(baseUrl_ + path, &body, answer);
    }
    // A direct, synchronous exchange for the test's own control calls.
    static bool exchange(const std::string& url, const std::string* postBody, std::string* answer) {
        std::unique_ptr<platform::EasyTransfer> transfer(platform::EasyTransfer::create(nullptr, 10, 10));
        if (!transfer) return false;
        transfer->setUrl(url);
        if (postBody) {
            transfer->setPost(*postBody, "Content-Type: application/json");
        } else {
            transfer->setGet("Accept: application/json");
        }
        std::string sink;
        return transfer->perform(answer ? *answer : sink) == platform::EasyTransfer::OK;
    }

    pid_t pid_ = -1;
    std::string baseUrl_;
};

// Runs frames of zero length (the virtual clock stays put) until the condition holds or
// the real-time limit has passed, so that completions from the HTTP client's worker
// thread reach the main thread. Answers whether the condition came true.
inline bool pumpMainThreadUntil(const std::function<bool()>& condition, double realSeconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(realSeconds * 1000));
    for (;;) {
        platform::Director::shared().mainLoop(0.0f);
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace testsupport
