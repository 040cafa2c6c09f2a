#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The kinds of request the retrier sends: 0 none, 1 the user check of every start,
// 2 the account creation at the end of the tutorial.
typedef int REQUEST_RETRY_TYPE;

// Sends the start-up handshake's requests and retries them after failures; its timer
// runs every frame. The user create is built here so far: at the end of the tutorial the
// base is saved, user/create goes out through the gateway, and its answer, carried by
// the timer, ends the tutorial and raises "OnUserCreated".
class QVRetryUtil : public platform::Ref {
public:
    static constexpr REQUEST_RETRY_TYPE RETRY_NONE = 0;
    static constexpr REQUEST_RETRY_TYPE RETRY_USER_CHECK = 1;
    static constexpr REQUEST_RETRY_TYPE RETRY_USER_CREATE = 2;

    static QVRetryUtil* shared();   // created on first use
    static void purge();
    // Idle: nothing answered or in flight, no retry, no kind.
    void clear();
    ~QVRetryUtil() override;

    // clear(), then the kind of the next request.
    void setRetryType(REQUEST_RETRY_TYPE type);
    REQUEST_RETRY_TYPE getRetryType() const { return retryType_; }
    // Sends the request of the kind at once.
    virtual void sendRequest();
    // The gateway's answer; kept for the timer (an empty record when none came).
    void onHttpResponse(QVData* answer);
    virtual void onSuccess(QVData* answer);

    // Advances the retry and completion timer; true once the request has been handled.
    bool advanceTime(float dt);

    unsigned getAdvanceCount() const { return advanceCount_; }
    unsigned getSentCount() const { return sentCount_; }
    bool isWaiting() const { return waiting_; }
    int getRetries() const { return retries_; }

private:
    QVRetryUtil() = default;
    QVRetryUtil(const QVRetryUtil&) = delete;
    QVRetryUtil& operator=(const QVRetryUtil&) = delete;

    void sendUserCreate();

    unsigned advanceCount_ = 0;
    unsigned sentCount_ = 0;
    bool answered_ = false;
    QVData* answer_ = nullptr;   // retained
    int retries_ = 0;
    bool waiting_ = false;
    float accumulator_ = 0;
    REQUEST_RETRY_TYPE retryType_ = RETRY_NONE;
};

} // namespace Quarvel
