/*
 * Keeps the request retained for as long as the response that answers it exists.
 */
#include "Platform/Network/HttpResponse.h"

#include "Platform/Network/HttpRequest.h"

namespace platform {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    releaseAndNull(request_);
}

} // namespace platform
