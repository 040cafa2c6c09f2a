#pragma once

#include <string>

namespace platform {

class StopSignal;

// One reusable libcurl easy handle for a worker that performs its own transfers, one at a
// time and synchronously: TLS peer and host-name verification on, no connection reuse
// between transfers, redirects followed, no signals, IPv4 name resolution only, and
// loopback addresses never through a proxy. Results are libcurl's numbers.
class EasyTransfer {
public:
    static constexpr int OK = 0;
    static constexpr int PROXY_NOT_RESOLVED = 5;
    static constexpr int HOST_NOT_RESOLVED = 6;
    static constexpr int TIMED_OUT = 28;
    static constexpr int ABORTED = 42;
    static constexpr int ERROR_BUFFER_SIZE = 256;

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

    // Performs the transfer; the answer's bytes replace body. Answers the result number.
    int perform(std::string& body);
    // The HTTP status of the last transfer; false when libcurl cannot tell.
    bool getResponseCode(long& code) const;
    // libcurl's text for a result number.
    static std::string describe(int result);

private:
    EasyTransfer() = default;
    void setHeader(const std::string& line);

    void* easy_ = nullptr;
    void* headers_ = nullptr;
    std::string post_;
    const StopSignal* stop_ = nullptr;
};

} // namespace platform
