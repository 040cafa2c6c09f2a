#include "Platform/Network/EasyTransfer.h"

#include <curl/curl.h>

#include "Platform/System/Thread.h"

namespace platform {

static_assert(EasyTransfer::ERROR_BUFFER_SIZE >= CURL_ERROR_SIZE, "libcurl's error buffer size");

namespace {

size_t appendBlock(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<std::string*>(user);
    if (sink) sink->append(data, size * count);
    return size * count;
}

int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* stop = static_cast<const StopSignal*>(user);
    return stop && stop->stopRequested() ? 1 : 0;
}

} // namespace

EasyTransfer* EasyTransfer::create(char* errorBuffer, int connectTimeoutSeconds, int totalTimeoutSeconds) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) return nullptr;
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    if ((errorBuffer && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer) != CURLE_OK) ||
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(totalTimeoutSeconds)) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeoutSeconds)) != CURLE_OK) {
        curl_easy_cleanup(easy);
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBlock);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);

    auto* transfer = new EasyTransfer();
    transfer->easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkStop);
    return transfer;
}

EasyTransfer::~EasyTransfer() {
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

void EasyTransfer::setUrl(const std::string& url) {
    curl_easy_setopt(static_cast<CURL*>(easy_), CURLOPT_URL, url.c_str());
}

void EasyTransfer::setHeader(const std::string& line) {
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = curl_slist_append(nullptr, line.c_str());
    curl_easy_setopt(static_cast<CURL*>(easy_), CURLOPT_HTTPHEADER, headers_);
}

void EasyTransfer::setPost(const std::string& body, const std::string& headerLine) {
    CURL* easy = static_cast<CURL*>(easy_);
    post_ = body;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post_.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(post_.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    setHeader(headerLine);
}

void EasyTransfer::setGet(const std::string& headerLine) {
    CURL* easy = static_cast<CURL*>(easy_);
    post_.clear();
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    setHeader(headerLine);
}

int EasyTransfer::perform(std::string& body) {
    CURL* easy = static_cast<CURL*>(easy_);
    body.clear();
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, stop_);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    return static_cast<int>(result);
}

bool EasyTransfer::getResponseCode(long& code) const {
    code = 0;
    return curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code) == CURLE_OK;
}

std::string EasyTransfer::describe(int result) {
    return curl_easy_strerror(static_cast<CURLcode>(result));
}

} // namespace platform
