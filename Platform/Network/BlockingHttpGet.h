#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// One GET made on the calling thread, for the rare transfer the game waits on (the
// social network's profile query). TLS always verifies the peer and its host name; plain
// HTTP is refused unless the host is a loopback address (127.0.0.1, localhost, ::1);
// redirects are not followed; the whole transfer is bounded by a time-out and the body
// by a size limit.
class BlockingHttpGet {
public:
    struct Result {
        bool ok = false;         // a whole exchange with a 2xx status
        long status = -1;        // the HTTP status, -1 when no exchange took place
        bool timedOut = false;
        std::string body;
        std::string error;       // why it failed; never holds the address or headers
    };

    // Whole header lines such as "Authorization: Bearer ...".
    static Result get(const std::string& url, const std::vector<std::string>& headers, long timeoutMs,
                      size_t maxBytes);
    // https, or http to a loopback host.
    static bool isAllowedUrl(const std::string& url);
};

} // namespace platform
