#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The game's statistics: gameplay events queued and sent in batches to the statistics
// page, the login ("visit") record and a heartbeat for the analytics service, the push
// token for its page, and the crash record of the last run. Everything goes through the
// background HTTP client, one transfer at a time; an event stays queued until a batch that
// carried it has been answered.
class QVStats : public platform::Ref {
public:
    static constexpr int BATCH_EVENTS = 30;       // more queued events go out at the next tick
    static constexpr int BATCH_TICKS = 60;        // otherwise once the batch counter passes this
    static constexpr int HEARTBEAT_TICKS = 290;   // the heartbeat goes out every 291st tick
    static constexpr int PUSH_TOKEN_TICKS = 11;   // a pending push token is tried every 11th tick
    // The queue's bound while transfers keep failing; the oldest events go first.
    static constexpr int MAX_QUEUED_EVENTS = 1000;
    static constexpr const char* CRASH_RECORD_FILE = "crash_record";
    static constexpr const char* PACKAGE_NAME = "com.nuvaro.mox2";

    // Created on first use (by the registry); creating it installs the crash handler and
    // sends the crash record of the last run, if there is one.
    static QVStats* shared();
    // Drops the sender, its queue and its crash handler (the signals' previous actions come
    // back) and the analytics address set since; the next shared() starts afresh.
    static void purge();
    // Empties the queue, the counters and the transfer state.
    void clear();

    // Once a second, paused or not.
    void tick();
    unsigned getTickCount() const { return tickCount_; }

    // Queues [name, server time, values...]: one int per "%d" and one text per "%s" of
    // the format, in order. Any other character in the format, or no value at all, queues
    // nothing.
    void reportEvent(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The event "error" with the code and the text.
    void reportError(int code, const std::string& text);
    // Sends the "visit" record to the analytics service.
    void reportLogin();
    // Sends the pending push token, unless the tutorial is running.
    void reportParseToken();
    // Sends the queued events as one batch; false when nothing went out.
    bool sendData();
    // Sends the text as the statistics of one statistics-page request.
    bool sendData(const std::string& text);
    // Hands the record over as a POST (a GET without one) unless a transfer is in flight.
    bool send(QVData* record, const std::string& address);
    // The background client's listener.
    void sendDataCallback(const std::string& url, const std::string& response, int tag, int code);

    // --- what is queued and under way ---
    int getQueueSize() const { return static_cast<int>(events_.size()); }
    QVData* getEvent(int index) const;          // borrowed [name, time, values...], or null
    std::string getEventText(int index) const;  // its items joined with ","
    bool isInFlight() const { return inFlight_; }
    int getBatchSize() const { return batchSize_; }   // events carried by the batch under way

    // The analytics service's base address (scheme and host): a build setting, replaced by
    // the launcher and tests (after purge()).
    static void setAnalyticsBaseAddress(const std::string& address);
    static std::string getAnalyticsBaseAddress();
    // The base address + "/v4/qv2/" + the URL-encoded platform user id.
    std::string getAnalyticsAddress() const;
    // Where the crash handler writes: the writable folder's crash record.
    static std::string getCrashRecordPath();

    ~QVStats() override;

private:
    struct Event {
        uint64_t sequence;
        QVData* items;   // owned
    };

    QVStats() = default;
    QVStats(const QVStats&) = delete;
    QVStats& operator=(const QVStats&) = delete;

    void init();
    void enqueue(QVData* items);
    void dropBatch();
    QVData* buildLogRecord(const std::string& stats) const;
    static int serverTime();

    unsigned tickCount_ = 0;
    std::deque<Event> events_;
    uint64_t nextSequence_ = 1;
    int batchSize_ = 0;              // events of the batch under way, 0 when none
    uint64_t batchLastSequence_ = 0; // the newest event it carries
    int batchCounter_ = 0;
    int heartbeatCounter_ = 0;
    int pushTokenCounter_ = 0;
    bool inFlight_ = false;
    int inFlightTag_ = 0;
    std::string sentPushToken_;
    std::string heartbeatAddress_;   // built at the first heartbeat
};

} // namespace Quarvel
