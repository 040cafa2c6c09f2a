#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// Which start-up request the handshake runs.
enum REQUEST_RETRY_TYPE {
    RETRY_NONE = 0,
    RETRY_USER_CHECK = 1,    // user/check, at every launch and restart
    RETRY_USER_CREATE = 2,   // user/create, when a new player ends the tutorial
};

// Sends the start-up handshake's requests (user/check, user/create) through the gateway,
// retries them after 2, 4 and 8 s, turns the server's refusals into their popups and
// installs the answer. Its timer runs every frame.
class QVRetryUtil : public platform::Ref {
public:
    // After this many failures in a row the network-error popup asks the player.
    static constexpr int MAX_RETRY_COUNT = 3;
    // A "configs" text longer than this is a whole configuration worth saving.
    static constexpr size_t MIN_SAVED_CONFIG = 1024;

    static QVRetryUtil* shared();   // created on first use
    static void purge();
    ~QVRetryUtil() override;

    // Forgets everything, then runs requests of the type.
    void setRetryType(REQUEST_RETRY_TYPE type);
    REQUEST_RETRY_TYPE getRetryType() const { return type_; }

    virtual void sendRequest();
    // Advances the retry and completion timer; true once the request has been fully
    // handled (the user check also waits for the game layer's scenery).
    bool advanceTime(float dt);
    // The gateway's callback: the answer waits for the timer.
    void onHttpResponse(QVData* answer);
    void onError(QVData* answer);
    virtual void onSuccess(QVData* answer);
    void clear();

    // The popups' buttons: send again at once, or after 2 s.
    void errorCallback();
    void netErrorCallback();

    // --- state, for the frame loop and the tests ---
    unsigned getAdvanceCount() const { return advanceCount_; }
    bool isAnswered() const { return answered_; }
    bool isWaiting() const { return waiting_; }
    bool isSucceeded() const { return succeeded_; }
    int getRetries() const { return retries_; }
    QVData* getAnswer() const { return answer_; }   // borrowed

private:
    QVRetryUtil() = default;
    QVRetryUtil(const QVRetryUtil&) = delete;
    QVRetryUtil& operator=(const QVRetryUtil&) = delete;

    void sendUserCheck();
    void sendUserCreate();
    void onUserCheck(QVData* answer);
    void onUserCreate(QVData* answer);
    void render();

    bool answered_ = false;
    QVData* answer_ = nullptr;   // retained
    int retries_ = 0;
    bool waiting_ = false;
    bool succeeded_ = false;
    float accumulator_ = 0;
    REQUEST_RETRY_TYPE type_ = RETRY_NONE;
    unsigned advanceCount_ = 0;
};

} // namespace Quarvel
