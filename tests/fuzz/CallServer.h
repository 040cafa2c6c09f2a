#pragma once

// A game server on 127.0.0.1 for the fuzz targets that run the game: every request gets
// the answer set for its call ("mod_act", read from the form body, inflated first when
// the address carries the compression marker), else the default answer, as a 200 JSON
// answer on a keep-alive connection (one thread per connection).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fuzzsupport {

class CallServer {
public:
    CallServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::fprintf(stderr, "fuzz: no loopback socket\n");
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        std::thread([this] { acceptLoop(); }).detach();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The answers of the next requests: by call ("base_load"), else the default one.
    void setAnswers(std::map<std::string, std::string> byCall, std::string fallback) {
        std::lock_guard<std::mutex> lock(mutex_);
        byCall_ = std::move(byCall);
        fallback_ = std::move(fallback);
    }

private:
    void acceptLoop() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::thread([this, connection] { serve(connection); }).detach();
        }
    }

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

    void serve(int connection) {
        std::string received;
        char buffer[4096];
        for (;;) {
            size_t headEnd;
            while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) return (void)::close(connection);
                received.append(buffer, static_cast<size_t>(got));
            }
            std::string head = received.substr(0, headEnd);
            std::string lower = head;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t bodyLength = 0;
            const size_t length = lower.find("\r\ncontent-length:");
            if (length != std::string::npos) bodyLength = std::strtoul(lower.c_str() + length + 17, nullptr, 10);
            while (received.size() < headEnd + 4 + bodyLength) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) return (void)::close(connection);
                received.append(buffer, static_cast<size_t>(got));
            }
            const std::string body = received.substr(headEnd + 4, bodyLength);
            received.erase(0, headEnd + 4 + bodyLength);
            const std::string text = answerFor(head, body);
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                       std::to_string(text.size()) + "\r\n\r\n" + text;
            size_t sent = 0;
            while (sent < answer.size()) {
                const ssize_t put = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (put <= 0) return (void)::close(connection);
                sent += static_cast<size_t>(put);
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> byCall_;
    std::string fallback_ = "{\"code\":0}";
};

} // namespace fuzzsupport
