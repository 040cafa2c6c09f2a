/*
 * Builds the addresses of the social network's login, logout, share and invitation pages, and
 * reads the player's profile and friends with one blocking query. The stored token decides what is
 * possible: without it the query does nothing and logout turns into login. A good answer goes
 * through initFriendsMap, which rebuilds the friend map and the id list and then hands the action
 * to the account model; only after that is a follow-up dialog opened. The records are reference
 * counted, so each replacement or clearing has to release what was held before.
 */
#include "Model/QVFriendManager.h"

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Model/QVAccountModel.h"
#include "Platform/Core/Log.h"
#include "Platform/Network/BlockingHttpGet.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {

QVFriendManager* instance = nullptr;

const int kErrorTipStyle = 1003;
const char* const kTokenKey = QVStorage::FACEBOOK_TOKEN_KEY;
// At most 500 friends are asked for, and no further page is requested afterwards. The fields read
// in putFriend and initFriendsMap have to be listed here, or the answer won't carry them.
const char* const kGraphFields =
    "id,name,email,permissions,friends.limit(500).fields(devices,name,picture,installed),picture.type(small)";

// A run-time setting (see QVStorage::readSetting), else the default.
std::string runSetting(const char* variable, const char* fileKey, const char* fallback) {
    std::string value = QVStorage::readSetting(variable, fileKey);
    // A setting that is present but empty counts as unset and gives the fallback.
    return value.empty() ? fallback : value;
}

std::string encode(const std::string& text) { return QVDevice::URLEncode(text); }

std::string gameWebAddress() { return QVGlobals::getServerPath(nullptr); }

void refuse(const char* text) { IQVUIFacade::shared()->showTip(text, kErrorTipStyle); }

// Keeps the person of a graph record (id, name, picture "url", "installed") under id, in
// place of an earlier record of the same id.
void putFriend(std::map<std::string, QVData*>& friends, const std::string& id, QVData* person, bool installed) {
    QVData* picture = person->getItem("picture");
    // The picture address sits two levels down, at picture.data.url; if either level is missing,
    // the url is stored as an empty string.
    QVData* pictureData = picture ? picture->getItem("data") : nullptr;
    QVData* item = new QVData(QVData::DATA_TYPE_OBJECT);
    item->set("id", id);
    item->set("name", person->getString("name"));
    item->set("url", pictureData ? pictureData->getString("url") : "");
    item->set("installed", installed);
    auto found = friends.find(id);
    // The map owns one reference per entry, so the old record is released before its slot is
    // overwritten. The new item's first reference passes to the map.
    if (found != friends.end()) found->second->release();
    friends[id] = item;
}

} // namespace

QVFriendManager* QVFriendManager::shared() {
    if (!instance) instance = new QVFriendManager();
    return instance;
}

void QVFriendManager::purge() {
    delete instance;
    instance = nullptr;
}

QVFriendManager::~QVFriendManager() { clear(); }

void QVFriendManager::clear() {
    releaseFriends();
    if (graph_) graph_->release();
    graph_ = nullptr;
    myId_.clear();
    myEmail_.clear();
    installedIds_.clear();
}

void QVFriendManager::releaseFriends() {
    for (auto& entry : friends_) entry.second->release();
    friends_.clear();
}

std::string QVFriendManager::getGraphHost() {
    return runSetting("QV_GRAPH_HOST", "GRAPH_HOST", "https://graph.facebook.com");
}
std::string QVFriendManager::getDialogHost() {
    return runSetting("QV_FACEBOOK_HOST", "FACEBOOK_HOST", "https://www.facebook.com");
}
std::string QVFriendManager::getGamePage() { return runSetting("QV_FACEBOOK_PAGE", "FACEBOOK_PAGE", ""); }

bool QVFriendManager::socialBuild() { return QVGlobals::isFACEBOOK(); }

// An empty string is the logged-out state that isLoginFB tests for, so the key is overwritten and
// not removed.
void QVFriendManager::forgetToken() { QVStorage::shared()->setValue(kTokenKey, ""); }

// The returned record belongs to the map: a caller who keeps it past the next clear or
// initFriendsMap must retain it.
QVData* QVFriendManager::getFriend(const std::string& id) const {
    auto found = friends_.find(id);
    return found == friends_.end() ? nullptr : found->second;
}

bool QVFriendManager::isLoginFB() const { return !QVStorage::shared()->getValue(kTokenKey).empty(); }

// An app id of "0" means that no app is set up, so no page can be opened. The page is asked to
// return the token directly in its redirect; nothing here stores it, and the action is handed to
// the web dialog along with the address.
void QVFriendManager::loginFB(const std::string& action) {
    const std::string appId = QVDevice::getFBId();
    if (!socialBuild() || appId == "0") {
        refuse("NOT DO THAT！");
        return;
    }
    const std::string url = getDialogHost() + "/dialog/oauth?client_id=" + encode(appId) +
                            "&redirect_uri=" + encode(getDialogHost() + "/connect/login_success.html") +
                            "&response_type=token&scope=" + encode("email,publish_actions,user_friends");
    QVDevice::showWebDialog(url, QVLanguage::shared()->getGame("msg_loading"), 1, action);
}

void QVFriendManager::logoutFB(const std::string& action) {
    if (!socialBuild()) {
        refuse("NOT DO THAT！");
        return;
    }
    // The token is read before forgetToken wipes it, because the logout address further down still
    // needs it. With no token there is nothing to log out of, so the same action starts a login.
    const std::string token = QVStorage::shared()->getValue(kTokenKey);
    if (token.empty()) {
        loginFB(action);
        return;
    }
    myId_.clear();
    myEmail_.clear();
    installedIds_.clear();
    if (graph_) graph_->release();
    graph_ = nullptr;
    forgetToken();
    // The logout page needs the token in its address: the address is never logged.
    const std::string url = getDialogHost() + "/logout.php?next=" + encode(gameWebAddress() + "?logout") +
                            "&access_token=" + encode(token);
    QVDevice::showWebDialog(url, QVLanguage::shared()->getGame("logout"), 1, action);
}

void QVFriendManager::shareFB() {
    const std::string appId = QVDevice::getFBId();
    if (appId == "0") {
        refuse("NOT DO THAT！");
        return;
    }
    const std::string url = getDialogHost() + "/dialog/share?app_id=" + encode(appId) + "&display=popup&href=" +
                            encode(getGamePage()) + "&redirect_uri=" + encode(gameWebAddress() + "?shareFB");
    QVDevice::showWebDialog(url, QVLanguage::shared()->getGame("share"), 1, "");
}

// The ids fill a single parameter and are encoded as one text, so separators inside them don't
// break up the address.
void QVFriendManager::inviteFriends(const std::string& ids) {
    const std::string appId = QVDevice::getFBId();
    if (appId == "0") {
        refuse("NO DO This！");
        return;
    }
    const std::string url = getDialogHost() + "/dialog/apprequests?app_id=" + encode(appId) + "&message=" +
                            encode(QVLanguage::shared()->getGame("lbl_inviteContent")) + "&to=" + encode(ids) +
                            "&redirect_uri=" + encode(gameWebAddress() + "?inviteFriends");
    QVDevice::showWebDialog(url, QVLanguage::shared()->getGame("msg_loading"), 1, "");
}

// Blocks the calling thread until the answer arrives or graphTimeoutMs_ runs out, 5 seconds by
// default. Any failure, a timeout included, forgets the token, so isLoginFB turns false and the
// player has to log in again.
void QVFriendManager::getFaceBookDatas(const std::string& action) {
    const std::string token = QVStorage::shared()->getValue(kTokenKey);
    if (token.empty()) return;
    // The token goes in a header, never in the address, so no log of addresses shows it.
    const std::string url = getGraphHost() + "/me?fields=" + encode(kGraphFields);
    const platform::BlockingHttpGet::Result result =
        platform::BlockingHttpGet::get(url, {"Authorization: Bearer " + token}, graphTimeoutMs_, GRAPH_MAX_BYTES);
    if (!result.ok) {
        platform::log("(QVFriendManager) the profile query failed (%s); log in again", result.error.c_str());
        forgetToken();
        return;
    }
    QVData* record = QVJson::decode(result.body);
    // The network can report a refusal as a well-formed object with an "error" member, so decoding
    // successfully isn't enough. The decoded record is owned here and must be released on this
    // path too.
    if (!record || record->getType() != QVData::DATA_TYPE_OBJECT || record->hasProperty("error")) {
        platform::log("(QVFriendManager) the profile query was refused; log in again");
        if (record) record->release();
        forgetToken();
        return;
    }
    // initFriendsMap takes its own reference, which is why the one from decoding can be released
    // right after it.
    initFriendsMap(record, action);
    record->release();
    if (action == "openGoldMineDlg") {
        IQVUIFacade::shared()->showGoldMine(-1);
    } else if (action == "buildGreenMine") {
        IQVUIFacade::shared()->buildGreenMine();
    } else if (action == "closeAllDlg") {
        IQVUIFacade::shared()->closeAllDialogs();
    }
}

void QVFriendManager::initFriendsMap(QVData* record, const std::string& action) {
    // Retaining before releasing keeps the record alive when the one already held is passed in
    // again.
    if (record) record->retain();
    if (graph_) graph_->release();
    graph_ = record;
    if (!record) return;
    releaseFriends();
    installedIds_.clear();
    // A record without an id leaves the friend map empty, but the account flow still gets its
    // action.
    if (!record->hasProperty("id")) {
        QVAccountModel::shared()->dealFacebook(action);
        return;
    }

    QVData* friends = record->getItem("friends");
    QVData* list = friends ? friends->getItem("data") : nullptr;
    for (int i = 0; list && list->isArray() && i < list->count(); ++i) {
        QVData* entry = list->getItem(i);
        if (!entry || entry->getType() != QVData::DATA_TYPE_OBJECT) continue;
        const std::string id = entry->getString("id");
        if (id.empty()) continue;
        const bool installed = entry->getBoolean("installed");
        putFriend(friends_, id, entry, installed);
        // With installed friends 12 and 34 and a friend 56 without the game, the text grows to
        // "12,34," and the final comma is cut below, leaving "12,34". The cut needs its check
        // because pop_back on an empty string is undefined.
        if (installed) installedIds_ += id + ",";
    }
    if (!installedIds_.empty()) installedIds_.pop_back();

    myId_ = record->getString("id");
    // Added after the friends, the player's own record replaces any entry with the same id. It
    // counts in getFriendCount, so two friends give 3, but it stays out of installedIds_.
    putFriend(friends_, myId_, record, true);
    QVStorage::shared()->setValue("facebook_id", myId_);
    myEmail_ = record->getString("email");
    // The account flow goes on once the friends are read.
    QVAccountModel::shared()->dealFacebook(action);
}

} // namespace Quarvel
