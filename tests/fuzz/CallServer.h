#pragma once

// A game server on 127.0.0.1 for the fuzz targets that run the game: every request gets
// the answer set for its call ("mod_act", read from the form body, inflated first when
// the address carries the compression marker), else the default answer, as a 200 JSON
// answer on a keep-alive connection (one thread per connection).

#include <zlib.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fuzz/LoopbackHttpServer.h"

namespace fuzzsupport {

class CallServer {
public:
    CallServer()
        : server_("fuzz", [this](const std::string& head, const std::string& body) {
              const std::string text = answerFor(head, body);
              return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                     std::to_string(text.size()) + "\r\n\r\n" + text;
          }) {}
    std::string baseUrl() const { return server_.baseUrl(); }

    // The answers of the next requests: by call ("base_load"), else the default one.
    void setAnswers(std::map<std::string, std::string> byCall, std::string fallback) {
        std::lock_guard<std::mutex> lock(mutex_);
        byCall_ = std::move(byCall);
        fallback_ = std::move(fallback);
    }

private:
    // The value of the form field NAME in a form body; empty when absent.
    static std::string field(const std::string& form, const std::string& name) {
        size_t at = 0;
        while (at <= form.size()) {
            const size_t end = form.find('&', at);
            const std::string pair = form.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (pair.compare(0, name.size() + 1, name + "=") == 0) return pair.substr(name.size() + 1);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return "";
    }

    std::string answerFor(const std::string& head, std::string body) {
        const size_t lineEnd = head.find("\r\n");
        if (head.substr(0, lineEnd).find("_g=1") != std::string::npos) {
            std::vector<Bytef> inflated(16 * 1024 * 1024);
            uLongf size = inflated.size();
            if (uncompress(inflated.data(), &size, reinterpret_cast<const Bytef*>(body.data()), body.size()) == Z_OK) {
                body.assign(reinterpret_cast<const char*>(inflated.data()), size);
            }
        }
        const std::string call = field(body, "mod") + "_" + field(body, "act");
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = byCall_.find(call);
        return found != byCall_.end() ? found->second : fallback_;
    }

    std::mutex mutex_;
    std::map<std::string, std::string> byCall_;
    std::string fallback_ = "{\"code\":0}";
    LoopbackHttpServer server_;   // last: its threads may answer as soon as it is made
};

} // namespace fuzzsupport
