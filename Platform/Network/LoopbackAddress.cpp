#include "Platform/Network/LoopbackAddress.h"

#include <cstdio>

namespace platform {

namespace {

bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

bool isLoopbackIPv4(const std::string& host) {
    int octets[4];
    char tail = 0;
    if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &octets[0], &octets[1], &octets[2], &octets[3], &tail) != 4) {
        return false;
    }
    for (const int octet : octets) {
        if (octet < 0 || octet > 255) return false;
    }
    // Only plain decimal octets: no leading signs, blanks or zeros that hide another address.
    const std::string written = std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." +
                                std::to_string(octets[2]) + "." + std::to_string(octets[3]);
    return written == host && octets[0] == 127;
}

// A port after the host: ":" and one to five digits, or nothing.
bool isPortOrNothing(const std::string& rest) {
    if (rest.empty()) return true;
    if (rest[0] != ':' || rest.size() < 2 || rest.size() > 6) return false;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
    }
    return true;
}

} // namespace

bool isLoopbackAddress(const std::string& url) {
    size_t start = 0;
    if (startsWith(url, "http://")) start = 7;
    else if (startsWith(url, "https://")) start = 8;
    else return false;
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return false;
    // This form goes first because its own colons would mislead the search for the port below.
    if (startsWith(authority, "[::1]")) return isPortOrNothing(authority.substr(5));
    const size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    if (!isPortOrNothing(colon == std::string::npos ? "" : authority.substr(colon))) return false;
    return host == "localhost" || isLoopbackIPv4(host);
}

bool isSecureOrLoopback(const std::string& url) {
    if (startsWith(url, "https://")) return url.size() > 8;
    return startsWith(url, "http://") && isLoopbackAddress(url);
}

} // namespace platform
