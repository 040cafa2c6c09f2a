/*
 * Sends and loads chat through the gateway and turns the answers into message objects, kept in one
 * list per channel. load and send first store the caller's target and callback, the channel and
 * the history flag, and an answer is read by these shared values as they stand when it arrives.
 * Its records go through parseOne into the list of channel_, and then the callback gets the raw
 * answer. The lists own their messages and release them in clear or when a history answer replaces
 * them.
 */
#include "Model/QVChatModel.h"

#include <ctime>

#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Model/QVUnionModel.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {

QVChatModel* instance = nullptr;

// The separator of a shared replay's fields: the Greek small delta.
const char* const kReplaySeparator = "\xCE\xB4";
const int kSharedReplayPieces = 9;
const int kReplayMode = 4;
// City levels above this are the high cities, counted from 1 again.
const int kLowCityLevels = 30;

// There is at least one piece, and empty ones are kept: "a@@b" gives "a", "" and "b". The
// separator may be several bytes long but must not be empty, or the search would never move on.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The text between the first "[" and the first "]" after it; false without both.
bool bracketed(const std::string& text, std::string& inside, std::string* after = nullptr) {
    const size_t open = text.find('[');
    if (open == std::string::npos) return false;
    const size_t close = text.find(']', open + 1);
    if (close == std::string::npos) return false;
    inside = text.substr(open + 1, close - open - 1);
    if (after) *after = text.substr(close + 1);
    return true;
}

// Text that does not start with a number gives 0.
int toInt(const std::string& text) { return std::atoi(text.c_str()); }

std::string gameText(const std::string& key) { return QVLanguage::shared()->getGame(key); }

} // namespace

QVChatModel* QVChatModel::shared() {
    if (!instance) instance = new QVChatModel();
    return instance;
}

void QVChatModel::purge() { platform::releaseAndNull(instance); }

QVChatModel::QVChatModel() {
    // Indexing creates the entry, so both channels have an empty list from the start.
    lists_[QV_CHAT_CHANNEL_WORLD];
    lists_[QV_CHAT_CHANNEL_UNION];
}

QVChatModel::~QVChatModel() { clear(); }

void QVChatModel::clear() {
    for (auto& list : lists_) {
        for (QVVoChatMessage* message : list.second) message->release();
        list.second.clear();
    }
    platform::releaseAndNull(target_);
    callback_ = nullptr;
    channel_ = QV_CHAT_CHANNEL_WORLD;
    history_ = false;
}

void QVChatModel::remember(platform::Ref* target, Callback callback) {
    // The new target is retained before the old one is released, so passing the same object again
    // cannot destroy it in between.
    if (target) target->retain();
    platform::releaseAndNull(target_);
    target_ = target;
    callback_ = std::move(callback);
}

// Every channel other than the union counts as the world.
std::string QVChatModel::getChannelName(int channel) { return channel == QV_CHAT_CHANNEL_UNION ? "u" : "w"; }

void QVChatModel::load(bool history, QV_CHAT_CHANNEL channel, platform::Ref* target, Callback callback) {
    remember(target, std::move(callback));
    history_ = history;
    channel_ = channel;
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "chat");
    request->set("act", "load");
    request->set("userid", QVLoginUser::shared()->getUserId());
    request->set("history", history ? 1 : 0);
    request->set("mode", getChannelName(channel));
    request->set("modeValue", QVUnionModel::shared()->getUnionId());
    QVGateway::shared()->send(request, nullptr, this, &QVChatModel::loadCallback);
    request->release();
}

int QVChatModel::send(std::string text, QV_CHAT_CHANNEL channel, platform::Ref* target, Callback callback) {
    // The refusal comes before remember, so the send still waiting keeps its target and callback.
    // The caller sees 0 for a refused text and 1 for one that was taken.
    if (isSendInFlight()) {
        platform::log("QVChatModel: a send waits for its answer; this one is refused");
        return 0;
    }
    remember(target, std::move(callback));
    channel_ = channel;
    history_ = false;
    // A replay link is played here and not sent, so no request goes out and the callback is not
    // called.
    if (playReplayLink(text)) return 1;
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "chat");
    request->set("act", "send");
    request->set("userid", QVLoginUser::shared()->getUserId());
    request->set("name", QVGameWorld::shared()->getPlayerName());
    request->set("mode", getChannelName(channel));
    request->set("contents", text);
    request->set("modeValue", QVUnionModel::shared()->getUnionId());
    // The answer's closure holds a copy of this token, so the token lives at least as long as the
    // closure does.
    std::shared_ptr<int> inFlight = std::make_shared<int>(0);
    sendInFlight_ = inFlight;
    QVGateway::shared()->send(request, nullptr, this, [this, inFlight](QVData* answer) {
        // Answered: a callback below may send again.
        sendInFlight_.reset();
        sendCallback(answer);
    });
    request->release();
    return 1;
}

// "[replay@<id>@<lt>]" plays that replay.
bool QVChatModel::playReplayLink(const std::string& text) {
    std::string inside;
    if (!bracketed(text, inside)) return false;
    const std::vector<std::string> pieces = split(inside, "@");
    // "[replay@12@3]" splits into "replay", "12" and "3" and plays replay 12. The third piece has
    // to be there but its value is not used. The brackets may stand anywhere in the text.
    if (pieces.size() != 3 || pieces[0] != "replay") return false;
    QVReplayManager::shared()->setReplayId(toInt(pieces[1]));
    // The replay mode fetches and plays the replay manager's replay.
    QVModeManager::shared()->switchTo(kReplayMode, 0, 0);
    return true;
}

void QVChatModel::loadCallback(QVData* answer) {
    // Without an answer the lists stay as they are and the callback is not called.
    if (!answer) return;
    parseDataList(answer);
    if (target_ && callback_) {
        answer->set("nChannel", channel_);
        // The callback may call load or send, which replace callback_; the copy keeps the running
        // function alive until it returns.
        Callback callback = callback_;
        callback(answer);
    }
}

void QVChatModel::sendCallback(QVData* answer) {
    if (!answer) return;
    parseDataList(answer);
    if (target_ && callback_) {
        Callback callback = callback_;
        callback(answer);
    }
}

// Asking for an unknown channel creates an empty list for it.
std::vector<QVVoChatMessage*>& QVChatModel::getList(int channel) { return lists_[channel]; }

void QVChatModel::parseDataList(QVData* answer) { parseDataList(answer, lists_[channel_]); }

void QVChatModel::parseDataList(QVData* answer, std::vector<QVVoChatMessage*>& list) {
    // The old messages go before the records are looked at, so a history answer without a list
    // leaves the channel empty. Without the flag new messages are added at the end.
    if (history_) {
        for (QVVoChatMessage* message : list) message->release();
        list.clear();
    }
    QVData* records = answer ? answer->getItem("list") : nullptr;
    if (!records || !records->isArray()) return;
    for (int i = 0; i < records->count(); ++i) {
        QVData* record = records->getItem(i);
        if (!record || record->getType() != QVData::DATA_TYPE_OBJECT) continue;
        QVVoChatMessage* message = parseOne(record);
        if (message) list.push_back(message);
    }
}

// "m" picks how the record is read. The caller takes over the reference to the returned message
// and must expect null, which comes back for a reinforcement text with too few pieces.
QVVoChatMessage* QVChatModel::parseOne(QVData* record) {
    const std::string m = record->getString("m");
    const std::string c = record->getString("c");
    const int ownId = QVLoginUser::shared()->getUserId();
    const std::string me = gameText("chatui_me");
    QVVoChatMessage* message = new QVVoChatMessage();
    auto readSender = [&] {
        message->userId = record->getInteger("id");
        message->baseId = record->getInteger("b");
        message->unionId = record->getInteger("ui");
        message->unionName = record->getString("un");
        message->unionPosition = record->getInteger("up");
    };
    // This compares userId, so the id has to be filled in before it is called.
    auto labelOr = [&](const std::string& other) { return message->userId == ownId ? me : other; };

    if (m == "l") {
        readSender();
        message->content = c;
    } else if (m == "w") {
        readSender();
        message->label = labelOr(record->getString("n"));
        message->content = c;
    } else if (m == "u") {
        message->channel = QV_CHAT_CHANNEL_UNION;
        readSender();
        message->label = labelOr(record->getString("n"));
        message->content = c;
        std::string inside, after;
        if (bracketed(c, inside, &after)) {
            const std::vector<std::string> pieces = split(inside, kReplaySeparator);
            // Only exactly nine pieces make a shared replay. Other bracketed text, such as "[hi]
            // all" with its one piece, stays as ordinary content.
            if (pieces.size() == static_cast<size_t>(kSharedReplayPieces)) {
                message->setTypeVideo(toInt(pieces[0]));
                message->setOtherNameVideo(pieces[1]);
                message->setUnionFlagVideo(toInt(pieces[2]));
                message->setUnionNameVideo(pieces[3]);
                message->setResultVideo(toInt(pieces[4]));
                message->setStarVideo(toInt(pieces[5]));
                message->setChangeHonorVideo(toInt(pieces[6]));
                message->replayId = toInt(pieces[7]);
                message->replayLt = toInt(pieces[8]);
                message->content = after;
            }
        }
    } else if (m == "uj" || m == "uk" || m == "ul") {
        message->channel = QV_CHAT_CHANNEL_UNION;
        readSender();
        if (m == "uj") {
            message->kind = QVVoChatMessage::KIND_JOINED;
            message->label = labelOr(c);
            message->content = gameText("union_join");
        } else {
            message->kind = m == "uk" ? QVVoChatMessage::KIND_KICKED : QVVoChatMessage::KIND_LEFT;
            // The name is shown as sent here; only a join replaces the player's own name with the
            // word for "me".
            message->label = c;
            message->content = gameText(m == "uk" ? "union_kickout" : "union_leave");
        }
    } else if (m == "ur") {
        message->channel = QV_CHAT_CHANNEL_UNION;
        message->kind = QVVoChatMessage::KIND_REINFORCE;
        std::vector<std::string> pieces = split(c, ":");
        if (pieces.size() < 4) {
            message->release();
            return nullptr;
        }
        message->baseId = toInt(pieces[0]);
        message->userId = toInt(pieces[1]);
        message->label = labelOr(pieces[2]);
        // The message itself may contain colons, so the pieces from the fourth on are joined
        // again: "5:77:abc:go: now" gives base 5, user 77, label "abc" and content "go: now".
        std::string content = pieces[3];
        for (size_t i = 4; i < pieces.size(); ++i) content += ":" + pieces[i];
        message->content = content;
        message->lt = record->getInteger("lt");
    } else if (m == "ud") {
        message->channel = QV_CHAT_CHANNEL_UNION;
        message->kind = QVVoChatMessage::KIND_UNION_EVENT;
        QVData* event = record->getItem("c");
        message->content = getUnionDynamicContent(event);
        // The code stays empty without an event, so the branches below never touch a null one.
        const std::string code = event ? event->getString(0) : "";
        if (code == "a3") {
            message->eventValue1 = event->getInteger(4);
            // Index 6 exists only from seven entries on; a shorter event gives 0.
            message->eventValue2 = event->count() >= 7 ? event->getInteger(6) : 0;
        } else if (code == "a4") {
            message->eventValue1 = event->getInteger(1);
            message->eventValue2 = 0;
        }
    } else if (m == "ug") {
        // A gift notice adds an empty world message.
    } else {
        message->channel = QV_CHAT_CHANNEL_UNION;
        message->label = std::string(record->getString("n")) + ":";
        message->content = c;
    }

    if (message->channel == QV_CHAT_CHANNEL_WORLD) message->f = record->getInteger("f");
    message->v = record->getInteger("v");
    message->time = record->getInteger("t");
    message->timeText = getTime(message->time);
    return message;
}

// Takes seconds since the epoch and shows the device's local time, with only the minutes padded:
// "9:07".
std::string QVChatModel::getTime(int seconds) {
    const std::time_t when = seconds;
    std::tm local = {};
    localtime_r(&when, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::string QVChatModel::getCityName(int level) {
    // Level 30 is still low city 30; level 31 becomes high city 1.
    if (level <= kLowCityLevels) return QVLanguage::shared()->getText("oreswar_level_low", "%d", level);
    return QVLanguage::shared()->getText("oreswar_level_high", "%d", level - kLowCityLevels);
}

// Entry 0 of the event is its code and entries 1 to 5 are the arguments of the sentence. The code
// also picks the language text and tells which arguments are numbers to be turned into city or ore
// names.
std::string QVChatModel::getUnionDynamicContent(QVData* event) {
    if (!event || !event->isArray() || event->count() < 1) return "";
    const std::string code = event->getString(0);
    // Six slots let the indexes match those of the event; slot 0 stays unused.
    std::string arguments[6];
    for (int i = 1; i <= 5; ++i) {
        QVData* item = event->getItem(i);
        // A missing entry becomes empty text, so the five arguments can be passed whatever the
        // length of the event.
        arguments[i] = item ? item->toString() : "";
    }
    auto oreName = [&](int index) { return gameText("oreswar_name_" + std::to_string(event->getInteger(index))); };
    if (code == "a4" || code == "a5") {
        arguments[1] = getCityName(event->getInteger(1));
    } else if (code == "a1") {
        // For "a1" with 31 in entry 2 and 4 in entry 3, this gives high city 1 and the next line
        // the text "oreswar_name_4".
        arguments[2] = getCityName(event->getInteger(2));
        arguments[3] = oreName(3);
    } else if (code == "a2" || code == "a3") {
        arguments[4] = getCityName(event->getInteger(4));
        arguments[5] = oreName(5);
    }
    return QVLanguage::shared()->getText("oreswar_chat_" + code, "%s%s%s%s%s", arguments[1].c_str(),
                                         arguments[2].c_str(), arguments[3].c_str(), arguments[4].c_str(),
                                         arguments[5].c_str());
}

} // namespace Quarvel
