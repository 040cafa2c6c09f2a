#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

class HttpRequest;

// What came back for one HttpRequest. The response code is the HTTP status when a whole
// exchange took place, and -1 when the transfer failed (no connection, a time-out, a
// broken answer); the error text then says why and holds "timed out" for a time-out.
// Succeeded means a whole exchange with a 2xx status.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);   // retains the request
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return responseCode_; }
    const std::string& getErrorBuffer() const { return errorBuffer_; }
    const std::vector<char>& getResponseData() const { return data_; }
    // The raw header lines as received, each ending in CRLF.
    const std::vector<char>& getResponseHeader() const { return header_; }

    // Filled by the client's worker before the completion is handed to the main thread.
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setErrorBuffer(const std::string& text) { errorBuffer_ = text; }
    std::vector<char>& responseData() { return data_; }
    std::vector<char>& responseHeader() { return header_; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = -1;
    std::string errorBuffer_;
    std::vector<char> data_;
    std::vector<char> header_;
};

} // namespace platform
