#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

class HttpClient;
class HttpResponse;

// One request of the engine's HTTP client: address, method, header lines, a binary body,
// a tag for the log and who receives the completion. Filled on the main thread before
// HttpClient::send; it must not be changed while the transfer runs.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();   // autoreleased
    HttpRequest();
    ~HttpRequest() override;
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // Whole header lines, such as "Content-Type:application/x-www-form-urlencoded".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setRequestData(const char* data, size_t size);
    const std::vector<char>& getRequestData() const { return data_; }

    // The most body bytes accepted; a larger answer fails the transfer. 0, or a limit
    // above the client's own (HttpClient::MAX_RESPONSE_SIZE): the client's.
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // The completion goes to the target's member function on the main thread. The target
    // is retained until the request goes, so it cannot vanish under a late completion.
    template <class T>
    void setResponseCallback(T* target, void (T::*method)(HttpClient*, HttpResponse*)) {
        setResponseCallback(target, [target, method](HttpClient* client, HttpResponse* response) {
            (target->*method)(client, response);
        });
    }
    void setResponseCallback(Ref* target, Callback callback);
    Ref* getTarget() const { return target_; }
    const Callback& getCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    size_t maxResponseSize_ = 0;
    Ref* target_ = nullptr;   // retained
    Callback callback_;
};

} // namespace platform
