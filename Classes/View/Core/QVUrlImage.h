#pragma once

#include <functional>
#include <string>

#include "Platform/Draw/Image.h"

namespace platform {
class HttpClient;
class HttpResponse;
}

namespace Quarvel {

// One picture downloaded from the web and decoded in memory.
class QVUrlImage : public platform::Image {
public:
    enum LOAD_STATE { IDLE = 0, LOADING = 1, LOADED = 2, FAILED = 3 };
    typedef std::function<void(platform::Ref*)> Callback;

    // A picture's size comes from the peer: a larger answer is a failed download.
    static const size_t MAX_BYTES = 4 * 1024 * 1024;

    // Downloads the address; the callback then gets this image. An empty address calls
    // back at once with no object.
    void startLoadImageAsync(const std::string& url, Callback callback);
    void onLoadCompleted(platform::HttpClient* client, platform::HttpResponse* response);

    const std::string& getImageUrl() const { return url_; }
    int getImageLoadStat() const { return state_; }

private:
    std::string url_;
    int state_ = IDLE;
    Callback callback_;
};

} // namespace Quarvel
