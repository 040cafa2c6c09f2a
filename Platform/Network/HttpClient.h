#pragma once

#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class HttpRequest;
class HttpResponse;

// The engine's HTTP client. Requests are handed over on the main thread; one worker thread
// runs every transfer (several at once), and each completion comes back on the main thread
// through the director's queue, in the frame after the transfer ended, even when nobody
// waits for it any more. The time-outs are settings of the one client and hold for every
// request sent after they change. TLS peer and host verification stay on for https.
class HttpClient {
public:
    static HttpClient& shared();

    // The most body bytes of any answer, whatever the request allows: a larger answer
    // fails its transfer as a transport failure, so that no server can fill the memory.
    static constexpr size_t MAX_RESPONSE_SIZE = 16 * 1024 * 1024;
    // The protocols a request or a redirect may use; libcurl refuses every other one.
    static constexpr const char* ALLOWED_PROTOCOLS = "http,https";

    // Retains the request until its completion has been delivered.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds) { setTimeoutForConnectMs(seconds * 1000L); }
    void setTimeoutForRead(int seconds) { setTimeoutForReadMs(seconds * 1000L); }
    int getTimeoutForConnect() const { return static_cast<int>(connectTimeoutMs_ / 1000); }
    int getTimeoutForRead() const { return static_cast<int>(readTimeoutMs_ / 1000); }
    // Finer settings, so that tests can keep transfers short. The read time-out bounds the
    // whole transfer.
    void setTimeoutForConnectMs(long milliseconds);
    void setTimeoutForReadMs(long milliseconds);
    long getTimeoutForConnectMs() const { return connectTimeoutMs_; }
    long getTimeoutForReadMs() const { return readTimeoutMs_; }
    // Back to the time-outs of a fresh client.
    void resetTimeouts() {
        connectTimeoutMs_ = kDefaultConnectTimeoutMs;
        readTimeoutMs_ = kDefaultReadTimeoutMs;
    }

    // Transfers handed over whose completion has not reached the main thread yet.
    size_t getPendingCount();
    // Transfers handed over that are still under way (their completion not yet posted to
    // the main thread). A run on the virtual clock waits for them between frames, so
    // that a transfer takes no game time.
    size_t getTransferringCount();

private:
    struct Transfer;
    struct Delivery;

    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void startWorker();
    void workerLoop();
    void finish(Transfer* transfer, int curlCode);

    static constexpr long kDefaultConnectTimeoutMs = 30000;
    static constexpr long kDefaultReadTimeoutMs = 60000;
    long connectTimeoutMs_ = kDefaultConnectTimeoutMs;
    long readTimeoutMs_ = kDefaultReadTimeoutMs;

    std::mutex mutex_;
    std::vector<Transfer*> incoming_;   // handed over, not yet picked up by the worker
    size_t pending_ = 0;                // handed over, completion not yet delivered
    size_t transferring_ = 0;           // handed over, completion not yet posted
    void* multi_ = nullptr;             // the worker's libcurl multi handle
    std::thread* worker_ = nullptr;     // never joined: the client lives for the process
};

} // namespace platform
