/*
 * Builds the gold mine's friend lists and turns them back into the id strings that requests carry.
 * The main rows come straight from the friend manager, while the lists of gifts to send and to
 * receive arrive later through gateway callbacks. Each accepted list replaces its predecessor, and
 * syncLists() copies its values into the main rows with the same id and has the dialog redraw. The
 * callbacks drop an answer without "code" 0, so a failed load leaves the lists as they were. The
 * invitation model works on local friends alone and sends nothing itself.
 */
#include "View/UI/v2/dlg/goldMine/QVGoldMineDataModel.h"

#include <vector>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Model/QVFriendManager.h"
#include "Platform/Core/Log.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDlg.h"
#include "View/UI/v2/dlg/goldMine/QVVoGoldMine.h"

namespace Quarvel {

namespace {

const int kTipStyle = 1003;

// A new row for a friend record of the friend manager.
QVVoGoldMine* rowOf(QVData* person, int index) {
    // The caller receives the reference that comes with new; for the send and receive lists it is
    // the one releaseRows() gives back.
    auto* row = new QVVoGoldMine();
    row->id = index;
    row->setFaceBookId(person->getString("id"));
    row->name = person->getString("name");
    row->icon = person->getString("url");
    return row;
}

// Ids joined by "," with no comma at the end; "" for none.
std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += id + ",";
    // Every id was added with a comma, so "12" and "7" gave "12,7," and lose the last character
    // here. The test matters because pop_back() on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

// An answer that carries "code" 0.
bool succeeded(QVData* answer) {
    // The property is tested first, so an answer that lacks "code" fails whatever getInteger()
    // would give for it.
    return answer && answer->hasProperty("code") && answer->getInteger("code") == 0;
}

} // namespace

// --- the gifting lists -----------------------------------------------------------------------

QVGoldMineDataModel::~QVGoldMineDataModel() { clearAll(); }

// Clearing the map right after the releases leaves no pointer to a row that may be gone.
void QVGoldMineDataModel::releaseRows(std::map<int, QVVoGoldMine*>& list) {
    for (auto& entry : list) entry.second->release();
    list.clear();
}

void QVGoldMineDataModel::clearSendlist() { releaseRows(sendList_); }
void QVGoldMineDataModel::clearReceivelist() { releaseRows(receiveList_); }

void QVGoldMineDataModel::clearAll() {
    clear();
    clearSendlist();
    clearReceivelist();
}

// Keys run from 0 without gaps, so the row number is the key; a number outside the list gives
// null. The cast relies on rows_ holding nothing but rows made by rowOf().
QVVoGoldMine* QVGoldMineDataModel::getMainRow(int row) const {
    auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : static_cast<QVVoGoldMine*>(found->second);
}

// The main rows must come first, because syncLists() returns at once when rows_ is empty.
void QVGoldMineDataModel::initDataList() {
    initFBDataList();
    initFBSendDataList();
    initFBReceiveDataList();
    // The answers are still on their way: these merge what the lists held before, and
    // each answer merges again when it comes.
    syncLists(1);
    syncLists(2);
}

void QVGoldMineDataModel::initFBDataList() {
    clear();
    QVFriendManager* friends = QVFriendManager::shared();
    const std::string& me = friends->getMyFaceBookID();
    int index = 0;
    for (const auto& entry : friends->getFriendsMap()) {
        QVData* person = entry.second;
        // The player's own record and friends who do not play are passed over. The index moves on
        // for accepted friends alone, which keeps the keys free of gaps.
        if (!person->getBoolean("installed") || me == person->getString("id")) continue;
        setRow(index, rowOf(person, index));
        ++index;
    }
}

// The empty id string is accepted here: request() refuses it just for sending and collecting, not
// for the two load types.
void QVGoldMineDataModel::initFBSendDataList() { sendRequest("", TYPE_LOAD_SEND); }
void QVGoldMineDataModel::initFBReceiveDataList() { receiveRequest("", TYPE_LOAD_RECEIVE); }

void QVGoldMineDataModel::sendRequest(const std::string& ids, int type) { request(ids, type); }
void QVGoldMineDataModel::receiveRequest(const std::string& ids, int type) { request(ids, type); }

// True means that the request was handed to the gateway, not that it succeeded; the outcome
// arrives in the callback.
bool QVGoldMineDataModel::request(const std::string& ids, int type) {
    // Sending or collecting for nobody is no request.
    if ((type == TYPE_SEND || type == TYPE_COLLECT) && ids.empty()) return false;
    QVLoginUser* user = QVLoginUser::shared();
    QVFriendManager* friends = QVFriendManager::shared();
    QVData* data = new QVData(QVData::DATA_TYPE_OBJECT);
    data->set("mod", "neighbour");
    data->set("act", "fbfriends");
    data->set("baseid", user->getBaseId());
    data->set("userid", user->getUserId());
    data->set("puid", user->getPlatformUserId());
    data->set("fbid", friends->getMyFaceBookID());
    data->set("fbemail", friends->getMyFaceBookEmail());
    data->set("fbcredits", ids);
    // Types 1 and 2 form the sending half, 3 and 4 the receiving half. The half decides both
    // whether the full friend list goes along and which callback gets the answer.
    const bool sendHalf = type == TYPE_LOAD_SEND || type == TYPE_SEND;
    if (sendHalf) data->set("myallfbids", friends->getAllFacebookIDs());
    data->set("type", type);
    QVGateway::Callback callback;
    if (sendHalf) {
        callback = [this, type](QVData* answer) { sendCallback(answer, type); };
    } else {
        callback = [this, type](QVData* answer) { receiveCallback(answer, type); };
    }
    QVGateway::shared()->send(data, nullptr, this, std::move(callback));
    data->release();
    return true;
}

// Loading and gifting are both answered with a send list, so both rebuild it; the tip is for an
// actual gift.
void QVGoldMineDataModel::sendCallback(QVData* answer, int type) {
    if (!succeeded(answer)) return;
    if (type == TYPE_SEND) QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getGame("lbl_sendFinish").c_str(), kTipStyle);
    sendRequestCallback(answer);
}

// The answer comes in two parts: "fb_ids" names the friends to list and "send" gives the times of
// earlier gifts. With "fb_ids" of "12,7" and one "send" entry for 7 at time 1000, friend 12 gets 0
// and friend 7 gets 1000, so getSendIDs() returns "12".
void QVGoldMineDataModel::sendRequestCallback(QVData* answer) {
    clearSendlist();
    std::map<std::string, int> times;
    QVData* sent = answer ? answer->getItem("send") : nullptr;
    for (int i = 0; sent && sent->isArray() && i < sent->count(); ++i) {
        QVData* entry = sent->getItem(i);
        if (!entry || entry->getType() != QVData::DATA_TYPE_OBJECT) continue;
        times[entry->getString("fbid")] = entry->getInteger("time");
    }
    QVFriendManager* friends = QVFriendManager::shared();
    if (friends->getFriendCount() > 0 && answer && answer->hasProperty("fb_ids")) {
        std::vector<std::string> ids;
        QVCommUtil::splitStr(answer->getString("fb_ids"), ",", ids);
        int index = 0;
        for (const std::string& id : ids) {
            QVData* person = friends->getFriend(id);
            if (!person || !person->getBoolean("installed")) continue;
            QVVoGoldMine* row = rowOf(person, index);
            auto time = times.find(id);
            row->setTime(time == times.end() ? 0 : time->second);
            sendList_[index++] = row;
        }
    }
    syncLists(1);
}

void QVGoldMineDataModel::receiveCallback(QVData* answer, int type) {
    // Every answer needs "code" 0, a collection's too: without it nothing was collected.
    if (!succeeded(answer)) return;
    // A collection's answer carries counts, not a gift list, so it ends in this branch and
    // receiveList_ stays until the next load is answered.
    if (type == TYPE_COLLECT) {
        QVUIFacade::shared()->closeAllDialogs();
        const int credits = answer->getInteger("creditsCount");
        if (credits > 0) {
            QVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getText("lbl_getMoney", "%d", credits), kTipStyle);
        }
        setLimit(answer->getInteger("remain_count"));
        QVFriendManager::shared()->shareFB();
        return;
    }
    receiveRequestCallback(answer);
}

void QVGoldMineDataModel::receiveRequestCallback(QVData* answer) {
    if (!succeeded(answer)) return;
    clearReceivelist();
    QVFriendManager* friends = QVFriendManager::shared();
    // The old gifts are already cleared here, but both limits keep their former values for a
    // player without friends.
    if (friends->getFriendCount() == 0) return;
    setMaxLimit(answer->getInteger("total_count"));
    setLimit(answer->getInteger("count"));
    const std::string& me = friends->getMyFaceBookID();
    QVData* gifts = answer->getItem("receive");
    int index = 0;
    for (int i = 0; gifts && gifts->isArray() && i < gifts->count(); ++i) {
        QVData* entry = gifts->getItem(i);
        if (!entry || entry->getType() != QVData::DATA_TYPE_OBJECT) continue;
        const std::string id = entry->getString("fbid");
        QVData* person = id == me ? nullptr : friends->getFriend(id);
        if (!person) continue;
        QVVoGoldMine* row = rowOf(person, index);
        // The flag is false exactly when "cou" is 1, and getReceiveIDs() picks the rows whose flag
        // is false.
        row->setReceiveFalg(entry->getInteger("cou") != 1);
        row->setTime(entry->getInteger("time"));
        row->setSendMoney(entry->getInteger("money"));
        receiveList_[index++] = row;
    }
    if (index > 0) syncLists(2);
}

// List 1 merges the send list, any other number the receive list. A main row with no counterpart
// keeps its values, and if an id occurs twice the later entry wins.
void QVGoldMineDataModel::syncLists(int list) {
    const std::map<int, QVVoGoldMine*>& other = list == 1 ? sendList_ : receiveList_;
    if (rows_.empty() || other.empty()) return;
    for (auto& main : rows_) {
        auto* row = static_cast<QVVoGoldMine*>(main.second);
        for (const auto& entry : other) {
            QVVoGoldMine* merged = entry.second;
            if (merged->getFaceBookId() != row->getFaceBookId()) continue;
            if (list == 1) {
                row->setTime(merged->getTime());
            } else {
                row->setReceiveFalg(merged->getReceiveFalg());
                row->setSendMoney(merged->getSendMoney());
            }
        }
    }
    QVGoldMineDlg::shared()->refreshTable();
}

// This reads the send list, not the main rows, so a countdown that ends on a card has no effect
// here until the server sends a new list.
std::string QVGoldMineDataModel::getSendIDs() const {
    std::vector<std::string> ids;
    for (const auto& entry : sendList_) {
        if (entry.second->getTime() == 0) ids.push_back(entry.second->getFaceBookId());
    }
    return joined(ids);
}

std::string QVGoldMineDataModel::getReceiveIDs() const {
    // At most the server's maximum of gifts in one collection.
    std::vector<std::string> ids;
    for (const auto& entry : receiveList_) {
        // With a maximum of 2 and three gifts waiting, the first two by key are taken. Before any
        // gift list was accepted the maximum is 0, the result is "", and request() then refuses
        // the collection.
        if (static_cast<int>(ids.size()) >= maxLimit_) break;
        if (!entry.second->getReceiveFalg()) ids.push_back(entry.second->getFaceBookId());
    }
    return joined(ids);
}

std::string QVGoldMineDataModel::getAllFBIDs() const {
    std::vector<std::string> ids;
    for (const auto& entry : rows_) {
        auto* row = static_cast<QVVoGoldMine*>(entry.second);
        if (row->getSelectFlag()) ids.push_back(row->getFaceBookId());
    }
    return joined(ids);
}

// --- the invitation list -------------------------------------------------------------------

QVGoldMineInviteModel::QVGoldMineInviteModel() {
    // Takes the friends that initFBDataList() leaves out. The list is filled once, here, and does
    // not follow later changes in the friend manager.
    int index = 0;
    for (const auto& entry : QVFriendManager::shared()->getFriendsMap()) {
        QVData* person = entry.second;
        if (person->getBoolean("installed")) continue;
        setRow(index, rowOf(person, index));
        ++index;
    }
}

QVGoldMineInviteModel::~QVGoldMineInviteModel() { clear(); }

bool QVGoldMineInviteModel::onTableViewItemClick(QVVoObject* object, int) {
    auto* row = dynamic_cast<QVVoGoldMine*>(object);
    if (row) row->setSelectFlag(!row->getSelectFlag());
    return true;
}

// An empty list counts as fully selected.
bool QVGoldMineInviteModel::isSelectAll() {
    for (const auto& entry : rows_) {
        if (!static_cast<QVVoGoldMine*>(entry.second)->getSelectFlag()) return false;
    }
    return true;
}

void QVGoldMineInviteModel::allSelectDeal() {
    // Decided before the loop, since the loop changes the flags that isSelectAll() reads. One
    // unselected friend is enough to select everybody; a full selection is cleared.
    const bool select = !isSelectAll();
    for (auto& entry : rows_) static_cast<QVVoGoldMine*>(entry.second)->setSelectFlag(select);
}

// With 60 friends selected, the 50 with the lowest keys are returned, and the selection itself
// stays unchanged.
std::string QVGoldMineInviteModel::getAllSelectIDs() {
    std::vector<std::string> ids;
    for (const auto& entry : rows_) {
        if (static_cast<int>(ids.size()) >= MAX_INVITED) break;
        auto* row = static_cast<QVVoGoldMine*>(entry.second);
        if (row->getSelectFlag()) ids.push_back(row->getFaceBookId());
    }
    return joined(ids);
}

} // namespace Quarvel
