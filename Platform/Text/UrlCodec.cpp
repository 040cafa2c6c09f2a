/*
 * Percent-encodes and decodes text with a libcurl handle made and freed within each call; a
 * failure is logged, and escape() then answers an empty string where unescape() answers its input.
 */
#include "Platform/Text/UrlCodec.h"

#include <curl/curl.h>

#include <climits>

#include "Platform/Core/Log.h"

namespace platform {

namespace {

// The escape functions need an easy handle only for its settings; one per call keeps the
// codec free of shared state, so any thread may use it.
struct EasyHandle {
    EasyHandle() : handle(curl_easy_init()) {}
    ~EasyHandle() {
        if (handle) curl_easy_cleanup(handle);
    }
    CURL* handle;
};

} // namespace

std::string UrlCodec::escape(const std::string& text) {
    // Given a length of 0, libcurl measures the text with strlen instead; empty text needs neither
    // that nor a handle.
    if (text.empty()) return text;
    // libcurl takes the length as an int, which a larger size would not fit after the cast below.
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        log("UrlCodec::escape: text too long (%zu bytes)", text.size());
        return std::string();
    }
    EasyHandle easy;
    if (!easy.handle) {
        log("UrlCodec::escape: no curl handle");
        return std::string();
    }
    char* escaped = curl_easy_escape(easy.handle, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        log("UrlCodec::escape failed");
        return std::string();
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

std::string UrlCodec::unescape(const std::string& text) {
    if (text.empty()) return text;
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        log("UrlCodec::unescape: text too long (%zu bytes)", text.size());
        return text;
    }
    EasyHandle easy;
    if (!easy.handle) {
        log("UrlCodec::unescape: no curl handle");
        return text;
    }
    int length = 0;
    char* plain = curl_easy_unescape(easy.handle, text.data(), static_cast<int>(text.size()), &length);
    if (!plain) {
        log("UrlCodec::unescape failed");
        return text;
    }
    // The reported length sets the size, not the first zero byte: "a%00b" gives 3 bytes, where
    // reading a C string would stop after "a".
    std::string result(plain, static_cast<size_t>(length));
    curl_free(plain);
    return result;
}

} // namespace platform
