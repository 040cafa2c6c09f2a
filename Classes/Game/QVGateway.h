#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/REQ_DATA.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;
class QVNetwork;

// Queues the game's server requests and sends them one at a time, at most one a second,
// adding the common fields and the signature; applies the general fields of every answer,
// handles the server's session-level errors itself, unpacks packed tables, and only then
// calls the caller back.
class QVGateway : public platform::Ref {
public:
    typedef REQ_DATA::Callback Callback;

    // A request older than this many ticks is answered with a time-out.
    static const int REQUEST_TIMEOUT_TICKS = 15;
    // The most bytes of an answer's text that the log and the statistics take.
    static const size_t LOGGED_TEXT_BYTES = 200;

    // An answer's text (such as the body of an answer that is no JSON) as the log and the
    // statistics take it: secret members masked, and past LOGGED_TEXT_BYTES only its head
    // with the whole text's length.
    static std::string loggableText(const std::string& text);

    static QVGateway* shared();
    static void purge();

    // A handler of one general field of the server's answers, owned by the part of the
    // game the field belongs to; it gets the whole answer, which holds the field.
    typedef std::function<void(QVData* answer)> FieldHandler;
    // Hands FIELD of every successful answer to HANDLER, after the gateway's own general
    // fields, in the order the fields were registered; a field registered again keeps its
    // place and takes the new handler. The owners register when the game starts; the
    // table outlives the gateway, so a restart keeps it.
    static void registerGeneralField(const std::string& field, FieldHandler handler);
    // Forgets every registered field, so that the next registration starts the order afresh.
    static void unregisterGeneralFields();
    ~QVGateway() override;
    virtual bool init();

    // Queues a copy of the request; 1 when queued, 0 when refused. A null or empty url
    // means the game server's "/json2.php", and then the data needs non-empty "mod" and
    // "act". The callback runs only when there is a target.
    int send(QVData* data, const char* url, platform::Ref* target, Callback callback);
    template <class T>
    int send(QVData* data, const char* url, T* target, void (T::*method)(QVData*)) {
        Callback callback;
        if (target && method) callback = [target, method](QVData* answer) { (target->*method)(answer); };
        return send(data, url, target, std::move(callback));
    }

    void tick();   // once a second
    void doSend(QVData* data, const std::string& url, platform::Ref* target, const Callback& callback);
    void onHttpResponse(int status, QVData* answer);
    // True when the gateway handled the answer's error and the caller must not hear of it.
    bool onError(const std::string& mod, const std::string& act, QVData* answer);
    void preProcessResponse(QVData* answer);
    void clearRequest();   // drops the head of the queue
    void clear();          // drops the transfer in flight and every queued request

    size_t getQueueSize() const { return queue_.size(); }
    const REQ_DATA* getHead() const { return queue_.empty() ? nullptr : queue_.front(); }
    QVNetwork* getNetwork() const { return network_; }
    int64_t getLastSendTime() const { return lastSendTime_; }

private:
    QVGateway();
    // Applies the general fields of a successful answer; false when it dropped the head.
    bool applyGeneralFields(REQ_DATA* head, QVData* answer);
    void finishHead(REQ_DATA* head, QVData* answer);

    QVNetwork* network_ = nullptr;   // retained
    std::deque<REQ_DATA*> queue_;
    std::map<std::string, std::vector<std::string>> signingKeys_;
    std::vector<std::string> commonSigningKeys_;
    std::map<std::string, std::vector<std::string>> packedTables_;
    int64_t lastSendTime_ = 0;
    bool initialised_ = false;
    std::string defaultUrl_;   // worked out once
    REQ_DATA* answering_ = nullptr;   // the head whose callback runs
    bool answeringCleared_ = false;   // clear() ran during that callback
};

// Shows the text as a scrolling tip in debug builds; does nothing otherwise.
void showDebugInfo(const char* text);

} // namespace Quarvel
