/*
 * Runs a listening socket on a worker thread so that a test can talk to it from its own thread.
 * The constructor opens the socket and starts the loop, which accepts a connection, reads one
 * request, records it, and sends back what the responder returns. Two things cross between the
 * threads: the atomic stop flag, which the waiting loops check, and the request list, which the
 * mutex guards. The destructor raises the flag and joins the thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A bare HTTP server on 127.0.0.1 for the transport's own tests: it answers whatever the
// test's responder returns, byte for byte (status line, headers, body, even an answer
// that never ends), one connection at a time, and closes each connection after its
// answer. It keeps every request it read (head and body) for the test to look at.
class RawHttpServer {
public:
    // The raw bytes to send for one request (its head and body as received).
    using Responder = std::function<std::string(const std::string& request)>;

    // The responder runs on the worker thread, so whatever it captures must outlive this object
    // and tolerate use from there.
    explicit RawHttpServer(Responder responder) : responder_(std::move(responder)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the address is still zero, so the system picks a free one at bind, and
        // getsockname reads it back. If a step fails, no thread starts and the port stays 0, which
        // isRunning() reports as false.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawHttpServer() {
        stop_ = true;
        // Join before closing: the loop still polls and accepts on the listener until it sees the
        // flag.
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    bool isRunning() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "http://" + host + ":" + std::to_string(port_) + path;
    }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // A whole answer with a length.
    static std::string answer(int status, const std::string& body, const std::string& headers = "") {
        // Extra headers go in verbatim, so each must end with its own "\r\n". A body of "hi" gives
        // "Content-Length: 2".
        return "HTTP/1.1 " + std::to_string(status) + " Answer\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop look at the stop flag again when no client comes.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string request;
            if (readRequest(connection, request)) {
                {
                    // Recorded before the answer goes out, so a client that has its answer finds
                    // the request in requests(). The lock is released before the responder runs,
                    // which may therefore call requests() itself.
                    std::lock_guard<std::mutex> lock(mutex_);
                    requests_.push_back(request);
                }
                sendAll(connection, responder_(request));
            }
            ::close(connection);
        }
    }

    // False when the client closes early, a read fails or the server stops; such a partial request
    // is neither recorded nor answered.
    bool readRequest(int connection, std::string& request) {
        char buffer[4096];
        size_t headEnd;
        while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
            if (!receive(connection, buffer, sizeof buffer, request)) return false;
        }
        std::string head = request.substr(0, headEnd);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t field = head.find("\r\ncontent-length:");
        // 17 is the length of "\r\ncontent-length:"; strtoul skips the blank after it. Without the
        // field the body counts as empty.
        const size_t length = field == std::string::npos ? 0 : std::strtoul(head.c_str() + field + 17, nullptr, 10);
        // The 4 is the blank line's "\r\n\r\n": with headEnd 40 and length 5, reading goes on
        // until 49 bytes are in.
        while (request.size() < headEnd + 4 + length) {
            if (!receive(connection, buffer, sizeof buffer, request)) return false;
        }
        return true;
    }

    bool receive(int connection, char* buffer, size_t size, std::string& into) {
        for (;;) {
            if (stop_) return false;
            pollfd waiting{connection, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, 20);
            if (ready < 0) return false;
            if (ready == 0) continue;
            const ssize_t got = ::recv(connection, buffer, size, 0);
            if (got <= 0) return false;
            into.append(buffer, static_cast<size_t>(got));
            return true;
        }
    }

    void sendAll(int connection, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size() && !stop_) {
            // A send may take only part of the bytes, hence the offset. MSG_NOSIGNAL turns a
            // closed peer into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t put = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return;   // the client gave up on the answer
            sent += static_cast<size_t>(put);
        }
    }

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

} // namespace testsupport
