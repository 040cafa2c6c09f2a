#include "Game/QVStats.h"

#include <cstdarg>

#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVMD5.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVGameWorld.h"
#include "Game/QVHttpClient.h"
#include "Game/QVLoginUser.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/System/CrashSignals.h"
#include "Platform/Text/UrlCodec.h"

namespace Quarvel {

namespace {

QVStats* instance = nullptr;

// The analytics service's base address: a build setting, replaced by the launcher and tests.
#ifndef QV_ANALYTICS_BASE_ADDRESS
#define QV_ANALYTICS_BASE_ADDRESS "http://127.0.0.1:8081"
#endif
std::string& analyticsBase() {
    static std::string address = QV_ANALYTICS_BASE_ADDRESS;
    return address;
}

constexpr const char* kAnalyticsPath = "/v4/qv2/";

// Illegal instruction, abort, bus error, floating-point error, segmentation fault, stack
// fault, broken pipe.
const std::vector<int> kCrashSignals = {4, 6, 7, 8, 11, 16, 13};

// An address as the log shows it: an analytics address ends in the player's id, which
// stays out of the log.
std::string logAddress(const std::string& url) {
    const size_t path = url.find(kAnalyticsPath);
    if (path == std::string::npos) return url;
    const size_t query = url.find('?', path);
    return url.substr(0, path + std::string(kAnalyticsPath).size()) + "*" +
           (query == std::string::npos ? std::string() : url.substr(query));
}

} // namespace

QVStats* QVStats::shared() {
    if (!instance) {
        instance = new QVStats();
        instance->init();
    }
    return instance;
}

void QVStats::purge() {
    analyticsBase() = QV_ANALYTICS_BASE_ADDRESS;
    if (!instance) return;
    QVStats* stats = instance;
    instance = nullptr;
    platform::CrashSignals::uninstall();
    stats->release();
}

QVStats::~QVStats() {
    // The background client must not call back into a sender that is gone.
    if (QVHttpClient::exists() && QVHttpClient::getInstance()->getListenerTarget() == this) {
        QVHttpClient::getInstance()->setListener(nullptr, nullptr);
    }
    for (Event& event : events_) event.items->release();
}

void QVStats::init() {
    const std::string record = getCrashRecordPath();
    platform::CrashSignals::install(kCrashSignals, record);
    platform::log("InitCrashReport");

    platform::FileUtils& files = platform::FileUtils::shared();
    if (files.isFileExist(record)) {
        const int signal = platform::CrashSignals::readRecord(record);
        if (signal > 0) {
            QVData* stats = new QVData(QVData::DATA_TYPE_ARRAY);
            stats->add(QVStringUtil::format("CrashReport,android,sigaction,%d", signal));
            sendData(stats->toString());
            stats->release();
        }
        files.removeFile(record);
    }
}

void QVStats::clear() {
    for (Event& event : events_) event.items->release();
    events_.clear();
    tickCount_ = 0;
    batchSize_ = 0;
    batchLastSequence_ = 0;
    batchCounter_ = 0;
    heartbeatCounter_ = 0;
    pushTokenCounter_ = 0;
    inFlight_ = false;
    inFlightTag_ = 0;
    sentPushToken_.clear();
    heartbeatAddress_.clear();
}

int QVStats::serverTime() {
    return QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
}

void QVStats::reportEvent(const char* name, const char* format, ...) {
    if (!format) return;
    int values = 0;
    for (const char* c = format; *c; c += 2) {
        if (c[0] != '%' || (c[1] != 'd' && c[1] != 's')) {
            platform::log("(QVStats) event %s: the format \"%s\" holds more than %%d and %%s", name ? name : "",
                          format);
            return;
        }
        ++values;
    }
    if (values == 0) return;

    QVData* items = new QVData(QVData::DATA_TYPE_ARRAY);
    items->add(name ? name : "");
    items->add(serverTime());
    va_list arguments;
    va_start(arguments, format);
    for (const char* c = format; *c; c += 2) {
        if (c[1] == 'd') {
            items->add(va_arg(arguments, int));
        } else {
            const char* text = va_arg(arguments, const char*);
            items->add(text ? text : "");
        }
    }
    va_end(arguments);
    enqueue(items);
}

void QVStats::reportError(int code, const std::string& text) {
    reportEvent("error", "%d%s", code, text.c_str());
}

void QVStats::enqueue(QVData* items) {
    if (static_cast<int>(events_.size()) >= MAX_QUEUED_EVENTS) {
        events_.front().items->release();
        events_.pop_front();
        platform::log("(QVStats) the queue holds %d events: the oldest is dropped", MAX_QUEUED_EVENTS);
    }
    events_.push_back({nextSequence_++, items});
}

QVData* QVStats::getEvent(int index) const {
    if (index < 0 || index >= static_cast<int>(events_.size())) return nullptr;
    return events_[static_cast<size_t>(index)].items;
}

std::string QVStats::getEventText(int index) const {
    const QVData* items = getEvent(index);
    std::string text;
    if (!items) return text;
    for (int i = 0; i < items->count(); ++i) {
        if (i > 0) text += ',';
        text += items->getString(i);
    }
    return text;
}

void QVStats::tick() {
    QVCallLog::note("QVStats::tick");
    ++tickCount_;
    ++batchCounter_;
    ++heartbeatCounter_;

    if (heartbeatCounter_ > HEARTBEAT_TICKS) {
        heartbeatCounter_ = 0;
        QVStorage::shared()->flush();
        if (QVLoginUser::shared()->getUserId() > 0) {
            if (heartbeatAddress_.empty()) heartbeatAddress_ = getAnalyticsAddress() + "?action=heartbeat";
            send(nullptr, heartbeatAddress_);
        }
    }

    const int queued = static_cast<int>(events_.size());
    if (queued > BATCH_EVENTS || (batchCounter_ > BATCH_TICKS && queued > 0)) {
        // The counter starts again only when the batch really went out; a batch held back
        // by another transfer goes at the next tick that finds the way free.
        if (sendData()) batchCounter_ = 0;
        return;
    }

    if (!QVGlobals::getParseToken().empty()) {
        if (++pushTokenCounter_ >= PUSH_TOKEN_TICKS) {
            pushTokenCounter_ = 0;
            reportParseToken();
        }
    }
}

QVData* QVStats::buildLogRecord(const std::string& stats) const {
    QVLoginUser* user = QVLoginUser::shared();
    QVData* info = new QVData(QVData::DATA_TYPE_OBJECT);
    info->set("pid", QVGlobals::getDeviceIdentify());
    info->set("userId", user->getUserId());
    info->set("server", QVStringUtil::format("server%d", user->getServerId()));
    info->set("expId", user->getExpId());
    info->set("version", QVGlobals::getAppVersion());
    info->set("channel", QVGlobals::getChannel());
    info->set("os", QVDevice::getOSName());
    info->set("country", QVDevice::getCountry());
    info->set("ov", QVDevice::getDeviceVersion());
    info->set("m", QVDevice::getDeviceName());
    info->set("a", QVGlobals::getReferrer());

    const int time = serverTime();
    QVMD5 digest;
    digest.update(std::to_string(time) + QVStorage::shared()->getValue(QVStorage::STATS_SALT_KEY));

    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("userInfo", info->toString());
    record->set("stats", stats);
    record->set("time", time);
    record->set("token", digest.toString());
    info->release();
    return record;
}

bool QVStats::sendData(const std::string& text) {
    QVData* record = buildLogRecord(text);
    const bool sent = send(record, QVGlobals::getServerPath("/log.php"));
    record->release();
    return sent;
}

bool QVStats::sendData() {
    if (events_.empty()) return false;
    QVData* batch = new QVData(QVData::DATA_TYPE_ARRAY);
    for (int i = 0; i < static_cast<int>(events_.size()); ++i) batch->add(getEventText(i));
    const bool sent = sendData(batch->toString());
    batch->release();
    // Remembered only for a batch that really went out, so that its answer drops exactly
    // the events it carried.
    if (sent) {
        batchSize_ = static_cast<int>(events_.size());
        batchLastSequence_ = events_.back().sequence;
    }
    return sent;
}

bool QVStats::send(QVData* record, const std::string& address) {
    if (inFlight_) return false;
    QVHttpClient* client = QVHttpClient::getInstance();
    if (client->getListenerTarget() != this) {
        client->setListener(this, static_cast<QVHttpClient::Listener>(&QVStats::sendDataCallback));
    }
    inFlightTag_ = record ? client->sendRequest(address, record) : client->sendRequest(address);
    inFlight_ = true;
    return true;
}

void QVStats::dropBatch() {
    // The batch's events are the oldest ones, unless the queue's bound dropped some of them.
    while (!events_.empty() && events_.front().sequence <= batchLastSequence_) {
        events_.front().items->release();
        events_.pop_front();
    }
}

void QVStats::sendDataCallback(const std::string& url, const std::string&, int tag, int code) {
    platform::log("Stats[%d]:%s", code, logAddress(url).c_str());
    // An answer to a transfer forgotten by clear() changes nothing.
    if (!inFlight_ || tag != inFlightTag_) return;
    inFlight_ = false;
    inFlightTag_ = 0;

    if (url.find("/log.php") != std::string::npos && batchSize_ > 0) {
        if (code > 0) {
            dropBatch();
        } else {
            // Never delivered: the events stay queued for the next batch.
            platform::log("(QVStats) a batch of %d events was not delivered and stays queued", batchSize_);
        }
        batchSize_ = 0;
        batchLastSequence_ = 0;
    }
    if (url.find("report_push_token.php") != std::string::npos && code == 200) {
        // A newer token that arrived meanwhile stays pending.
        if (QVGlobals::getParseToken() == sentPushToken_) QVGlobals::setParseToken("");
        sentPushToken_.clear();
    }
}

void QVStats::reportLogin() {
    QVLoginUser* user = QVLoginUser::shared();
    const std::string os = QVDevice::getOSName();
    const std::string& domain = QVGlobals::shared()->getDomain();
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("action", "visit");
    record->set("update", user->isBorn() ? "ref,kmfrom=" + QVGlobals::getReferrer()
                                         : "channel," + QVGlobals::getChannel());
    record->set("update1", "language," + QVDevice::getLanguage());
    record->set("update2", "version," + QVGlobals::getAppVersion());
    record->set("update3", "model," + QVDevice::getDeviceName());
    record->set("update4", "ov," + QVDevice::getDeviceVersion());
    record->set("update5", QVStringUtil::format("identifier,%s_%s_%d", os.c_str(), domain.c_str(),
                                                user->getServerId()));
    record->set("update6", "domain," + domain);
    send(record, getAnalyticsAddress());
    record->release();
}

void QVStats::reportParseToken() {
    const std::string token = QVGlobals::getParseToken();
    QVLoginUser* user = QVLoginUser::shared();
    if (token.empty() || user->isInTutorial()) return;
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("o", QVDevice::getOSName());
    record->set("c", QVGlobals::getChannel());
    record->set("p", user->getPlatformUserId());
    record->set("l", QVDevice::getLanguage());
    record->set("r", QVDevice::getCountry());
    record->set("a", PACKAGE_NAME);
    record->set("token", token);
    if (send(record, QVGlobals::getServerPath("/report_push_token.php"))) sentPushToken_ = token;
    record->release();
}

void QVStats::setAnalyticsBaseAddress(const std::string& address) {
    analyticsBase() = address;
}

std::string QVStats::getAnalyticsBaseAddress() {
    return analyticsBase();
}

std::string QVStats::getAnalyticsAddress() const {
    return analyticsBase() + kAnalyticsPath + platform::UrlCodec::escape(QVLoginUser::shared()->getPlatformUserId());
}

std::string QVStats::getCrashRecordPath() {
    return platform::FileUtils::shared().getWritablePath() + CRASH_RECORD_FILE;
}

} // namespace Quarvel
