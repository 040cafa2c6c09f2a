/*
 * Queues server requests, sends them one at a time and hands each answer back to its caller.
 * send() queues a request, and tick() passes the front one to the transport through doSend, which
 * adds session, time and signature members. The answer comes back through onHttpResponse, which
 * takes out server time, errors and fields common to many calls before finishHead runs the
 * callback. The request stays at the front of the queue from sending until then, since the answer
 * is matched to it by that position alone. Nothing moves unless tick() is called regularly.
 */
#include "Game/QVGateway.h"

#include <algorithm>
#include <cstdio>

#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVMD5.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVStorage.h"
#include "Game/QVErrorHandler.h"
#include "Game/QVGameWorld.h"
#include "Game/QVIdleMessage.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVNetwork.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVStats.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {

// Created by shared() and released by purge(); a shared() call after a purge builds a new gateway
// with an empty queue.
QVGateway* s_gateway = nullptr;

// Both limits go to the transport in the constructor. The gateway's own limit,
// REQUEST_TIMEOUT_TICKS, is separate and counts calls of tick(), not seconds.
const int kConnectTimeout = 30;   // seconds
const int kReadTimeout = 60;

// The calls that carry a signature, with the request members it covers, in order.
const char* const kSigningKeys = R"JSON(
{
    "user_check":["puid","r","o","c","l","a","m","cvh","s","csid","network","iap"],
    "user_create":["puid","r","o","c","a","m"],
    "user_save":["userid","baseid","name"],
    "user_online":["userid"],
    "base_load":["userid","baseid","presave","type","bt"],
    "base_save":["userid","baseid","puid","attackeruserid","attackerbaseid","resources","academy","type","level","basesaveid","replay","tick","buildingdata","win","attacksaveseq","presave","bt","basepoints","resourcevalidation","star","damage","monsters","attackcreatures","attackloot","over","honor","heroes","attackheroes","purchase","lid"],
    "battle_log_load":["userid","type2"],
    "battle_log_replay":["id","defenderuserid"],
    "chat_load":["userid","mode","modeValue","history"],
    "chat_send":["userid","name","mode","contents","modeValue","flag"],
    "store_purchase":["cost","userid","code","data","time","baseid","t","op","l","r1","r2","r3","r4","r5"],
    "store_genorder":["userid","credits","money","currency","r","c"],
    "store_checkorder":["userid","orderid"],
    "neighbour_check":["baseid","mode","bt","purchase"],
    "neighbour_get":["baseid","userid"],
    "neighbour_fbfriends":["userid","baseid","puid","fbid","fbemail","fbcredits","myallfbids","type"],
    "account_login_gamecenter":["email","password","puid","user_id","base_id"],
    "account_register":["email","password","puid2"],
    "account_login":["email","password","puid1"],
    "account_modifypassword":["email","oldpassword","newpassword"],
    "account_forcelogin":["email","flogin"],
    "account_relink":["puid1","puid2","s2","scode","c"],
    "account_gencode":["s2","c"],
    "account_codecheck":["scode","c"],
    "map_changeopponent":["ld"],
    "map_expendcloud":["clouddata","resources"],
    "heroes_eat":["user_id","base_id","id","ids"],
    "heroes_redeem":["user_id","base_id","hero_type","c_id","ids"],
    "heroes_upgrade":["user_id","base_id","id","ids"],
    "union_create":["baseid","userid","unionname","description"],
    "union_recommendlist":["level"],
    "union_search":["unionname"],
    "union_join":["baseid","userid","unionid"],
    "union_memberlist":["baseid","userid"],
    "union_leave":["baseid","userid","unionid"],
    "union_destroy":["baseid","userid","unionid"],
    "union_kick":["baseid","userid","unionid","kickid","kickbase"],
    "union_modify":["baseid","userid","unionid","dealtype","description","needlevel","flag"],
    "union_transfer":["baseid","userid","unionid","dealtype","target_baseid","permission"],
    "union_dealapplication":["baseid","userid","unionid","dealtype","target_baseid"],
    "union_getcopy":["baseid","userid","unionid"],
    "union_opencopy":["baseid","userid","unionid"],
    "gift_get":["userid","baseid"],
    "gift_reward":["userid","baseid","type","giftid"]
}
)JSON";

// Tables the server packs into one text: records split by ";", values by ",", in the
// order of these field names. "a:b" names the member b of the answer's object a.
const char* const kPackedTables = R"JSON({
    "buildingdata":["x","id","y","t","l","rCP","st","cB","cU","h","rIP","mq"],
    "heroes":["id","c","t","q","sexp","exp","l"],
    "monsters":["id","t","c"],
    "preloaded:attacklist":["ld","id","u","l","n","rr1","rr2","rr3","bt","st"]
})JSON";

// Turns a JSON object of string lists into a map from key to names, keeping the list order,
// because signing and unpacking both depend on it. A key already in the table keeps its first
// list, members that are not arrays are skipped, and text that does not decode leaves the table as
// it was.
void loadKeyTable(const char* json, std::map<std::string, std::vector<std::string>>& table) {
    QVData* record = QVJson::decode(json);
    if (!record) return;
    std::vector<std::string> keys;
    record->getKeys(keys);
    for (const std::string& key : keys) {
        QVData* list = record->getItem(key.c_str());
        if (!list || !list->isArray() || table.count(key)) continue;
        std::vector<std::string>& names = table[key];
        for (int i = 0; i < list->count(); ++i) names.push_back(list->getString(i));
    }
    // The lists were read as parts of the record, so it may go only after the names have been
    // copied out.
    record->release();
}

// Accepts a null request and answers false for it, so callers need no check of their own.
bool isCall(const REQ_DATA* request, const char* mod, const char* act) {
    return request && request->mod == mod && request->act == act;
}

// The pattern must hold exactly one %d; a result longer than 95 characters is cut off.
std::string format(const char* pattern, int code) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, code);
    return text;
}

// The device log gets every code passed in, while the on-screen tip depends on the check in
// showDebugInfo.
void logCode(int code) {
    const std::string text = format("------------ Code: %d ------------", code);
    QVDevice::log(text.c_str());
    showDebugInfo(text.c_str());
}

// Returns the text by value. Callers that pass its c_str() straight into a call are fine, because
// the temporary lives until that call returns, but the pointer must not be kept.
std::string gameText(const char* key) {
    return QVLanguage::shared()->getGame(key);
}

// Sets the user's credits from an answer's "credits" and "credits2" (a missing one stays
// as it is); false when the answer carries neither.
struct GeneralField {
    // The answer member whose presence makes applyGeneralFields call the handler;
    // registerGeneralField keeps the names unique.
    std::string name;
    QVGateway::FieldHandler handler;
};

// Lives outside the gateway object and is built on first use, so fields can be registered before a
// gateway exists and stay registered across purge().
std::vector<GeneralField>& generalFields() {
    static std::vector<GeneralField> fields;
    return fields;
}

// An absent member is passed on as -1: an answer with just "credits" at 50 gives setCredits(50,
// -1). The result tells the callers whether the screen needs a refresh.
bool applyCredits(QVData* answer) {
    const bool free = answer->hasProperty("credits");
    const bool bought = answer->hasProperty("credits2");
    if (!free && !bought) return false;
    QVLoginUser::shared()->setCredits(free ? answer->getInteger("credits") : -1,
                                      bought ? answer->getInteger("credits2") : -1);
    return true;
}

// The number mixed into the signature, derived from the nonce; the server derives the
// same number from the "hn" it receives.
long long mixedNonce(long long nonce) {
    // A nonce of 1000 gives 31007; 999999999 gives 30999999976 before the modulo and 999999766
    // after it. The product outgrows 32 bits, hence long long.
    return (nonce * 31 + 7) % 1000000007LL;
}

// Error texts go to the statistics server: values of session, password, receipt and
// token members are masked there, in form and in JSON notation.
std::string redactSecrets(std::string text) {
    // Names are matched whole, so a new secret member has to be listed here under its exact name.
    static const char* const secretKeys[] = {"s", "session", "password", "oldpassword", "newpassword",
                                             "receipt", "signature", "token", "h"};
    for (const char* key : secretKeys) {
        const std::string form = std::string(key) + "=";
        const std::string json = std::string("\"") + key + "\":";
        for (size_t at = 0; at < text.size();) {
            size_t start = std::string::npos;
            size_t end = std::string::npos;
            const size_t formAt = text.find(form, at);
            const size_t jsonAt = text.find(json, at);
            // Takes whichever notation comes first from the current position, so that text mixing
            // both is worked through from left to right.
            if (formAt != std::string::npos && (jsonAt == std::string::npos || formAt < jsonAt)) {
                // A form name counts only at the start or after a separator. Without this the key
                // "s" would match inside "ids=5" and mask a harmless value. The JSON search needs
                // no such test, as its pattern includes the opening quote.
                const bool boundary = formAt == 0 || text[formAt - 1] == '&' || text[formAt - 1] == '?' ||
                                      text[formAt - 1] == ' ';
                at = formAt + form.size();
                if (!boundary) continue;
                start = at;
                end = text.find('&', start);
                if (end == std::string::npos) end = text.size();
            } else if (jsonAt != std::string::npos) {
                at = jsonAt + json.size();
                start = at;
                while (start < text.size() && text[start] == ' ') ++start;
                if (start < text.size() && text[start] == '"') {
                    // The value runs to the first quote that is not escaped.
                    ++start;
                    // A backslash skips the character after it, so a quote escaped inside the
                    // value does not end it. That step can land one past the end of a truncated
                    // text, which is why the position is clamped afterwards.
                    end = start;
                    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
                    end = std::min(end, text.size());
                } else {
                    // A number or literal without quotes ends at the next comma or closing brace.
                    end = text.find_first_of(",}", start);
                }
                if (end == std::string::npos) end = text.size();
            } else {
                break;
            }
            if (end > start) text.replace(start, end - start, "***");
            // Three is the length of the mask, so the search goes on right behind it.
            at = start + 3;
        }
    }
    return text;
}

// Unpacks one packed table text into an array of records, values as texts.
QVData* unpackTable(const std::string& text, const std::vector<std::string>& names) {
    // The caller owns the returned array and has to release it.
    QVData* records = new QVData(QVData::DATA_TYPE_ARRAY);
    size_t recordStart = 0;
    // The start may equal the text size, so an empty text makes one pass, finds an empty record
    // and yields an empty array. The loop ends once the start has moved past the last separator or
    // the end of the text.
    while (recordStart <= text.size()) {
        size_t recordEnd = text.find(';', recordStart);
        if (recordEnd == std::string::npos) recordEnd = text.size();
        const std::string record = text.substr(recordStart, recordEnd - recordStart);
        recordStart = recordEnd + 1;
        if (record.empty()) continue;   // nothing between two separators, or a trailing one
        QVData* object = new QVData(QVData::DATA_TYPE_OBJECT);
        size_t valueStart = 0;
        // The index counts empty values too, which keeps later values with their names: with the
        // names x, id, y the record "7,,3" becomes x="7" and y="3", without id.
        for (size_t j = 0; valueStart <= record.size(); ++j) {
            size_t valueEnd = record.find(',', valueStart);
            if (valueEnd == std::string::npos) valueEnd = record.size();
            const std::string value = record.substr(valueStart, valueEnd - valueStart);
            // Moves on before the value is examined, because the skip below would otherwise repeat
            // the same value forever.
            valueStart = valueEnd + 1;
            // Values beyond the known field names are dropped; empty values leave their field out.
            if (j >= names.size() || value.empty()) continue;
            if (names[j] == "mq") {
                // Pairs of texts joined by "!"; an unpaired last piece is dropped.
                QVData* pairs = new QVData(QVData::DATA_TYPE_ARRAY);
                std::vector<std::string> pieces;
                size_t pieceStart = 0;
                for (;;) {
                    const size_t pieceEnd = value.find('!', pieceStart);
                    pieces.push_back(value.substr(pieceStart, pieceEnd == std::string::npos
                                                                  ? std::string::npos
                                                                  : pieceEnd - pieceStart));
                    if (pieceEnd == std::string::npos) break;
                    pieceStart = pieceEnd + 1;
                }
                // Steps by two while a partner exists: "a!b!c!d!e" gives [a,b] and [c,d], and e is
                // left over.
                for (size_t p = 0; p + 1 < pieces.size(); p += 2) {
                    QVData* pair = new QVData(QVData::DATA_TYPE_ARRAY);
                    pair->add(pieces[p]);
                    pair->add(pieces[p + 1]);
                    pairs->add(pair);
                    pair->release();
                }
                object->set(names[j].c_str(), pairs);
                pairs->release();
            } else {
                object->set(names[j].c_str(), value);
            }
        }
        records->add(object);
        // The array holds its own reference after add, so the one from new is given up here.
        object->release();
    }
    return records;
}

} // namespace

// Shows a tip only when the app's SERVER_URL metadata is exactly "debug"; a null text is ignored.
void showDebugInfo(const char* text) {
    if (text && QVDevice::shared()->getMetaData("SERVER_URL") == "debug") {
        IQVUIFacade::shared()->showTip(text, 1003);
    }
}

QVGateway* QVGateway::shared() {
    if (!s_gateway) {
        s_gateway = new QVGateway();
        s_gateway->init();
    }
    return s_gateway;
}

// Waiting requests are dropped without running their callbacks.
void QVGateway::purge() {
    if (!s_gateway) return;
    s_gateway->clear();
    platform::releaseAndNull(s_gateway);
}

// The transport keeps a plain pointer to this object for its callback, so the destructor has to
// detach it before releasing the transport.
QVGateway::QVGateway() {
    network_ = new QVNetwork(kConnectTimeout, kReadTimeout);
    network_->setResponseCallback(this, &QVGateway::onHttpResponse);
}

QVGateway::~QVGateway() {
    for (REQ_DATA* entry : queue_) delete entry;
    queue_.clear();
    // A late completion may still find the transport: it must not call back into us.
    network_->clear();
    network_->setResponseCallback(nullptr, QVNetwork::ResponseCallback());
    platform::releaseAndNull(network_);
}

// Repeated calls do nothing after the first. The order of the common names is part of the
// signature: changing it changes the digest of every signed call.
bool QVGateway::init() {
    if (initialised_) return true;
    initialised_ = true;
    commonSigningKeys_ = {"mod", "act", "suid", "s", "v", "sid", "lt", "cv"};
    loadKeyTable(kSigningKeys, signingKeys_);
    loadKeyTable(kPackedTables, packedTables_);
    return true;
}

// Returns 1 when the request is queued and 0 when it is refused; nothing is sent before a later
// tick(). The record is cloned because doSend writes its own members into it, and the caller's
// record should not receive them. A call without an address must name "mod" and "act" and goes to
// the default server path, while one with an address may have no record at all.
int QVGateway::send(QVData* data, const char* url, platform::Ref* target, Callback callback) {
    std::string address = url ? url : "";
    if (address.empty()) {
        // Game calls name their module and action; anything else is refused.
        if (!data) return 0;
        const std::string mod = data->getString("mod");
        const std::string act = data->getString("act");
        if (mod.empty() || act.empty()) return 0;
        if (defaultUrl_.empty()) defaultUrl_ = QVGlobals::getServerPath("/json2.php", -1);
        address = defaultUrl_;
    }
    queue_.push_back(new REQ_DATA(address, data ? data->clone() : nullptr, target, std::move(callback)));
    return 1;
}

// Lets the transport work first, so that an answer arriving now can free the queue for the next
// request within the same tick.
void QVGateway::tick() {
    QVCallLog::note("QVGateway::tick");
    network_->tick();
    if (queue_.empty()) {
        // An idle player is asked to reconnect, so that a stale session is renewed.
        if (!QVLoginUser::shared()->isInTutorial() && IQVUIFacade::checkTouchTime() &&
            !IQVUIFacade::shared()->isSessionTimeoutShown()) {
            IQVUIFacade::shared()->closeAllDialogs(false);
            IQVUIFacade::shared()->showRobot(gameText("reconnect_msg_title").c_str(), gameText("reconnect_msg_des").c_str(),
                                  false, QVErrorHandler::shared(), gameText("btn_reconnect").c_str(),
                                  static_cast<IQVUIFacade::Handler>(&QVErrorHandler::sessionTimeoutCallback));
        }
        return;
    }
    // A player waiting for an answer is not idle.
    IQVUIFacade::setTouchTime();
    REQ_DATA* head = queue_.front();
    // A free transport means the front request has not gone out yet. It is sent and stays in
    // front, and later ticks count its age while the transport is busy.
    if (!network_->isInProc()) {
        head->age = 0;
        doSend(head->data, head->url, head->target, head->callback);
        return;
    }
    ++head->age;
    // The loading indicator appears on the first tick after sending if the answer is still out.
    // The four calls listed here run without it.
    if (head->age >= 1 && !isCall(head, "base", "save") && !isCall(head, "user", "check") &&
        !isCall(head, "user", "create") && !isCall(head, "user", "online")) {
        IQVUIFacade::shared()->showLoading();
    }
    // A request that takes too long is answered with a made-up record sent down the normal path,
    // so its caller hears of the timeout like any other error. That path can delete the front
    // request, so head must not be used after it. The transport is cleared afterwards to give up
    // the old call before the next one is sent.
    if (head->age >= REQUEST_TIMEOUT_TICKS) {
        QVData* answer = new QVData(QVData::DATA_TYPE_OBJECT);
        answer->set("code", QVNetwork::CODE_TIMEOUT);
        answer->set("msg", "");
        onHttpResponse(500, answer);
        answer->release();
        platform::log("terminate request when time out");
        network_->clear();
        IQVUIFacade::shared()->hideLoading();
    }
}

// Target and callback are unused here; finishHead reads them from the queued request when the
// answer arrives. Without a record the address is called bare, with no added members.
void QVGateway::doSend(QVData* data, const std::string& url, platform::Ref*, const Callback&) {
    if (!data) {
        network_->call(nullptr, url.c_str());
        return;
    }
    lastSendTime_ = platform::Clock::nowMilliseconds();
    const bool hasCall = data->hasProperty("mod") && data->hasProperty("act");
    const std::string mod = data->getString("mod");
    const std::string act = data->getString("act");
    if (hasCall) {
        data->set("v", QVGlobals::getAppVersion());
        const std::string configVersion = QVConfigs::shared()->getConfigVersion();
        if (!configVersion.empty()) {
            data->set("cv", configVersion);
            platform::log("cv:%s", configVersion.c_str());
        }
        // One reading of the device clock serves "lt", the copy inside "delta" and the
        // configuration hash, so the three agree within a request.
        const int localTime = static_cast<int>(platform::Clock::epochSeconds());
        data->set("lt", localTime);
        QVData* delta = data->getItem("delta");
        if (delta && delta->getType() == QVData::DATA_TYPE_OBJECT) delta->set("lt", localTime);
        QVLoginUser* user = QVLoginUser::shared();
        // The handshake and calls made during the tutorial carry the configuration hash and are
        // given no session members; other calls carry the session once there is one.
        if ((mod == "user" && act == "check") || user->isInTutorial()) {
            data->set("cvh", QVConfigs::shared()->getConfigHash(localTime));
        } else if (!user->getSession().empty()) {
            data->set("s", user->getSession());
            if (user->getUserId() > 0) data->set("suid", user->getUserId());
            if (user->getServerId() > 0) data->set("sid", user->getServerId());
        }
    }

    QVNetwork::Fields fields;
    std::vector<std::string> keys;
    data->getKeys(keys);
    // Copies the record after the members above were added, so they go out as well; values are
    // sent as texts.
    for (const std::string& key : keys) fields[key] = data->getString(key.c_str());
    // The nonce and the signature are the gateway's own: members of these names in the
    // caller's record never go out, so an unsigned call carries neither.
    fields.erase("hn");
    fields.erase("h");

    // Looks the call up as "mod_act", so "base" with "load" finds "base_load". Calls not in the
    // table go out unsigned.
    auto signedCall = hasCall ? signingKeys_.find(mod + "_" + act) : signingKeys_.end();
    if (signedCall != signingKeys_.end()) {
        const long long nonce = static_cast<long long>(QVGlobals::shared()->random->nextDouble() * 1e9);
        fields["hn"] = std::to_string(nonce);
        // The digest input is the stored value, then the call's own members, then the common ones,
        // then the mixed nonce, joined without separators. Members missing from the record are
        // skipped, and a changed order gives a different digest.
        std::string input = QVStorage::shared()->getValue("SERVER_HASH");
        for (const std::vector<std::string>* list : {&signedCall->second, &commonSigningKeys_}) {
            for (const std::string& key : *list) {
                if (data->hasProperty(key.c_str())) input += data->getString(key.c_str());
            }
        }
        input += std::to_string(mixedNonce(nonce));
        QVMD5 digest;
        digest.update(input);
        fields["h"] = digest.toString();
    }
    network_->call(&fields, url.c_str());
}

// Secrets are masked before the cut, since a cut inside a quoted value or a name could change what
// the masking recognises. The byte count in the suffix is that of the text as it came in, not of
// the masked one.
std::string QVGateway::loggableText(const std::string& text) {
    std::string shown = redactSecrets(text);
    if (shown.size() <= LOGGED_TEXT_BYTES) return shown;
    // Cut before a character of several bytes rather than through it.
    size_t cut = LOGGED_TEXT_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    // In UTF-8 the bytes after the first of a character start with the bits 10. If the cut falls
    // on the second byte of a two-byte character, it moves back one and the whole character is
    // left out.
    shown.resize(cut);
    return shown + "... (" + std::to_string(text.size()) + " bytes)";
}

// Handles the answer for the front request, including the made-up one from tick(). The loading
// indicator is hidden even if nothing is queued any more, in which case the answer is otherwise
// ignored.
void QVGateway::onHttpResponse(int status, QVData* answer) {
    IQVUIFacade::shared()->hideLoading();
    if (status != 200) {
        const std::string text = format("------------ HttpError: %d ------------", status);
        QVDevice::log(text.c_str());
        showDebugInfo(text.c_str());
    }
    if (queue_.empty()) return;
    REQ_DATA* head = queue_.front();
    head->age = 0;

    // A request without module and action is not a game call: it skips error and common field
    // handling, and at most its credits are applied.
    if (head->mod.empty() || head->act.empty()) {
        if (answer && QVModeManager::shared()->isBuildMode() && applyCredits(answer)) {
            IQVModeScreens::shared()->update();
        }
    } else if (answer) {
        // The offset is server time minus device time: 1000 against 990 stores 10. A value of zero
        // or less leaves the previous offset alone.
        const int currentTime = answer->getInteger("currenttime");
        if (currentTime > 0) {
            QVGameWorld::shared()->setServerTimeOffset(currentTime -
                                                       static_cast<int>(platform::Clock::epochSeconds()));
        }
        const int code = answer->getInteger("code");
        // The start-up handshake handles every error of its own call.
        if (code > 0 && !isCall(head, "user", "check") && onError(head->mod, head->act, answer)) {
            // onError has dealt with the failure, so the request ends here and its callback is not
            // run.
            clearRequest();
            return;
        }
        // Common fields are applied only for code 0. Other codes that get this far are logged and
        // reach the callback, which has to check "code" itself.
        if (code != 0) {
            logCode(code);
        } else if (!applyGeneralFields(head, answer)) {
            // A forced update has already removed the request, so head may be deleted and must not
            // reach finishHead.
            return;
        }
    }
    finishHead(head, answer);
}

// Runs the callback and then takes the request off the queue. The callback may queue new requests
// or call clear(); answering_ and answeringCleared_ keep the running request alive until the
// callback has returned. A null answer still reaches the callback.
void QVGateway::finishHead(REQ_DATA* head, QVData* answer) {
    if (head->target && head->callback) {
        // The head stays queued while its callback runs; the target is retained by it.
        answering_ = head;
        answeringCleared_ = false;
        preProcessResponse(answer);
        head->callback(answer);
        answering_ = nullptr;
        if (answeringCleared_) {
            delete head;   // clear() ran inside the callback and took it off the queue
            return;
        }
    }
    // Compared by address so that only this request is removed, whatever the queue holds by now.
    if (!queue_.empty() && queue_.front() == head) clearRequest();
}

// Registering a name again replaces its handler and keeps its place in the calling order.
void QVGateway::registerGeneralField(const std::string& field, FieldHandler handler) {
    for (GeneralField& known : generalFields()) {
        if (known.name == field) {
            known.handler = std::move(handler);
            return;
        }
    }
    generalFields().push_back(GeneralField{field, std::move(handler)});
}

// Needed when handlers refer to objects about to go away, because purge() leaves the registrations
// in place.
void QVGateway::unregisterGeneralFields() { generalFields().clear(); }

// Returns false only for a forced update, where the request is already gone and the caller has to
// stop. True lets the callback run.
bool QVGateway::applyGeneralFields(REQ_DATA* head, QVData* answer) {
    const bool buildMode = QVModeManager::shared()->isBuildMode();
    bool refreshHud = false;
    if (answer->hasProperty("url") && answer->hasProperty("force_update")) {
        if (answer->getInteger("force_update") > 0) {
            const std::string url = answer->getString("url");
            clearRequest();
            IQVUIFacade::shared()->showVersionUpdate(url, true, "");
            return false;
        }
        IQVUIFacade::shared()->showVersionUpdate(answer->getString("url"), false, answer->getString("max_v"));
    }
    // The remaining fields of the answer are skipped, as the world is starting over; the request's
    // callback still follows.
    if (answer->hasProperty("refresh") && head->act != "checkorder") {
        QVGameWorld::shared()->reload();
        return true;
    }
    if (buildMode && applyCredits(answer)) refreshHud = true;
    static const char* const resourceKeys[] = {"r1", "r2", "r3", "r4", "r5"};
    // The position in the list is the resource type, so "r3" with 500 sets type 2 to 500. Amounts
    // are stored in any mode, but the screen is refreshed only in build mode.
    for (int type = 0; type < 5; ++type) {
        if (!answer->hasProperty(resourceKeys[type])) continue;
        QVGameWorld::shared()->setResurce(type, answer->getInteger(resourceKeys[type]));
        if (buildMode) refreshHud = true;
    }
    if (buildMode && answer->getInteger("protected") > 0) {
        QVGameWorld::shared()->setProtected(answer->getUInteger("protected"));
        refreshHud = true;
    }
    // Requests sent from now on use the new session, since doSend reads it at sending time, even
    // for those already waiting in the queue.
    if (answer->hasProperty("s")) QVLoginUser::shared()->setSession(answer->getString("s"));
    if (answer->hasProperty("im")) QVIdleMessage::shared()->addMessage(answer->getString("im"));
    // Handlers must not register or unregister fields, because that would change the list while it
    // is being walked.
    for (const GeneralField& field : generalFields()) {
        if (answer->hasProperty(field.name.c_str())) field.handler(answer);
    }
    // Done once, after the handlers, so the screen shows their changes too.
    if (refreshHud) IQVModeScreens::shared()->update();
    return true;
}

// True means the failure was handled here and the caller's callback is skipped; false passes the
// answer on to it.
bool QVGateway::onError(const std::string& mod, const std::string& act, QVData* answer) {
    const int code = answer ? answer->getInteger("code") : 0;
    // These codes are reported to the statistics and still go to the callback, so the caller can
    // react to a failed connection.
    if (code >= QVNetwork::CODE_HTTP_ERROR) {
        const std::string msg = loggableText(answer->getString("msg"));
        // The fixed words take 23 characters, a 32-bit number at most 11 and the terminator 1, so
        // 64 spare bytes cover them. The resize below cuts off the unused rest.
        std::string text(64 + mod.size() + act.size() + msg.size(), '\0');
        const int length = std::snprintf(&text[0], text.size(), "code=%d, mod=%s, act=%s, msg=%s", code,
                                          mod.c_str(), act.c_str(), msg.c_str());
        text.resize(length > 0 ? static_cast<size_t>(length) : 0);
        QVStats::shared()->reportError(code, text);
        return false;
    }
    if (code >= 1 && code <= 99999) {
        logCode(code);
        QVErrorHandler* handler = QVErrorHandler::shared();
        // The cases listed here end the request with a dialog or a reload; any other code in this
        // range is logged and left to the callback.
        switch (code) {
        case 7:
        case 15:
            QVGlobals::shared()->halted = true;
            IQVUIFacade::shared()->showFatalError(handler, static_cast<IQVUIFacade::Handler>(&QVErrorHandler::reloadCallback));
            return true;
        case 16:
            QVGlobals::shared()->halted = true;
            IQVUIFacade::shared()->showRobot(gameText("reconnect_msg_title").c_str(), gameText("connect_failed").c_str(), false,
                                  handler, gameText("btn_reconnect").c_str(),
                                  static_cast<IQVUIFacade::Handler>(&QVErrorHandler::sessionTimeoutCallback));
            return true;
        case 18:
            IQVUIFacade::shared()->showUnderAttack(answer->getInteger("left_time"), answer->getString("uname_attack"));
            return true;
        case 22:
            IQVUIFacade::shared()->showBlocked(answer, handler,
                                    static_cast<IQVUIFacade::Handler>(&QVErrorHandler::accountBlockedCallback));
            return true;
        case 38:
            QVGameWorld::shared()->reload();
            return true;
        case 40:
            IQVUIFacade::shared()->showShutdown(answer->getInteger("left_time"));
            return true;
        default:
            return false;
        }
    }
    // Of the codes left, 100000 counts as handled with no message at all; zero, a null answer and
    // the rest return false.
    return code == 100000;
}

// Replaces packed texts with arrays inside the answer, so callbacks see the same shape whether or
// not the server packed it. It has to run while the request is still in front, because the call is
// recognised from there.
void QVGateway::preProcessResponse(QVData* answer) {
    if (!answer || answer->getInteger("pack") == 0) return;
    const REQ_DATA* head = getHead();
    if (!isCall(head, "base", "load") && !isCall(head, "user", "check") && !isCall(head, "user", "create")) return;
    for (const auto& table : packedTables_) {
        // For "preloaded:attacklist" the holder is the answer's "preloaded" object and the member
        // "attacklist"; if that object is missing, the table is skipped.
        const size_t colon = table.first.find(':');
        QVData* holder = answer;
        std::string member = table.first;
        if (colon != std::string::npos) {
            holder = answer->getItem(table.first.substr(0, colon).c_str());
            member = table.first.substr(colon + 1);
            if (!holder || holder->getType() != QVData::DATA_TYPE_OBJECT) continue;
        }
        QVData* records = unpackTable(holder->getString(member.c_str()), table.second);
        holder->set(member.c_str(), records);
        records->release();
    }
}

// Takes the front request off the queue without running its callback. One whose callback is
// running is only marked, and finishHead deletes it afterwards, since deleting it here would
// destroy the callback during its own call.
void QVGateway::clearRequest() {
    if (queue_.empty()) return;
    REQ_DATA* head = queue_.front();
    queue_.pop_front();
    if (head == answering_) {
        answeringCleared_ = true;   // deleted once its callback is over
    } else {
        delete head;
    }
}

// The transport is cleared first, so that the call in progress is given up before its request is
// deleted. Dropped requests get no answer.
void QVGateway::clear() {
    network_->clear();
    while (!queue_.empty()) clearRequest();
}

} // namespace Quarvel
