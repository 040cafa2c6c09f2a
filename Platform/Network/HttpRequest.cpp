/*
 * Manages what a request holds on to: its own copy of the body bytes and a retained callback
 * target.
 */
#include "Platform/Network/HttpRequest.h"

namespace platform {

HttpRequest* HttpRequest::create() {
    return createAutoreleased<HttpRequest>();
}

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest() {
    releaseAndNull(target_);
}

void HttpRequest::setRequestData(const char* data, size_t size) {
    if (data && size > 0) {
        // Copied, so the caller's buffer may go right after the call.
        data_.assign(data, data + size);
    } else {
        data_.clear();
    }
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    assignRetained(target_, target);
    callback_ = std::move(callback);
}

} // namespace platform
