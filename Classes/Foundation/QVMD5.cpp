/*
 * Wraps an OpenSSL digest context that takes bytes in any number of pieces and can be asked for
 * the MD5 in between. Feeding clears the finished flag; asking closes a copy of the context,
 * stores the result in the object and sets the flag, so repeated requests return the stored bytes.
 */
#include "Foundation/QVMD5.h"

#include <cstring>

#include <openssl/evp.h>

#include "Platform/Core/Log.h"

namespace Quarvel {

QVMD5::QVMD5() : context_(EVP_MD_CTX_new()), finished_(false) {
    std::memset(digest_, 0, sizeof(digest_));
    if (!context_ || EVP_DigestInit_ex(context_, EVP_md5(), nullptr) != 1) {
        platform::log("QVMD5: digest set-up failed");
    }
}

QVMD5::QVMD5(const void* bytes, size_t length) : QVMD5() {
    update(bytes, length);
}

QVMD5::~QVMD5() {
    EVP_MD_CTX_free(context_);
}

void QVMD5::update(const void* bytes, size_t length) {
    finished_ = false;
    if (!context_ || !bytes || length == 0) return;
    EVP_DigestUpdate(context_, bytes, length);
}

void QVMD5::update(const std::string& bytes) {
    update(bytes.data(), bytes.size());
}

// The pointer refers to the object's own buffer, so a later digest after more bytes overwrites it.
// On failure the buffer is zeroed and still marked finished: callers get 16 zero bytes and no
// error value.
const unsigned char* QVMD5::digest() {
    if (finished_) return digest_;
    // The digest is taken from a copy, so the running state stays open for more bytes.
    EVP_MD_CTX* closing = EVP_MD_CTX_new();
    unsigned int size = 0;
    if (!closing || !context_ || EVP_MD_CTX_copy_ex(closing, context_) != 1 ||
        EVP_DigestFinal_ex(closing, digest_, &size) != 1) {
        platform::log("QVMD5: digest failed");
        std::memset(digest_, 0, sizeof(digest_));
    }
    EVP_MD_CTX_free(closing);
    finished_ = true;
    return digest_;
}

std::string QVMD5::toString() {
    return bytesToHexString(digest(), sizeof(digest_));
}

std::string QVMD5::bytesToHexString(const unsigned char* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    if (!bytes) return text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: 0x3f gives 3 and then 15, so "3f".
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace Quarvel
