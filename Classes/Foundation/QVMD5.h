#pragma once

#include <cstddef>
#include <string>

#include "Platform/Core/Ref.h"

struct evp_md_ctx_st;

namespace Quarvel {

// MD5 digest of a byte stream with lower-case hexadecimal output; names the web-image
// cache files and takes part in request signing.
class QVMD5 : public platform::Ref {
public:
    QVMD5();
    QVMD5(const void* bytes, size_t length);
    ~QVMD5() override;

    void update(const void* bytes, size_t length);
    void update(const std::string& bytes);
    // The 16 digest bytes of everything fed so far; asking again without new bytes
    // answers the same digest without computing it anew.
    const unsigned char* digest();
    std::string toString();   // 32 lower-case hexadecimal digits

    static std::string bytesToHexString(const unsigned char* bytes, size_t count);

private:
    QVMD5(const QVMD5&) = delete;
    QVMD5& operator=(const QVMD5&) = delete;

    evp_md_ctx_st* context_;
    unsigned char digest_[16];
    bool finished_;
};

} // namespace Quarvel
