#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"
#include "Platform/System/Thread.h"

namespace platform {
class EasyTransfer;
}

namespace Quarvel {

class QVData;

// One request slot of the background client; every field is guarded by the client's lock.
struct st_data {
    int tag = 0;               // the request's number, handed back to the caller
    std::string url;
    std::string post;          // the form body; empty for a GET
    bool isPost = false;
    std::string response;      // the answer's body, or the error text of a failed request
    std::string extra;         // kept empty
    int code = -1;             // -1 free, 0 pending, above 0 done (the HTTP status)
    bool busy = false;         // true while the worker performs this slot
    int attempts = 0;          // failed transfers so far
    bool failed = false;       // given up after MAX_ATTEMPTS failed transfers

    void renew() { *this = st_data(); }
};

// Sends the statistics' small fire-and-forget requests on a thread of its own so that the
// main thread never waits on them: the main thread fills a slot and gets a tag back, the
// worker wakes every ten seconds and performs one pending request, and the main thread's
// once-a-second tick hands the finished slots to the listener. A request whose transfer
// keeps failing is tried at every wake-up and given up after MAX_ATTEMPTS of them (about a
// minute): the listener then gets code 0 and the error text.
class QVHttpClient : public platform::Ref {
public:
    typedef void (platform::Ref::*Listener)(const std::string& url, const std::string& response, int tag,
                                            int code);

    static constexpr int CONNECT_TIMEOUT = 10;   // seconds
    static constexpr int TOTAL_TIMEOUT = 60;     // seconds
    static constexpr int MAX_ATTEMPTS = 6;

    // Created on first use; creating it starts the worker.
    static QVHttpClient* getInstance();
    static QVHttpClient* shared() { return getInstance(); }
    static bool exists();
    // Stops the worker (a transfer under way is abandoned), waits for it and drops the
    // client with its slots; the wake-up interval goes back to 10 s. The next
    // getInstance() starts afresh.
    static void purge();
    // Forgets every request, pending or done, and the listener; the worker keeps running.
    void clear();

    void setListener(platform::Ref* target, Listener callback);
    platform::Ref* getListenerTarget();

    // A POST whose body is every member of the record as name=value, joined by "&", each
    // name and value URL-encoded so that "&", "=" and "%" in them arrive intact.
    int sendRequest(const std::string& url, const QVData* data);
    int sendRequest(const std::string& url);                              // a GET
    int sendRequest(const std::string& url, const std::string& postText);  // a ready body

    // Once a second: hands the finished slots to the listener; nothing before the client exists.
    static void tick();
    static unsigned getTickCount();   // ticks that found the client since it was made

    // A handle with the client's transfer settings, or null when libcurl cannot make one.
    static platform::EasyTransfer* configure(char* errorBuffer, int connectTimeout, int totalTimeout);

    // The worker's sleep between wake-ups: 10 s; tests shorten it (after purge()).
    static void setWakeInterval(double seconds);
    static double getWakeInterval();

    size_t getSlotCount();
    int getPendingCount();   // slots waiting to be performed or being performed

    ~QVHttpClient() override;

private:
    QVHttpClient();
    QVHttpClient(const QVHttpClient&) = delete;
    QVHttpClient& operator=(const QVHttpClient&) = delete;

    int queue(const std::string& url, const std::string& post, bool isPost);
    void networkThread();
    void fetchResponse();
    // Performs the first pending slot, if any.
    void performOne(platform::EasyTransfer*& handle, std::string& lastUrl);

    int requestCount_ = 0;
    platform::Thread thread_;
    platform::StopSignal stop_;
    platform::Ref* listenerTarget_ = nullptr;
    Listener listener_ = nullptr;
    std::vector<st_data> slots_;
    char errorBuffer_[256] = {};
    int connectTimeout_ = CONNECT_TIMEOUT;
    int totalTimeout_ = TOTAL_TIMEOUT;
    platform::Mutex mutex_;
};

} // namespace Quarvel
