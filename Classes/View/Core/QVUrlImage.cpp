/*
 * Downloads a picture, decodes it into this same object and reports the end through a callback.
 * Starting stores the address and the callback and sends the request; completion settles the state
 * as loaded or failed before calling back, so the receiver can read the result from the image.
 */
#include "View/Core/QVUrlImage.h"

#include <cstdint>
#include <vector>

#include "Platform/Network/HttpClient.h"
#include "Platform/Network/HttpRequest.h"
#include "Platform/Network/HttpResponse.h"

namespace Quarvel {

void QVUrlImage::startLoadImageAsync(const std::string& url, Callback callback) {
    if (url.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    url_ = url;
    platform::HttpRequest* request = platform::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(platform::HttpRequest::Type::GET);
    request->setMaxResponseSize(MAX_BYTES);
    request->setTag("url image");
    request->setResponseCallback(this, &QVUrlImage::onLoadCompleted);
    // Callback and state are set before sending, so a completion finds them however early it
    // comes.
    callback_ = std::move(callback);
    state_ = LOADING;
    platform::HttpClient::shared().send(request);
}

void QVUrlImage::onLoadCompleted(platform::HttpClient*, platform::HttpResponse* response) {
    bool decoded = false;
    if (response && response->isSucceed()) {
        const std::vector<char>& body = response->getResponseData();
        decoded = initWithImageData(std::vector<uint8_t>(body.begin(), body.end()));
    }
    state_ = decoded ? LOADED : FAILED;
    // Moved out first, so the callback may start another download on this image without its new
    // callback being cleared afterwards.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(this);
}

} // namespace Quarvel
