#pragma once

#include <functional>
#include <map>
#include <string>

#include "Platform/Core/Ref.h"

namespace platform {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace platform

namespace Quarvel {

class QVData;

// Carries one gateway request at a time over the engine's HTTP client: form-encodes and,
// when large, compresses it, and turns whatever comes back (JSON, a compressed answer,
// nothing, an HTTP error, a failed connection) into one answer record for the gateway.
class QVNetwork : public platform::Ref {
public:
    typedef std::map<std::string, std::string> Fields;
    typedef std::function<void(int status, QVData* answer)> ResponseCallback;

    // The gateway's own failure codes.
    static const int CODE_HTTP_ERROR = 100001;
    static const int CODE_TIMEOUT = 100002;
    static const int CODE_NO_ANSWER = 100003;
    static const int CODE_EMPTY_ANSWER = 9999999;

    // Compressed answers never inflate beyond this, whatever their raw-size header says.
    static const size_t MAX_INFLATED_SIZE = 16 * 1024 * 1024;

    // Sets the engine client's connect and read time-outs, in seconds.
    QVNetwork(int connectTimeout, int readTimeout);
    ~QVNetwork() override;

    // Starts a form POST of the fields (a plain GET when null); 0 when a request is
    // already in flight or the url is null, else the new request count.
    virtual int call(const Fields* fields, const char* url);
    template <class T>
    void setResponseCallback(T* target, void (T::*method)(int, QVData*)) {
        setResponseCallback(target, [target, method](int status, QVData* answer) {
            (target->*method)(status, answer);
        });
    }
    virtual void setResponseCallback(platform::Ref* target, ResponseCallback callback);
    virtual bool isInProc() const { return inFlight_ != nullptr; }
    virtual bool init() { return true; }
    virtual void onHttpRequestCompleted(platform::HttpClient* client, platform::HttpResponse* response);

    void tick() {}
    // Forgets the request in flight; its completion, if it ever comes, is ignored.
    void clear();

    int getRequestCount() const { return requestCount_; }

private:
    int requestCount_ = 0;
    platform::HttpClient* client_;
    platform::HttpRequest* inFlight_ = nullptr;   // retained
    platform::Ref* target_ = nullptr;             // not retained: the gateway owns this object
    ResponseCallback callback_;
};

} // namespace Quarvel
