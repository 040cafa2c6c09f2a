#include "Platform/Network/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Network/HttpRequest.h"
#include "Platform/Network/HttpResponse.h"
#include "Platform/Scene/Director.h"

namespace platform {

namespace {

// Where a body goes, with the most bytes the request accepts.
struct BodySink {
    std::vector<char>* bytes = nullptr;
    size_t limit = 0;
    bool exceeded = false;
};

} // namespace

struct HttpClient::Transfer {
    HttpRequest* request = nullptr;     // retained
    HttpResponse* response = nullptr;   // owned until handed to the main thread
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    long connectTimeoutMs = 0;
    long readTimeoutMs = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    BodySink body;
};

// A finished transfer on its way to the main thread; ending it releases what the
// transfer held and counts the transfer as delivered.
struct HttpClient::Delivery {
    Delivery(HttpClient* owner, HttpRequest* sent, HttpResponse* answer)
        : client(owner), request(sent), response(answer) {}
    ~Delivery() {
        {
            std::lock_guard<std::mutex> lock(client->mutex_);
            --client->pending_;
        }
        response->release();
        request->release();
    }
    HttpClient* client;
    HttpRequest* request;     // retained by send()
    HttpResponse* response;   // owned
};

namespace {

size_t appendBytes(char* data, size_t size, size_t count, void* user) {
    auto* bytes = static_cast<std::vector<char>*>(user);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// A body beyond the request's limit ends the transfer as failed.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    if (sink->bytes->size() + bytes > sink->limit) {
        sink->exceeded = true;
        return 0;
    }
    sink->bytes->insert(sink->bytes->end(), data, data + bytes);
    return bytes;
}

} // namespace

HttpClient& HttpClient::shared() {
    // Never destroyed: its worker may still be waiting on a transfer when the process ends.
    static HttpClient* client = new HttpClient();
    return *client;
}

void HttpClient::setTimeoutForConnectMs(long milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeoutMs_ = milliseconds > 0 ? milliseconds : 0;
}

void HttpClient::setTimeoutForReadMs(long milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    readTimeoutMs_ = milliseconds > 0 ? milliseconds : 0;
}

size_t HttpClient::getPendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

size_t HttpClient::getTransferringCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return transferring_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    auto* transfer = new Transfer();
    transfer->request = request;
    transfer->response = new HttpResponse(request);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_) startWorker();
        transfer->connectTimeoutMs = connectTimeoutMs_;
        transfer->readTimeoutMs = readTimeoutMs_;
        incoming_.push_back(transfer);
        ++pending_;
        ++transferring_;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::startWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    worker_ = new std::thread([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<Transfer*> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            fresh.swap(incoming_);
        }
        for (Transfer* transfer : fresh) {
            HttpRequest* request = transfer->request;
            CURL* easy = curl_easy_init();
            transfer->easy = easy;
            if (!easy) {
                finish(transfer, CURLE_FAILED_INIT);
                continue;
            }
            curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->connectTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->readTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            // Addresses come from server answers too (pictures): no file, dict or gopher.
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
            // Loopback addresses never go through a proxy of the environment.
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
            transfer->body.bytes = &transfer->response->responseData();
            const size_t asked = request->getMaxResponseSize();
            transfer->body.limit = asked > 0 && asked < MAX_RESPONSE_SIZE ? asked : MAX_RESPONSE_SIZE;
            // An announced length past the limit fails before any byte is kept.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->body.limit));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendBytes);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->response->responseHeader());
            for (const std::string& line : request->getHeaders()) {
                transfer->headers = curl_slist_append(transfer->headers, line.c_str());
            }
            // Large bodies go at once instead of waiting for a "100 Continue".
            transfer->headers = curl_slist_append(transfer->headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
            if (request->getRequestType() == HttpRequest::Type::POST) {
                const std::vector<char>& body = request->getRequestData();
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
            } else {
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            }
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                finish(transfer, CURLE_FAILED_INIT);
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const int code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            if (transfer) finish(transfer, code);
        }
        // Woken at once by send(); otherwise libcurl's own time-outs bound the wait.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpClient::finish(Transfer* transfer, int curlCode) {
    HttpResponse* response = transfer->response;
    HttpRequest* request = transfer->request;
    if (curlCode == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        response->setResponseCode(status);
        response->setSucceed(status >= 200 && status <= 299);
        if (!response->isSucceed()) {
            response->setErrorBuffer("HTTP status " + std::to_string(status));
        }
    } else {
        std::string text = transfer->errorBuffer[0]
                               ? std::string(transfer->errorBuffer)
                               : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        if (curlCode == CURLE_OPERATION_TIMEDOUT && text.find("timed out") == std::string::npos) {
            text = "timed out: " + text;
        }
        if (transfer->body.exceeded || curlCode == CURLE_FILESIZE_EXCEEDED) {
            text = "the answer is larger than " + std::to_string(transfer->body.limit) + " bytes";
            response->responseData().clear();
        }
        response->setResponseCode(-1);
        response->setSucceed(false);
        response->setErrorBuffer(text);
    }
    if (transfer->easy) curl_easy_cleanup(transfer->easy);
    if (transfer->headers) curl_slist_free_all(transfer->headers);
    delete transfer;

    // The references and the pending count go with the queued function, whether it runs
    // or is dropped unrun (Director::reset), so neither path leaks the request. Only the
    // queue holds the delivery once posted, so its end always comes on the main thread.
    auto delivery = std::make_shared<Delivery>(this, request, response);
    std::function<void()> work = [delivery] {
        if (delivery->request->getCallback()) delivery->request->getCallback()(delivery->client, delivery->response);
    };
    delivery.reset();
    Director::shared().performInMainThread(std::move(work));
    std::lock_guard<std::mutex> lock(mutex_);
    --transferring_;
}

} // namespace platform
