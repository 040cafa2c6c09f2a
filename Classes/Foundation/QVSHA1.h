#pragma once

#include <string>

struct evp_md_ctx_st;

namespace Quarvel {

// SHA-1 digest with lower-case hexadecimal output, used where the server's protocol
// asks for a SHA-1 of a text.
class QVSHA1 {
public:
    QVSHA1();
    ~QVSHA1();

    void addBytes(const char* bytes, int length);
    // 40 lower-case hexadecimal digits of everything fed so far.
    std::string getDigest();

private:
    QVSHA1(const QVSHA1&) = delete;
    QVSHA1& operator=(const QVSHA1&) = delete;

    evp_md_ctx_st* context_;
};

} // namespace Quarvel
