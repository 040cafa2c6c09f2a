#pragma once

// An HTTP server on 127.0.0.1 for the fuzz targets that talk to a game server: it reads
// each request (head and body, answering "Expect: 100-continue") on a keep-alive
// connection, one thread per connection, and sends back the bytes its answer function
// gives for it; an empty answer closes the connection without a word. The server lives
// as long as the process.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace fuzzsupport {

class LoopbackHttpServer {
public:
    // The whole answer (status line, headers and body) to a request's head and body.
    using Answer = std::function<std::string(const std::string& head, const std::string& body)>;

    LoopbackHttpServer(const char* owner, Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            std::fprintf(stderr, "%s: no loopback socket\n", owner);
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        std::thread([this] { acceptLoop(); }).detach();
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void acceptLoop() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::thread([this, connection] { serve(connection); }).detach();
        }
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
            const std::string head = received.substr(0, headEnd);
            std::string lower = head;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            size_t bodyLength = 0;
            const size_t length = lower.find("\r\ncontent-length:");
            if (length != std::string::npos) bodyLength = std::strtoul(lower.c_str() + length + 17, nullptr, 10);
            if (lower.find("\r\nexpect: 100-continue") != std::string::npos) {
                sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
            }
            while (received.size() < headEnd + 4 + bodyLength) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) return (void)::close(connection);
                received.append(buffer, static_cast<size_t>(got));
            }
            const std::string body = received.substr(headEnd + 4, bodyLength);
            received.erase(0, headEnd + 4 + bodyLength);
            const std::string answer = answer_(head, body);
            if (answer.empty() || !sendAll(connection, answer)) return (void)::close(connection);
        }
    }

    static bool sendAll(int connection, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t put = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return false;
            sent += static_cast<size_t>(put);
        }
        return true;
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
};

} // namespace fuzzsupport
