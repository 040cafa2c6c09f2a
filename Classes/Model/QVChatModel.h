#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Model/QVVoChatMessage.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVData;

// Loads and sends the chat of the world and union channels and turns the server's
// records into messages, one list per channel. A replay link typed into the chat plays
// that replay instead of being sent.
class QVChatModel : public platform::Node {
public:
    typedef std::function<void(QVData*)> Callback;

    static QVChatModel* shared();   // created on first use
    static void purge();
    ~QVChatModel() override;
    void clear();                   // empties both lists and forgets the caller

    void load(bool history, QV_CHAT_CHANNEL channel, platform::Ref* target, Callback callback);
    // 1 when sent (a replay link is played here and nothing is sent); 0, with nothing
    // sent and the caller's callback kept, while an earlier send waits for its answer.
    int send(std::string text, QV_CHAT_CHANNEL channel, platform::Ref* target, Callback callback);
    template <class T>
    void load(bool history, QV_CHAT_CHANNEL channel, T* target, void (T::*method)(QVData*)) {
        load(history, channel, target, bind(target, method));
    }
    template <class T>
    int send(std::string text, QV_CHAT_CHANNEL channel, T* target, void (T::*method)(QVData*)) {
        return send(std::move(text), channel, target, bind(target, method));
    }

    // Whether a send waits for its answer (or for the gateway to drop it).
    bool isSendInFlight() const { return !sendInFlight_.expired(); }

    void loadCallback(QVData* answer);
    void sendCallback(QVData* answer);
    void parseDataList(QVData* answer);
    void parseDataList(QVData* answer, std::vector<QVVoChatMessage*>& list);

    std::vector<QVVoChatMessage*>& getList(int channel);
    int getCurrentChannel() const { return channel_; }

    static std::string getChannelName(int channel);
    static std::string getTime(int seconds);   // local "9:05"
    static std::string getCityName(int level);
    static std::string getUnionDynamicContent(QVData* event);

private:
    QVChatModel();
    template <class T>
    static Callback bind(T* target, void (T::*method)(QVData*)) {
        if (!target || !method) return Callback();
        return [target, method](QVData* answer) { (target->*method)(answer); };
    }
    void remember(platform::Ref* target, Callback callback);
    bool playReplayLink(const std::string& text);
    QVVoChatMessage* parseOne(QVData* record);

    std::map<int, std::vector<QVVoChatMessage*>> lists_;   // one reference per message
    int channel_ = QV_CHAT_CHANNEL_WORLD;
    bool history_ = false;
    platform::Ref* target_ = nullptr;   // retained
    Callback callback_;
    // Alive as long as the gateway holds the send's callback: answered, dropped on an
    // error the gateway handles itself, or cleared, the send is no longer in flight.
    std::weak_ptr<int> sendInFlight_;
};

} // namespace Quarvel
