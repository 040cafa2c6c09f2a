/*
 * Runs one HTTP exchange at a time on the calling thread through a libcurl easy handle that is set
 * up once and reused. The setters store the address and body in the object as well as in the
 * handle, and perform() sends them, walks the redirects itself with mayFollow() as the gate, then
 * points the handle back at the stored request. Body bytes travel from libcurl through
 * appendBlock() into the caller's string. An address and a setPost() or setGet() come before
 * perform(), and getResponseCode() is meaningful after it.
 */
#include "Platform/Network/EasyTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>

#include "Platform/Core/Log.h"
#include "Platform/System/Thread.h"

namespace platform {

// perform() hands libcurl's result numbers out unconverted, so the header's constants must equal
// them; a mismatch stops the build.
static_assert(EasyTransfer::ERROR_BUFFER_SIZE >= CURL_ERROR_SIZE, "libcurl's error buffer size");
static_assert(EasyTransfer::TOO_LARGE == CURLE_FILESIZE_EXCEEDED, "libcurl's number for a body past the cap");
static_assert(EasyTransfer::TOO_MANY_REDIRECTS == CURLE_TOO_MANY_REDIRECTS, "libcurl's number for endless redirects");

namespace {

const char* const kAllowedProtocols = "http,https";

// Where the body goes; a body past the cap ends the transfer.
struct Sink {
    std::string* body = nullptr;
    bool exceeded = false;
};

// Returning fewer bytes than were offered makes libcurl fail the transfer with a write error,
// which perform() then reports as TOO_LARGE. Without a sink the bytes count as taken and are
// dropped.
size_t appendBlock(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (!sink || !sink->body) return bytes;
    // The cap itself is still allowed: with 16,777,000 bytes held, a block of 216 fits exactly and
    // one of 217 ends the transfer.
    if (sink->body->size() + bytes > EasyTransfer::MAX_RESPONSE_SIZE) {
        sink->exceeded = true;
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// The scheme and the host of an address, lower case; false when it does not parse.
bool schemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* parts = curl_url();
    if (!parts) return false;
    char* text = nullptr;
    bool ok = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              curl_url_get(parts, CURLUPART_SCHEME, &text, 0) == CURLUE_OK;
    if (ok) scheme = text;
    curl_free(text);
    // Cleared because the next query is skipped when ok is already false, and the second curl_free
    // would then free the same text twice.
    text = nullptr;
    ok = ok && curl_url_get(parts, CURLUPART_HOST, &text, 0) == CURLUE_OK;
    if (ok) host = text;
    curl_free(text);
    curl_url_cleanup(parts);
    for (std::string* part : {&scheme, &host}) {
        // Schemes and host names ignore case, so mayFollow() can compare them directly; the cast
        // keeps negative chars out of tolower, where they are undefined.
        for (char& c : *part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ok;
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// libcurl calls this repeatedly during a transfer; a nonzero answer ends it with ABORTED. A null
// stop signal means the transfer cannot be stopped.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* stop = static_cast<const StopSignal*>(user);
    return stop && stop->stopRequested() ? 1 : 0;
}

} // namespace

EasyTransfer* EasyTransfer::create(char* errorBuffer, int connectTimeoutSeconds, int totalTimeoutSeconds) {
    // Runs once per process, and its outcome is kept: after a failure every later create() answers
    // null.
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
    // Redirects are followed by perform(), which looks at each one first.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    // An announced length past the cap fails before any byte is kept.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_RESPONSE_SIZE));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBlock);
    // Agrees with isPost_, which starts true.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);

    auto* transfer = new EasyTransfer();
    transfer->easy_ = easy;
    transfer->errorBuffer_ = errorBuffer;
    // libcurl leaves the progress callback uncalled unless NOPROGRESS is 0, so checkStop() depends
    // on this line.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkStop);
    return transfer;
}

EasyTransfer::~EasyTransfer() {
    // The handle goes first because it still points at the header list.
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

void EasyTransfer::setUrl(const std::string& url) {
    url_ = url;
    curl_easy_setopt(static_cast<CURL*>(easy_), CURLOPT_URL, url_.c_str());
}

void EasyTransfer::setHeader(const std::string& line) {
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
    // libcurl keeps the pointer and does not copy the list, so the list must live until it is
    // replaced or the handle is gone.
    headers_ = curl_slist_append(nullptr, line.c_str());
    curl_easy_setopt(static_cast<CURL*>(easy_), CURLOPT_HTTPHEADER, headers_);
}

void EasyTransfer::setPost(const std::string& body, const std::string& headerLine) {
    CURL* easy = static_cast<CURL*>(easy_);
    post_ = body;
    isPost_ = true;
    // libcurl does not copy POSTFIELDS either, which is why it points into post_ and is set again
    // whenever post_ changes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post_.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(post_.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    setHeader(headerLine);
}

void EasyTransfer::setGet(const std::string& headerLine) {
    CURL* easy = static_cast<CURL*>(easy_);
    post_.clear();
    isPost_ = false;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
    curl_easy_setopt(easy, CURLOPT_POST, 0L);
    // Setting POSTFIELDS, even to null, implies a POST, so the switch to GET has to come after it.
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    setHeader(headerLine);
}

void EasyTransfer::aim(const std::string& url, bool post) {
    CURL* easy = static_cast<CURL*>(easy_);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, post_.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(post_.size()));
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

int EasyTransfer::perform(std::string& body) {
    CURL* easy = static_cast<CURL*>(easy_);
    Sink sink;
    sink.body = &body;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, stop_);
    std::string url = url_;
    bool post = isPost_;
    CURLcode result = CURLE_OK;
    for (int hop = 0;; ++hop) {
        // Drops the previous hop's page, so the body and its cap cover the last answer alone.
        body.clear();
        result = curl_easy_perform(easy);
        long status = 0;
        char* next = nullptr;
        if (result != CURLE_OK || curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            !isRedirect(status) || curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next) {
            break;
        }
        if (!mayFollow(url, next)) {
            // The redirect's own answer stands; the address may carry the player's id.
            log("(EasyTransfer) a redirect to another host or from https to http is not followed");
            break;
        }
        // hop starts at 0, so ten redirects are followed and an allowed redirect in the eleventh
        // answer ends the loop.
        if (hop == MAX_REDIRECTS) {
            result = CURLE_TOO_MANY_REDIRECTS;
            break;
        }
        // Copied at once, as the text behind next belongs to the handle. 307 and 308 leave post as
        // it was, so the body is sent again.
        url = next;
        // As browsers and libcurl do: 303 always, and 301 and 302 after a post, go on as a GET.
        if (status == 303 || status == 301 || status == 302) post = false;
        aim(url, post);
    }
    // After a redirect the handle still holds the last hop's address and method; without this a
    // repeated perform() would start there.
    if (url != url_ || post != isPost_) aim(url_, isPost_);
    // sink is a local, so the handle must not keep its address past this call.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    if (sink.exceeded || result == CURLE_FILESIZE_EXCEEDED) {
        result = CURLE_FILESIZE_EXCEEDED;
        if (errorBuffer_) {
            std::snprintf(errorBuffer_, ERROR_BUFFER_SIZE, "the answer is larger than %zu bytes", MAX_RESPONSE_SIZE);
        }
    }
    if (result != CURLE_OK) body.clear();
    return static_cast<int>(result);
}

// An address that does not parse, on either side, refuses the redirect.
bool EasyTransfer::mayFollow(const std::string& from, const std::string& to) {
    std::string fromScheme, fromHost, toScheme, toHost;
    if (!schemeAndHost(from, fromScheme, fromHost) || !schemeAndHost(to, toScheme, toHost)) return false;
    if (toScheme != "http" && toScheme != "https") return false;
    if (fromScheme == "https" && toScheme == "http") return false;
    return !toHost.empty() && toHost == fromHost;
}

// After redirects this is the last hop's status; code stays 0 when no answer arrived.
bool EasyTransfer::getResponseCode(long& code) const {
    code = 0;
    return curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code) == CURLE_OK;
}

std::string EasyTransfer::describe(int result) {
    return curl_easy_strerror(static_cast<CURLcode>(result));
}

} // namespace platform
