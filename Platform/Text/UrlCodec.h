#pragma once

#include <string>

namespace platform {

// Percent-encoding of texts for URLs and form bodies, done by libcurl: every byte other
// than the unreserved characters (letters, digits, "-", ".", "_", "~") becomes "%XX".
class UrlCodec {
public:
    static std::string escape(const std::string& text);
    // Decodes every "%XX"; a "+" stays a "+". Bytes that decode to a zero byte are kept,
    // so the result may hold zeros. On a libcurl failure the text comes back unchanged.
    static std::string unescape(const std::string& text);
};

} // namespace platform
