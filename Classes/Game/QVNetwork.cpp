#include "Game/QVNetwork.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Log.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Network/HttpRequest.h"
#include "Platform/Network/HttpResponse.h"

namespace Quarvel {

namespace {

const char* const kFormContentType = "Content-Type:application/x-www-form-urlencoded";
const char* const kGetContentType = "Content-Type:application/force-download";
const char* const kCompressedMarker = "?_g=1";
// The same marker for an address that holds a query already: a second "?" would make
// the marker part of the last value, and the server would not inflate the body.
const char* const kCompressedMarkerInQuery = "&_g=1";
const char* const kNoCompressionPart = "pay_callback_";
const char* const kGzipType = "application/gzip";
const char* const kRawSizeHeader = "Mox-Raw-Size: ";
// Without a raw-size header a compressed answer is taken to be at most this many times
// its compressed size.
const size_t kRawSizeFactor = 18;

std::string tagOf(const std::string& url) {
    const size_t slash = url.rfind('/');
    if (slash != std::string::npos && slash + 1 < url.size()) return url.substr(slash + 1);
    return url;
}

// The raw size the answer announces; false when the header is absent. A value that is not
// a plain decimal number counts as 0, which no answer fits in.
bool announcedRawSize(const std::string& headers, size_t& size) {
    const size_t at = headers.find(kRawSizeHeader);
    if (at == std::string::npos) return false;
    const char* digits = headers.c_str() + at + std::char_traits<char>::length(kRawSizeHeader);
    char* end = nullptr;
    const unsigned long long value = std::strtoull(digits, &end, 10);
    size = (end == digits || *digits == '-') ? 0 : static_cast<size_t>(value);
    if (value > QVNetwork::MAX_INFLATED_SIZE) size = QVNetwork::MAX_INFLATED_SIZE + 1;
    return true;
}

QVData* makeAnswer(int code, const std::string& msg) {
    QVData* answer = new QVData(QVData::DATA_TYPE_OBJECT);
    answer->set("code", code);
    answer->set("msg", msg);
    return answer;
}

} // namespace

QVNetwork::QVNetwork(int connectTimeout, int readTimeout) : client_(&platform::HttpClient::shared()) {
    client_->setTimeoutForConnect(connectTimeout);
    client_->setTimeoutForRead(readTimeout);
}

QVNetwork::~QVNetwork() {
    platform::releaseAndNull(inFlight_);
}

void QVNetwork::setResponseCallback(platform::Ref* target, ResponseCallback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

void QVNetwork::clear() {
    platform::releaseAndNull(inFlight_);
}

int QVNetwork::call(const Fields* fields, const char* url) {
    // Asked for the record only: a request goes out whatever the device believes.
    QVDevice::shared()->isConnectedToNetwork();
    if (inFlight_ || !url) return 0;
    ++requestCount_;

    std::string address = url;
    const std::string tag = tagOf(address);
    platform::HttpRequest* request = new platform::HttpRequest();
    request->setResponseCallback(this, &QVNetwork::onHttpRequestCompleted);
    inFlight_ = request;

    if (fields) {
        request->setRequestType(platform::HttpRequest::Type::POST);
        request->setHeaders({kFormContentType});
        std::string body;
        for (const auto& field : *fields) {
            if (field.first.empty()) {
                // "=value" is no form pair; the server would refuse the whole request.
                platform::log("a field without a name is not sent");
                continue;
            }
            if (!body.empty()) body += '&';
            // Names are encoded too, so that a name holding "&" or "=" cannot split the form.
            body += QVDevice::URLEncode(field.first);
            body += '=';
            body += QVDevice::URLEncode(field.second);
            if (field.first == "act") platform::log("act.%s", field.second.c_str());
        }
        const int gzipSize = QVConfigs::shared()->getInteger("gzip_size");
        bool compressed = false;
        if (address.find(kNoCompressionPart) == std::string::npos && gzipSize > 0 &&
            body.size() > static_cast<size_t>(gzipSize)) {
            // Only worth it when the compressed form is smaller than the plain one.
            std::vector<Bytef> packed(body.size());
            uLongf packedSize = packed.size();
            if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
                         body.size()) == Z_OK) {
                address += address.find('?') == std::string::npos ? kCompressedMarker : kCompressedMarkerInQuery;
                request->setRequestData(reinterpret_cast<const char*>(packed.data()), packedSize);
                compressed = true;
            }
        }
        if (!compressed) request->setRequestData(body.data(), body.size());
    } else {
        request->setRequestType(platform::HttpRequest::Type::GET);
        request->setHeaders({kGetContentType});
        platform::log("%s [HttpGet]", tag.c_str());
    }
    request->setUrl(address);
    request->setTag(tag);
    client_->send(request);
    return requestCount_;
}

void QVNetwork::onHttpRequestCompleted(platform::HttpClient*, platform::HttpResponse* response) {
    if (!inFlight_ || !response || response->getHttpRequest() != inFlight_) return;
    platform::log("%s [RequestCompleted]", inFlight_->getTag().c_str());
    const long status = response->getResponseCode();
    const std::string& error = response->getErrorBuffer();
    if (!error.empty()) platform::log("ResponseCode:%ld, HttpError:%s", status, error.c_str());

    const std::vector<char>& received = response->getResponseData();
    std::string body(received.begin(), received.end());
    const std::string headers(response->getResponseHeader().begin(), response->getResponseHeader().end());
    if (status == 200 && !body.empty() && headers.find(kGzipType) != std::string::npos) {
        size_t rawSize = 0;
        if (!announcedRawSize(headers, rawSize)) rawSize = body.size() * kRawSizeFactor;
        if (rawSize > MAX_INFLATED_SIZE) {
            platform::log("compressed answer too large: %zu bytes", rawSize);
        } else if (rawSize > 0) {
            std::vector<Bytef> inflated(rawSize);
            uLongf inflatedSize = rawSize;
            if (uncompress(inflated.data(), &inflatedSize, reinterpret_cast<const Bytef*>(body.data()),
                           body.size()) == Z_OK) {
                body.assign(reinterpret_cast<const char*>(inflated.data()), inflatedSize);
            } else {
                platform::log("uncompress fail");
            }
        }
    }

    QVData* answer = nullptr;
    if (!body.empty()) {
        answer = QVJson::decode(body.c_str());
        if (!answer) platform::log("Json::decode fail");
    } else {
        platform::log("no data");
        // This code goes out as a text, not as a number.
        const std::string code = std::to_string(CODE_EMPTY_ANSWER);
        answer = new QVData(QVData::DATA_TYPE_OBJECT);
        answer->set("code", code);
        answer->set("msg", "client_error:" + code);
    }

    // The request stays alive until the completion is over, even if the callback clears.
    platform::HttpRequest* request = inFlight_;
    inFlight_ = nullptr;
    if (callback_) {
        const bool decoded = answer && answer->getType() == QVData::DATA_TYPE_OBJECT;
        if (status < 200 || status > 299 || !decoded || !answer->hasProperty("code")) {
            platform::releaseAndNull(answer);
            if (status >= 200 && status <= 299) {
                answer = makeAnswer(CODE_NO_ANSWER, body);
            } else if (status <= 0) {
                answer = makeAnswer(error.find("timed out") != std::string::npos ? CODE_TIMEOUT : CODE_NO_ANSWER, "");
            } else {
                answer = makeAnswer(CODE_HTTP_ERROR, error);
            }
        }
        callback_(static_cast<int>(status), answer);
    }
    platform::releaseAndNull(answer);
    request->release();
}

} // namespace Quarvel
