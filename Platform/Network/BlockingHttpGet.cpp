/*
 * Performs one HTTP GET with libcurl on the calling thread and returns status, body and error text
 * in a Result. The address is checked before a handle is made: https to any host, plain http only
 * to a loopback host. The body flows through appendLimited into the Result until the size limit
 * stops the transfer.
 */
#include "Platform/Network/BlockingHttpGet.h"

#include <curl/curl.h>

#include "Platform/Network/LoopbackAddress.h"

namespace platform {

namespace {

// Handed to libcurl as a raw pointer; body points into the Result of the running get.
struct Sink {
    std::string* body;
    size_t limit;
    bool exceeded;
};

// Returning fewer bytes than were offered makes libcurl abort the transfer, and exceeded tells get
// the reason. With a limit of 10 and 8 bytes held, a block of 2 still fits and one of 3 stops it.
size_t appendLimited(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->limit) {
        sink->exceeded = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// Splits the address with libcurl's own parser, so the check sees the same host as the transfer.
// The host comes without user name or port.
bool parse(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* parts = curl_url();
    if (!parts) return false;
    bool ok = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* text = nullptr;
    if (ok && curl_url_get(parts, CURLUPART_SCHEME, &text, 0) == CURLUE_OK) {
        scheme = text;
        curl_free(text);
    } else {
        ok = false;
    }
    text = nullptr;
    if (ok && curl_url_get(parts, CURLUPART_HOST, &text, 0) == CURLUE_OK) {
        host = text;
        curl_free(text);
    } else {
        ok = false;
    }
    curl_url_cleanup(parts);
    return ok;
}

} // namespace

bool BlockingHttpGet::isAllowedUrl(const std::string& url) {
    std::string scheme, host;
    if (!parse(url, scheme, host)) return false;
    // The address as written and as the transfer reads it must both pass.
    if (url.compare(0, scheme.size() + 3, scheme + "://") != 0 || !isSecureOrLoopback(url)) return false;
    return scheme == "https" || (scheme == "http" && isLoopbackAddress("http://" + host));
}

BlockingHttpGet::Result BlockingHttpGet::get(const std::string& url, const std::vector<std::string>& headers,
                                             long timeoutMs, size_t maxBytes) {
    Result result;
    if (!isAllowedUrl(url)) {
        result.error = "refused: only https, or http to a loopback host";
        return result;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        result.error = "no transfer handle";
        return result;
    }
    Sink sink{&result.body, maxBytes, false};
    curl_slist* lines = nullptr;
    // curl_slist_append copies each line, but the list itself must live until the transfer has
    // ended.
    for (const std::string& line : headers) lines = curl_slist_append(lines, line.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines);
    // Keeps libcurl from using signals for timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Only the first address was checked, so redirects are not followed: a 302 comes back as an
    // error with that status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Loopback hosts are reached directly even when a proxy is configured.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendLimited);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(easy);
    if (code == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.ok = result.status >= 200 && result.status <= 299;
        if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // libcurl's text may quote the address, which can hold secrets: only its kind.
        result.error = sink.exceeded ? "the answer is larger than " + std::to_string(maxBytes) + " bytes"
                                     : std::string(curl_easy_strerror(code));
        // A broken transfer leaves no partial body, while an answer with an error status keeps its
        // body.
        result.body.clear();
    }
    curl_slist_free_all(lines);
    curl_easy_cleanup(easy);
    return result;
}

} // namespace platform
