/*
 * Passes small requests between the main thread and one worker thread through slots_, which mutex_
 * guards. queue() fills a slot, performOne() copies it out, transfers without the lock and writes
 * the outcome back, and fetchResponse() frees finished slots before it calls the listener. The
 * curl handle and its last URL belong to the worker alone. The listener fields are read without
 * the lock, so setListener() and clear() belong on the thread that calls tick().
 */
#include "Game/QVHttpClient.h"

#include <atomic>
#include <cmath>
#include <exception>

#include "Foundation/QVCallLog.h"
#include "Foundation/QVData.h"
#include "Platform/Core/Log.h"
#include "Platform/Network/EasyTransfer.h"
#include "Platform/Text/UrlCodec.h"

namespace Quarvel {

namespace {

QVHttpClient* instance = nullptr;
unsigned tickCount = 0;
constexpr long kWakeMilliseconds = 10000;   // ten seconds between wake-ups
// Atomic because the worker reads it on each pass of its loop while another thread may set it.
std::atomic<long> wakeMilliseconds{kWakeMilliseconds};

// The name a request goes by in the log: the address's last part. The last part of an
// analytics address is the player's id, which stays out of the log.
std::string logTag(const std::string& url) {
    // "stat/12345?v=2" has no dot in its last part and becomes "*?v=2", while "stat/page.php?v=2"
    // becomes "page.php?v=2".
    const size_t slash = url.find_last_of('/');
    std::string tail = slash == std::string::npos ? url : url.substr(slash + 1);
    const size_t query = tail.find('?');
    const std::string page = tail.substr(0, query);
    if (page.find('.') == std::string::npos && !page.empty()) {
        return "*" + (query == std::string::npos ? std::string() : tail.substr(query));
    }
    return tail;
}

} // namespace

QVHttpClient* QVHttpClient::getInstance() {
    if (!instance) {
        instance = new QVHttpClient();
        std::string error;
        // The thread gets its own copy of the pointer, because purge() sets instance to null while
        // the worker may still be running.
        QVHttpClient* client = instance;
        if (!client->thread_.start([client] { client->networkThread(); }, &error)) {
            platform::log("can't create thread: %s\n", error.c_str());
        }
    }
    return instance;
}

bool QVHttpClient::exists() {
    return instance != nullptr;
}

// instance is cleared first so that tick() and exists() find no client during the shutdown. The
// join must come before the release, since the worker uses the slots, the lock and errorBuffer_
// until it ends.
void QVHttpClient::purge() {
    wakeMilliseconds = kWakeMilliseconds;
    tickCount = 0;
    if (!instance) return;
    QVHttpClient* client = instance;
    instance = nullptr;
    client->stop_.requestStop();
    client->thread_.join();
    client->release();
}

QVHttpClient::QVHttpClient() = default;

// The members are destroyed only after this body, so the join keeps the worker from using them too
// late.
QVHttpClient::~QVHttpClient() {
    stop_.requestStop();
    thread_.join();
}

// Slots are renewed in place, not erased, so the index performOne() remembers stays within the
// vector. If request 5 is in transfer in slot 0 and request 6 takes that slot after the clear, the
// tag no longer matches and the result of 5 is dropped.
void QVHttpClient::clear() {
    platform::MutexLock lock(mutex_);
    // A slot being performed is renewed too: the worker stores its result only into a slot
    // that still holds the same request.
    for (st_data& slot : slots_) slot.renew();
    listenerTarget_ = nullptr;
    listener_ = nullptr;
}

void QVHttpClient::setListener(platform::Ref* target, Listener callback) {
    listenerTarget_ = target;
    listener_ = callback;
}

platform::Ref* QVHttpClient::getListenerTarget() {
    return listenerTarget_;
}

// A record {a: "1&2", b: "x"} gives "a=1%262&b=x". A null record gives an empty body, which is
// still sent as a POST.
int QVHttpClient::sendRequest(const std::string& url, const QVData* data) {
    std::string body;
    std::vector<std::string> keys;
    if (data && data->getKeys(keys)) {
        for (const std::string& key : keys) {
            if (!body.empty()) body += '&';
            body += platform::UrlCodec::escape(key);
            body += '=';
            body += platform::UrlCodec::escape(data->getString(key.c_str()));
        }
    }
    return queue(url, body, true);
}

int QVHttpClient::sendRequest(const std::string& url) {
    return queue(url, "", false);
}

int QVHttpClient::sendRequest(const std::string& url, const std::string& postText) {
    return queue(url, postText, true);
}

int QVHttpClient::queue(const std::string& url, const std::string& post, bool isPost) {
    platform::MutexLock lock(mutex_);
    // Tags start at 1 and clear() does not reset them, so a reused slot can be told from its
    // earlier request.
    const int tag = ++requestCount_;
    st_data* slot = nullptr;
    for (st_data& candidate : slots_) {
        if (candidate.code == -1 && !candidate.busy) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) {
        // The pointer is taken after the append, because growing the vector may move the slots.
        slots_.emplace_back();
        slot = &slots_.back();
    }
    slot->renew();
    slot->tag = tag;
    slot->url = url;
    slot->post = post;
    slot->isPost = isPost;
    // Marks the slot pending, so the worker can pick it up once the lock is released.
    slot->code = 0;
    return tag;
}

void QVHttpClient::tick() {
    QVCallLog::note("QVHttpClient::tick");
    if (!instance) return;
    ++tickCount;
    instance->fetchResponse();
}

unsigned QVHttpClient::getTickCount() {
    return tickCount;
}

// Results are copied out and their slots freed under the lock, but the listener runs after it is
// released, since it may call sendRequest() or clear(), which take the same lock.
void QVHttpClient::fetchResponse() {
    struct Finished {
        std::string url;
        std::string response;
        int tag;
        int code;
    };
    std::vector<Finished> finished;
    {
        platform::MutexLock lock(mutex_);
        for (st_data& slot : slots_) {
            if (slot.busy || !(slot.code > 0 || slot.failed)) continue;
            // Code 0 tells the listener of a failed request; a finished one has a status above 0.
            finished.push_back({slot.url, slot.response, slot.tag, slot.failed ? 0 : slot.code});
            slot.renew();
        }
    }
    for (const Finished& done : finished) {
        // The listener may change or go between two calls; read it every time.
        if (listenerTarget_ && listener_) (listenerTarget_->*listener_)(done.url, done.response, done.tag, done.code);
    }
}

platform::EasyTransfer* QVHttpClient::configure(char* errorBuffer, int connectTimeout, int totalTimeout) {
    return platform::EasyTransfer::create(errorBuffer, connectTimeout, totalTimeout);
}

void QVHttpClient::setWakeInterval(double seconds) {
    // 0.25 becomes 250 ms; zero and negative values become 0.
    wakeMilliseconds = seconds > 0 ? std::lround(seconds * 1000) : 0;
}

double QVHttpClient::getWakeInterval() {
    return wakeMilliseconds / 1000.0;
}

size_t QVHttpClient::getSlotCount() {
    platform::MutexLock lock(mutex_);
    return slots_.size();
}

int QVHttpClient::getPendingCount() {
    platform::MutexLock lock(mutex_);
    int pending = 0;
    for (const st_data& slot : slots_) {
        // A slot in transfer still has code 0, so it counts as pending too.
        if (slot.code == 0 && !slot.failed) ++pending;
    }
    return pending;
}

// The wait comes before the first transfer, and each wake-up performs one request at most: three
// requests queued together need at least three wake-ups. The loop also ends when performOne()
// leaves no handle.
void QVHttpClient::networkThread() {
    platform::EasyTransfer* handle = configure(errorBuffer_, connectTimeout_, totalTimeout_);
    if (!handle) return;
    handle->setStopSignal(&stop_);
    std::string lastUrl;
    try {
        while (handle && !stop_.waitFor(wakeMilliseconds)) {
            performOne(handle, lastUrl);
        }
    } catch (const std::exception&) {
        platform::log("QVHttpClient::networkThread die");
    }
    delete handle;
}

void QVHttpClient::performOne(platform::EasyTransfer*& handle, std::string& lastUrl) {
    size_t index = 0;
    int tag = 0;
    std::string url;
    std::string post;
    bool isPost = false;
    {
        platform::MutexLock lock(mutex_);
        // The lowest position wins, not the oldest tag. A failed request keeps code 0 and so is
        // picked again before those in later slots until it succeeds or is given up.
        for (index = 0; index < slots_.size(); ++index) {
            if (slots_[index].code == 0 && !slots_[index].failed && !slots_[index].busy) break;
        }
        if (index == slots_.size()) return;
        st_data& slot = slots_[index];
        slot.busy = true;
        tag = slot.tag;
        url = slot.url;
        post = slot.post;
        isPost = slot.isPost;
    }

    if (url != lastUrl) {
        handle->setUrl(url);
        lastUrl = url;
    }
    const std::string name = logTag(url);
    if (isPost) {
        handle->setPost(post, "Content-Type:application/x-www-form-urlencoded");
    } else {
        platform::log("\t\t%s [HttpGet]", name.c_str());
        handle->setGet("Content-Type:application/force-download");
    }
    // libcurl may leave the buffer untouched on an error, so text from an earlier transfer would
    // otherwise be reported for this one.
    errorBuffer_[0] = '\0';
    std::string body;
    int result = handle->perform(body);
    long status = 0;
    std::string errorText;
    if (result == platform::EasyTransfer::OK) {
        platform::log("\t\t%s [RequestCompleted]", name.c_str());
        // A status of 0 stored in code would look like a pending request, so a transfer without a
        // positive status is turned into a failure.
        if (!handle->getResponseCode(status) || status <= 0) {
            platform::log("\t\tError: %d", static_cast<int>(status));
            result = -1;
            errorText = "no HTTP status";
        }
    } else if (result == platform::EasyTransfer::HOST_NOT_RESOLVED) {
        errorText = "Couldn't resolve host";
        platform::log("\t\tHttpError: Couldn't resolve host");
    } else if (result == platform::EasyTransfer::TIMED_OUT) {
        errorText = "Operation timed out";
        platform::log("\t\tHttpError: Operation timed out");
    } else {
        errorText = errorBuffer_[0] ? std::string(errorBuffer_) : platform::EasyTransfer::describe(result);
        platform::log("\t\tHttpError: %d", result);
    }
    const bool failed = result != platform::EasyTransfer::OK;
    if (failed) platform::log("\t\tError: %s", errorBuffer_);
    // A transfer cut short by purge() counts as no attempt.
    const bool abandoned = result == platform::EasyTransfer::ABORTED && stop_.stopRequested();

    {
        platform::MutexLock lock(mutex_);
        // Found again by position (appending may have moved the slots) and only while it
        // still holds the same request (clear() may have renewed it).
        if (index < slots_.size() && slots_[index].tag == tag && slots_[index].busy) {
            st_data& slot = slots_[index];
            slot.busy = false;
            // Any positive HTTP status ends the request: a 404 is delivered as 404, not tried
            // again. Transport failures one to five only raise attempts; the sixth sets failed
            // while code stays 0.
            if (!failed) {
                slot.response = body;
                slot.code = static_cast<int>(status);
            } else if (!abandoned && ++slot.attempts >= MAX_ATTEMPTS) {
                // Given up: the listener learns of the failure and the slot is freed.
                slot.failed = true;
                slot.response = errorText;
            }
        }
    }

    if (result == platform::EasyTransfer::PROXY_NOT_RESOLVED || result == platform::EasyTransfer::HOST_NOT_RESOLVED) {
        // A changed network takes effect with a new handle.
        platform::log("\t\tconfigure curl");
        // The new handle has no URL yet; without this, a retry of the same address would skip
        // setUrl().
        lastUrl.clear();
        delete handle;
        handle = configure(errorBuffer_, connectTimeout_, totalTimeout_);
        if (handle) handle->setStopSignal(&stop_);
    }
}

} // namespace Quarvel
