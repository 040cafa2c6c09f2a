#pragma once

#include <string>

namespace platform {

// The one rule for addresses that carry a session or a secret over plain HTTP: they may
// only when the host is this machine's loopback, which is how the tests and the local
// tools reach their servers. Everything else must be https://.

// Whether the host of an http:// or https:// address is this machine's loopback:
// "localhost", an address of 127.0.0.0/8 written as four plain decimal numbers, or
// "[::1]", with or without a port. A user part ("name@host") is never taken: it can
// disguise the host.
bool isLoopbackAddress(const std::string& url);

// https://, or plain http:// only to a loopback host (schemes in lower case).
bool isSecureOrLoopback(const std::string& url);

} // namespace platform
