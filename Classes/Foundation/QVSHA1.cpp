/*
 * Feeds bytes into one running OpenSSL context and returns the digest as hexadecimal text.
 * Failures are logged, and a failed digest comes back as an empty string.
 */
#include "Foundation/QVSHA1.h"

#include <openssl/evp.h>

#include "Foundation/QVMD5.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

QVSHA1::QVSHA1() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(context_, EVP_sha1(), nullptr) != 1) {
        platform::log("QVSHA1: digest set-up failed");
    }
}

QVSHA1::~QVSHA1() {
    // Freeing the context wipes its state.
    EVP_MD_CTX_free(context_);
}

void QVSHA1::addBytes(const char* bytes, int length) {
    if (!context_ || !bytes || length <= 0) return;
    EVP_DigestUpdate(context_, bytes, static_cast<size_t>(length));
}

std::string QVSHA1::getDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // Finalising ends a context, so it is done on a copy: more bytes may follow, and a later
    // digest covers the whole input.
    EVP_MD_CTX* closing = EVP_MD_CTX_new();
    bool done = closing && context_ && EVP_MD_CTX_copy_ex(closing, context_) == 1 &&
                EVP_DigestFinal_ex(closing, digest, &size) == 1;
    EVP_MD_CTX_free(closing);
    if (!done) {
        platform::log("QVSHA1: digest failed");
        return std::string();
    }
    return QVMD5::bytesToHexString(digest, size);
}

} // namespace Quarvel
