#pragma once

#include <cstddef>
#include <string>

namespace platform {

class StopSignal;

// One reusable libcurl easy handle for a worker that performs its own transfers, one at a
// time and synchronously: TLS peer and host-name verification on, no connection reuse
// between transfers, redirects followed (only on the same host and never from https to
// plain http: a statistics body must not be posted to another host), http and https only,
// answers of at most MAX_RESPONSE_SIZE bytes, no signals, IPv4 name resolution only, and
// loopback addresses never through a proxy. Results are libcurl's numbers.
class EasyTransfer {
public:
    static constexpr int OK = 0;
    static constexpr int PROXY_NOT_RESOLVED = 5;
    static constexpr int HOST_NOT_RESOLVED = 6;
    static constexpr int TIMED_OUT = 28;
    static constexpr int ABORTED = 42;
    static constexpr int TOO_MANY_REDIRECTS = 47;
    static constexpr int TOO_LARGE = 63;   // the answer's body is past MAX_RESPONSE_SIZE
    static constexpr int ERROR_BUFFER_SIZE = 256;
    static constexpr size_t MAX_RESPONSE_SIZE = 16 * 1024 * 1024;
    static constexpr int MAX_REDIRECTS = 10;

    // A handle writing its error texts into errorBuffer (ERROR_BUFFER_SIZE bytes, kept by
    // the caller), or null when libcurl cannot make one or refuses the error buffer or one
    // of the time-outs (seconds).
    static EasyTransfer* create(char* errorBuffer, int connectTimeoutSeconds, int totalTimeoutSeconds);
    ~EasyTransfer();
    EasyTransfer(const EasyTransfer&) = delete;
    EasyTransfer& operator=(const EasyTransfer&) = delete;

    void setUrl(const std::string& url);
    // The next transfer posts the body (kept by the handle) with the one header line.
    void setPost(const std::string& body, const std::string& headerLine);
    // The next transfer is a GET with the one header line.
    void setGet(const std::string& headerLine);
    // A transfer under way ends (ABORTED) soon after the stop is asked.
    void setStopSignal(const StopSignal* stop) { stop_ = stop; }

    // Performs the transfer, following the redirects that mayFollow allows; the answer's
    // bytes replace body (the redirect's own answer when it is not followed). Answers the
    // result number; body is empty after a failure.
    int perform(std::string& body);
    // Whether a redirect from the address FROM to the address TO is followed: TO is http
    // or https on the same host (any port), and not plain http after https.
    static bool mayFollow(const std::string& from, const std::string& to);
    // The HTTP status of the last transfer; false when libcurl cannot tell.
    bool getResponseCode(long& code) const;
    // libcurl's text for a result number.
    static std::string describe(int result);

private:
    EasyTransfer() = default;
    void setHeader(const std::string& line);
    // The handle's address and method for the next transfer.
    void aim(const std::string& url, bool post);

    void* easy_ = nullptr;
    void* headers_ = nullptr;
    char* errorBuffer_ = nullptr;
    std::string url_;
    std::string post_;
    bool isPost_ = true;
    const StopSignal* stop_ = nullptr;
};

} // namespace platform
