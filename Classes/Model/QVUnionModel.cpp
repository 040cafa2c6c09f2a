/*
 * Keeps the player's union, the union on show, the found unions, the gifts and the reinforcement
 * state, and updates them from server requests that run one at a time. A request method calls
 * begin, builds the message with newRequest and hands it to send with a handler. onAnswer frees
 * the busy flag, drops stale and failed answers and runs the handler, which changes the shared
 * records and then calls the caller's callback. That callback is not certain to run: a busy model,
 * a failed transfer and several refusals end without it.
 */
#include "Model/QVUnionModel.h"

#include <algorithm>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVNetwork.h"
#include "Game/QVRewardManager.h"
#include "Model/QVChatModel.h"
#include "Model/QVTalkingDataModel.h"
#include "Model/QVVoChatMessage.h"
#include "Game/QVVoUnion.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {

// Made by the first shared() and released by purge(); a shared() after that starts over with an
// empty model.
QVUnionModel* s_union = nullptr;

const int kErrorTipStyle = 1003;
const int kStoreTipStyle = 1000;

std::string gameText(const char* key, QVData* parameters = nullptr) {
    return QVLanguage::shared()->getGame(key, parameters);
}

void tip(const std::string& text, int style = kErrorTipStyle) { IQVUIFacade::shared()->showTip(text, style); }

// Answers made by the client for a transfer that failed: the request had no answer.
bool isFailedRequest(QVData* answer) {
    // A null answer counts as failed too, so the handlers can use the answer they are given
    // without testing it.
    if (!answer) return true;
    const int code = answer->getInteger("code");
    return code == QVNetwork::CODE_HTTP_ERROR || code == QVNetwork::CODE_TIMEOUT ||
           code == QVNetwork::CODE_NO_ANSWER || code == QVNetwork::CODE_EMPTY_ANSWER;
}

// Empty pieces are skipped: "12,,7," gives "12" and "7", and an empty text gives no ids. After the
// last piece start moves past the size, which ends the loop.
std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

// Leader first, then officers, then members; higher levels first within each.
int rank(const QVVoPlayer* player) { return player->position == 1 ? 0 : player->position == 2 ? 1 : 2; }
// Two players equal in rank and level compare false both ways, as a sort needs; the stable sort
// then leaves them in the order the server sent.
bool byPositionThenLevel(const QVVoPlayer* a, const QVVoPlayer* b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a->level > b->level;
}

} // namespace

QVUnionModel* QVUnionModel::shared() {
    if (!s_union) s_union = new QVUnionModel();
    return s_union;
}

void QVUnionModel::purge() { platform::releaseAndNull(s_union); }

QVUnionModel::QVUnionModel() : myUnion_(new QVVoUnion()) {}

QVUnionModel::~QVUnionModel() {
    // Must come before the release below, because clear() still works on myUnion_.
    clear();
    platform::releaseAndNull(myUnion_);
}

void QVUnionModel::clear() {
    // The own union is emptied, not replaced, so pointers to it stay valid for as long as the
    // model lives.
    myUnion_->clear();
    platform::releaseAndNull(shownUnion_);
    position_ = 0;
    releaseGifts();
    platform::releaseAndNull(reinforcement_);
    reinforceSendTime_ = 0;
    // Freed here because the pending answer will no longer do it: the raised serial below makes
    // onAnswer return before it touches the flag, the handler or the target.
    busy_ = false;
    platform::releaseAndNull(target_);
    handler_ = nullptr;
    ++serial_;
    for (QVVoUnion* record : unionList_) record->release();
    unionList_.clear();
    modifyDescription_.clear();
    modifyNeedLevel_ = modifyFlag_ = kickUserId_ = leavedUnion_ = 0;
    appliedUnions_.clear();
    updated_ = false;
    openUnionDlgType_ = shareGiftQuatity_ = lastUnionBattleTime_ = 0;
}

int QVUnionModel::getUnionId() const { return myUnion_->id; }
void QVUnionModel::setUnionId(int id) { myUnion_->id = id; }

// --- sending ---

bool QVUnionModel::begin(Busy busy) {
    // A false result means the caller must return at once; its callback will not run. With true
    // the flag is taken, and only an answer or clear() gives it back, so each successful begin
    // must be followed by a send.
    if (busy_) {
        if (busy == BUSY_TIP) tip(gameText("please_wait_tip"));
        return false;
    }
    busy_ = true;
    return true;
}

// The list names the standard fields to fill from the player and the own union; a name not known
// below is skipped without notice. The caller owns the returned request until send takes it over.
QVData* QVUnionModel::newRequest(const char* act, std::initializer_list<const char*> members) {
    QVLoginUser* user = QVLoginUser::shared();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "union");
    request->set("act", act);
    for (const char* member : members) {
        const std::string key = member;
        // Both "hdname" and "name" carry the player's name, each under its own key, since requests
        // differ in which one they use.
        if (key == "baseid") request->set("baseid", user->getBaseId());
        else if (key == "userid") request->set("userid", user->getUserId());
        else if (key == "unionid") request->set("unionid", myUnion_->id);
        else if (key == "unionname") request->set("unionname", myUnion_->name);
        else if (key == "hdname" || key == "name") request->set(member, QVGameWorld::shared()->getPlayerName());
        else if (key == "level") request->set("level", user->getLevel());
    }
    return request;
}

void QVUnionModel::send(QVData* request, platform::Ref* target, Handler handler) {
    // Retained before the old target is released: both may be the same object, which could
    // otherwise be destroyed in between.
    if (target) target->retain();
    platform::releaseAndNull(target_);
    target_ = target;
    handler_ = std::move(handler);
    // Ties the answer to this send. If it goes out as 5 and clear() raises the serial to 6, the
    // late answer is dropped.
    const unsigned serial = ++serial_;
    QVGateway::shared()->send(request, nullptr, this, [this, serial](QVData* answer) { onAnswer(serial, answer); });
    // Gives up the reference newRequest created, so callers must not touch the request after send.
    request->release();
}

void QVUnionModel::onAnswer(unsigned serial, QVData* answer) {
    if (serial != serial_) return;   // cleared since it was sent
    // Freed before the handler runs, so that a callback can start the next request at once instead
    // of being turned away as busy.
    busy_ = false;
    Handler handler = std::move(handler_);
    // A moved-from std::function holds an unspecified value, so the member is emptied explicitly.
    // It is done before the call because the handler may store a new one through send.
    handler_ = nullptr;
    platform::Ref* target = target_;   // kept alive while its callback runs
    target_ = nullptr;
    // A failed transfer ends here without a callback, but the busy flag is free again and the
    // target is still released below.
    if (!isFailedRequest(answer) && handler) {
        // The callback may start the next request, which brings its own target.
        platform::Ref* outer = caller_;
        caller_ = target;
        handler(answer);
        // Put back rather than set to null, so that an answer handled inside another handler
        // leaves the outer one its caller.
        caller_ = outer;
    }
    if (target) target->release();
}

// NO_CODE keeps an answer that lacks the field apart from one whose code was really sent.
QV_UNION_ERROR QVUnionModel::getCode(QVData* answer) {
    if (!answer || !answer->hasProperty("code")) return NO_CODE;
    return answer->getInteger("code");
}

// Handles the two codes that need the same reaction after many requests. True means the code is
// dealt with and the handler must stop, without calling its callback. Being out of the union
// empties the local one and closes the dialogs; the tip code shows a message and leaves the union
// as it is.
bool QVUnionModel::quitUnionNow(QV_UNION_ERROR code) {
    if (code == CODE_NOT_IN_UNION) {
        myUnion_->clear();
        position_ = 0;
        IQVUIFacade::shared()->closeAllDialogs();
        return true;
    }
    if (code == CODE_UNION_TIP) {
        tip(gameText("union_tip"), kStoreTipStyle);
        return true;
    }
    return false;
}

// --- reading records ---

std::vector<QVVoUnion*> QVUnionModel::readUnionList(QVData* unions, size_t limit, bool withFlagAndText) {
    // The old records lose the list's reference here, so a pointer from an earlier callback is no
    // longer good unless its holder retained it. A null array leaves the list empty.
    for (QVVoUnion* record : unionList_) record->release();
    unionList_.clear();
    for (int i = 0; unions && i < unions->count() && unionList_.size() < limit; ++i) {
        QVData* data = unions->getItem(i);
        if (!data) continue;
        QVVoUnion* record = new QVVoUnion();
        record->id = data->getInteger("id");
        record->name = data->getString("n");
        record->experience = data->getInteger("e");
        record->memberCount = data->getInteger("nm");
        record->maxMembers = data->getInteger("mnm");
        record->honour = data->getInteger("h");
        record->needLevel = data->getInteger("nl");
        if (withFlagAndText) {
            // The list entries carry the flag under "flag", whereas readUnion finds it under "f".
            record->flag = data->getInteger("flag");
            record->description = data->getString("d");
        }
        unionList_.push_back(record);
    }
    // The returned vector is a copy, but the pointers in it are the same ones; the references stay
    // with unionList_.
    return unionList_;
}

// Overwrites the record in place and leaves its members and applicants alone, so it can refresh
// myUnion_ after a donation without losing the member list.
void QVUnionModel::readUnion(QVVoUnion* record, QVData* data) {
    record->id = data->getInteger("id");
    record->name = data->getString("n");
    record->experience = data->getInteger("e");
    record->memberCount = data->getInteger("nm");
    record->maxMembers = data->getInteger("mnm");
    record->description = data->getString("d");
    record->login = data->getInteger("login");
    record->r1 = data->getInteger("r1");
    record->r2 = data->getInteger("r2");
    record->r5 = data->getInteger("r5");
    record->victories = data->getInteger("victory");
    record->defeats = data->getInteger("lost");
    record->needLevel = data->getInteger("nl");
    record->m = data->getInteger("m");
    record->flag = data->getInteger("f");
    record->honour = data->getInteger("h");
    record->ctr1 = data->getInteger("ctr1");
    record->ctr2 = data->getInteger("ctr2");
    record->unionContribution = data->getInteger("cb");
    QVData* contributions = data->getItem("contri");
    // Without an array in the answer the contributions read earlier are kept.
    if (contributions && contributions->isArray()) {
        record->contributions.clear();
        for (int i = 0; i < contributions->count(); ++i) record->contributions.push_back(contributions->getInteger(i));
    }
}

// Rebuilds members and applicants from the answer. It has to run after readUnion, which sets
// memberCount from "nm"; the last line here replaces that with the number of members actually
// read, so "nm" = 30 with 28 usable entries ends as 28.
void QVUnionModel::readMembers(QVVoUnion* record, QVData* answer) {
    const int ownBase = QVLoginUser::shared()->getBaseId();
    record->clearMembers();
    // Counted anew below; without the reset each further read of the same union would add its
    // officers again.
    record->officerCount = 0;
    QVData* members = answer->getItem("meb");
    for (int i = 0; members && i < members->count(); ++i) {
        QVData* data = members->getItem(i);
        if (!data) continue;
        QVVoPlayer* player = new QVVoPlayer();
        player->baseId = data->getInteger("id");
        player->userId = data->getInteger("u");
        player->name = data->getString("n");
        player->level = data->getInteger("l");
        player->cn = data->getInteger("cn");
        player->contribution = data->getInteger("cb");
        player->position = data->getInteger("p");
        if (player->position == 1) record->leaderName = player->name;
        if (player->position == 2) ++record->officerCount;
        // The player's own rank is taken from the member list, found by base id. If the own base
        // is not listed, position_ stays as it was.
        if (player->baseId == ownBase) position_ = player->position;
        record->members.push_back(player);
    }
    std::stable_sort(record->members.begin(), record->members.end(), byPositionThenLevel);
    record->clearApplicants();
    QVData* applicants = answer->getItem("apl");
    for (int i = 0; applicants && i < applicants->count(); ++i) {
        QVData* data = applicants->getItem(i);
        if (!data) continue;
        QVVoPlayer* player = new QVVoPlayer();
        player->baseId = data->getInteger("id");
        player->name = data->getString("n");
        player->level = data->getInteger("l");
        player->a = data->getInteger("a");
        record->applicants.push_back(player);
    }
    std::stable_sort(record->applicants.begin(), record->applicants.end(), byPositionThenLevel);
    record->memberCount = static_cast<int>(record->members.size());
}

void QVUnionModel::setShownUnion(QVVoUnion* record) {
    // Retained first, since the record may be the one already shown; releasing that first could
    // destroy it. Null just ends the showing.
    if (record) record->retain();
    platform::releaseAndNull(shownUnion_);
    shownUnion_ = record;
}

// --- the requests ---

void QVUnionModel::getRecommendUnions(platform::Ref* target, UnionListCallback cb) {
    if (!begin(BUSY_IGNORED)) return;
    send(newRequest("recommendlist", {"level"}), target, [this, cb](QVData* answer) {
        if (!answer->getItem("unions")) return;   // nothing to show: the list stays
        std::vector<QVVoUnion*> list = readUnionList(answer->getItem("unions"), MAX_RECOMMENDED, true);
        // Sorted by experience, highest first. Equal unions keep the server's order.
        std::stable_sort(list.begin(), list.end(),
                         [](const QVVoUnion* a, const QVVoUnion* b) { return a->experience > b->experience; });
        // The sorted copy holds the same pointers as the list it replaces, so no reference needs
        // to change.
        unionList_ = list;
        if (hasCaller() && cb) cb(SUCCESS, unionList_);
    });
}

void QVUnionModel::searchUnions(const std::string& name, platform::Ref* target, UnionListCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("search", {});
    request->set("unionname", name);
    send(request, target, [this, cb](QVData* answer) {
        QVData* unions = answer->getItem("unions");
        if (!unions) return;
        // The limit is the largest size_t, which means no limit. The flag and the description are
        // not read for found unions, so they keep the defaults of a new record.
        readUnionList(unions, static_cast<size_t>(-1), false);
        // Found unions come in the same order as the recommended ones.
        std::stable_sort(unionList_.begin(), unionList_.end(),
                         [](const QVVoUnion* a, const QVVoUnion* b) { return a->experience > b->experience; });
        if (hasCaller() && cb) cb(SUCCESS, unionList_);
    });
}

void QVUnionModel::getUnionDetal(platform::Ref* target, UnionCallback cb) {
    if (!begin(BUSY_IGNORED)) return;
    send(newRequest("memberlist", {"baseid", "userid"}), target, [this, cb](QVData* answer) {
        // An error forgets the union's id, which also stops getUnionGifts and getUnionNews from
        // sending. The callback is not called.
        if (answer->getInteger("error") != 0) {
            IQVUIFacade::shared()->closeAllDialogs();
            myUnion_->id = 0;
            return;
        }
        QVData* data = answer->getItem("union");
        // Both the member list and the union are needed; with either missing nothing is read and
        // the records stay as they were.
        if (!answer->getItem("meb") || !data) {
            IQVUIFacade::shared()->closeAllDialogs();
            // The type is reset after the tip, so one opening shows it once.
            if (openUnionDlgType_ == 1) {
                tip(gameText("union_tip"));
                openUnionDlgType_ = 0;
            }
            return;
        }
        // The own union is read into myUnion_ itself, so that holders of it see the new values.
        // Another union gets a record of its own, which keeps a look at strangers from overwriting
        // the player's data.
        QVVoUnion* record = data->getInteger("id") == myUnion_->id ? myUnion_ : new QVVoUnion();
        if (record != myUnion_) record->autorelease();
        readUnion(record, data);
        readMembers(record, answer);
        // The shown union's reference keeps a foreign record alive after the autorelease takes
        // effect, until another union is shown or clear() runs.
        setShownUnion(record);
        if (hasCaller() && cb) cb(getCode(answer), record);
    });
}

// A success is only passed on: the handler does not change myUnion_, so the new membership has to
// reach the model another way, such as through dealDataUnion.
void QVUnionModel::joinUnion(int unionId, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("join", {"baseid", "userid"});
    request->set("unionid", unionId);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (code != SUCCESS) {
            tip(gameText("request_failed"));
            if (hasCaller() && cb) cb(code);
            return;
        }
        // A success code can still carry an error with a waiting time. The player is told the time
        // and the callback is left out, so it does not take the join for done.
        if (answer->hasProperty("error")) {
            tip(QVLanguage::shared()->getText("union_punish", "%d", answer->getInteger("time")));
            return;
        }
        if (hasCaller() && cb) cb(SUCCESS);
    });
}

void QVUnionModel::createUnion(const std::string& name, const std::string& description, platform::Ref* target,
                               ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("create", {"baseid", "userid"});
    request->set("unionname", name);
    request->set("description", description);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        // The callback can tell three results apart: success, a taken name, and NO_CODE for
        // everything else.
        QV_UNION_ERROR result = code == CODE_NAME_TAKEN ? CODE_NAME_TAKEN : NO_CODE;
        if (code == SUCCESS) {
            // Success with an error field means the union was not made; the answer itself supplies
            // the parameters of the tip.
            if (answer->hasProperty("error")) {
                tip(gameText("union_rename", answer));
                return;
            }
            updateCurrentUnion(answer);
            // The creator becomes leader, the position that rank() puts first. It is set here
            // because the answer is not read for one.
            position_ = 1;
            result = SUCCESS;
        }
        if (hasCaller() && cb) cb(result);
    });
}

void QVUnionModel::modifyUnion(int dealType, const std::string& description, int needLevel, int flag,
                               platform::Ref* target, ErrorCallback cb) {
    // The deal type picks which argument is new; the other two values are copied from the current
    // union. With type 2 and needLevel 10, the level kept for the answer is 10, next to the
    // present description and flag.
    switch (dealType) {
    case 1: modifyDescription_ = description, modifyNeedLevel_ = myUnion_->needLevel, modifyFlag_ = myUnion_->flag; break;
    case 2: modifyDescription_ = myUnion_->description, modifyNeedLevel_ = needLevel, modifyFlag_ = myUnion_->flag; break;
    case 3: modifyDescription_ = myUnion_->description, modifyNeedLevel_ = myUnion_->needLevel, modifyFlag_ = flag; break;
    default: return;   // nothing else can be changed
    }
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("modify", {"baseid", "userid", "unionid", "unionname"});
    request->set("dealtype", dealType);
    // The arguments are sent as given, whatever the deal type; the mixed values above serve the
    // local update alone.
    request->set("description", description);
    request->set("needlevel", needLevel);
    request->set("flag", flag);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        if (code == SUCCESS) {
            myUnion_->description = modifyDescription_;
            myUnion_->needLevel = modifyNeedLevel_;
            myUnion_->flag = modifyFlag_;
        }
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::quitUnion(platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    send(newRequest("leave", {"baseid", "userid", "unionid", "unionname"}), target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        // Called before the union is emptied, so the callback can still read which one the player
        // is leaving. quitUnionNow is not used here, so that a player who is already out gets the
        // callback as well.
        if (hasCaller() && cb) cb(code);
        // A refused leave keeps the union; 60 says the player is out of it already.
        if (code == SUCCESS || code == CODE_NOT_IN_UNION) {
            myUnion_->clear();
            position_ = 0;
        }
    });
}

void QVUnionModel::destroyUnion(platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    send(newRequest("destroy", {"baseid", "userid", "unionid"}), target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        // Unlike quitUnion, a player who is out already is handled here without a callback, and
        // the dialogs are closed.
        if (quitUnionNow(code)) return;
        if (code == SUCCESS) {
            myUnion_->clear();
            position_ = 0;
        }
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::kickPlayer(int kickUserId, int kickBaseId, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    // Kept after begin has accepted the call, so a kick refused as busy cannot change whom the
    // pending answer removes.
    kickUserId_ = kickUserId;
    QVData* request = newRequest("kick", {"baseid", "userid", "unionid", "unionname"});
    request->set("kickid", kickUserId);
    request->set("kickbase", kickBaseId);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        if (code == SUCCESS) {
            std::vector<QVVoPlayer*>& members = myUnion_->members;
            // The list owns a reference to the member, hence the release before the erase. The
            // count drops only when the member was found, so it stays in step with the list; the
            // loop must stop because the erase shifts the entries.
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i]->userId != kickUserId_) continue;
                members[i]->release();
                members.erase(members.begin() + static_cast<long>(i));
                --myUnion_->memberCount;
                break;
            }
        }
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::upgradeUnion(platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    send(newRequest("upgrade", {"baseid", "userid", "unionid", "unionname"}), target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        // A success changes nothing in the model; the union's new figures come with the next read.
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::transferPermission(int dealType, int targetBaseId, int permission, platform::Ref* target,
                                      ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("transfer", {"baseid", "userid"});
    request->set("dealtype", dealType);
    request->set("unionid", myUnion_->id);
    request->set("target_baseid", targetBaseId);
    request->set("permission", permission);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        // Just success and a taken name reach the callback as they are; any other code arrives as
        // NO_CODE. The model's own position_ is not changed here, it follows with the next member
        // list.
        const QV_UNION_ERROR result = code == SUCCESS || code == CODE_NAME_TAKEN ? code : NO_CODE;
        if (hasCaller() && cb) cb(result);
    });
}

void QVUnionModel::dealApplication(int dealType, int applicantBaseId, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("dealapplication", {"baseid", "userid"});
    request->set("dealtype", dealType);
    request->set("unionid", myUnion_->id);
    request->set("target_baseid", applicantBaseId);
    send(request, target, [this, cb](QVData* answer) {
        // The callback learns only whether it worked. The applicant stays in the local list until
        // the members are read again.
        if (hasCaller() && cb) cb(getCode(answer) == SUCCESS ? SUCCESS : NO_CODE);
    });
}

void QVUnionModel::reqUnionDonate(int metal, int oil, platform::Ref* target, UnionCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("unioncontribute", {"unionid", "unionname"});
    request->set("contribution_oil", oil);
    request->set("contribution_metal", metal);
    // Written directly here, with the same value newRequest would give for "hdname".
    request->set("hdname", QVGameWorld::shared()->getPlayerName());
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        // The answer brings the whole union. Without it nothing is updated, and the callback is
        // not called either.
        QVData* data = answer->getItem("union");
        if (!data) return;
        readUnion(myUnion_, data);
        updated_ = true;
        if (hasCaller() && cb) cb(code, myUnion_);
    });
}

void QVUnionModel::contributeUnion(int metal, int oil, int credits, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("contribute", {"baseid", "userid", "unionid", "unionname"});
    request->set("contribution_oil", oil);
    request->set("contribution_metal", metal);
    request->set("contribution_currency", credits);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        myUnion_->unionContribution = answer->getInteger("ucb");
        myUnion_->playerContribution = answer->getInteger("cb");
        QVData* cs = answer->getItem("cs");
        // The list replaces the stored contributions, and its third entry is also the player's own
        // figure in the member list: with cs = [4, 9, 30], the member with the own base id gets
        // 30.
        if (cs && cs->isArray()) {
            myUnion_->contributions.clear();
            for (int i = 0; i < cs->count(); ++i) myUnion_->contributions.push_back(cs->getInteger(i));
            const int ownBase = QVLoginUser::shared()->getBaseId();
            for (QVVoPlayer* player : myUnion_->members) {
                if (player->baseId == ownBase) player->contribution = cs->getInteger(2);
            }
        }
        // Marks the union as changed; in this code only clear() takes the mark back.
        updated_ = true;
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::reqUnionDist(int userId, int baseId, int metal, int oil, int uranium, platform::Ref* target,
                                UnionCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("distribute", {"unionid", "unionname", "hdname"});
    request->set("reuserid", userId);
    request->set("rebaseid", baseId);
    request->set("r1", metal);
    request->set("r2", oil);
    request->set("r5", uranium);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        QVData* data = answer->getItem("union");
        QVData* user = answer->getItem("user");
        // Both parts are needed, the union's remaining stock and the receiver's new figures. With
        // one missing neither is applied, so the two cannot drift apart.
        if (!data || !user) return;
        myUnion_->r1 = data->getInteger("r1");
        myUnion_->r2 = data->getInteger("r2");
        myUnion_->r5 = data->getInteger("r5");
        for (QVVoPlayer* player : myUnion_->members) {
            // Just the receiver's record is renewed. If the receiver is not in the list, the stock
            // alone changes and the callback still runs.
            if (player->baseId != user->getInteger("id")) continue;
            player->baseId = user->getInteger("id");
            player->userId = user->getInteger("u");
            player->name = user->getString("n");
            player->level = user->getInteger("l");
            player->honour = user->getInteger("h");
            player->contribution = user->getInteger("cb");
            player->v = user->getInteger("v");
            player->rt = user->getInteger("rt");
            player->rf = user->getInteger("rf");
            player->r1t = user->getInteger("r1t");
            player->r1f = user->getInteger("r1f");
            player->r2t = user->getInteger("r2t");
            player->r2f = user->getInteger("r2f");
            player->r5t = user->getInteger("r5t");
            player->r5f = user->getInteger("r5f");
            // Called last, when all of the receiver's new figures are in place.
            player->renewContribution();
        }
        if (hasCaller() && cb) cb(code, myUnion_);
    });
}

void QVUnionModel::requestUnits(const std::string& message, int limit, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("reinforcequery", {"baseid", "userid", "unionid", "level", "name"});
    request->set("message", message);
    request->set("limit", limit);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        // The model keeps nothing of a request for units; the code is all the caller gets.
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::sendReinforcesend(int receiverBaseId, int receiverUserId, const std::string& units,
                                     platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    // "baseid" and "userid" mean the receiver in this request. They are left out of the list
    // because newRequest would fill them with the player's own ids, which go out as
    // "sender_baseid" and "uid".
    QVData* request = newRequest("reinforcesend", {"unionid", "name"});
    QVLoginUser* user = QVLoginUser::shared();
    request->set("uid", user->getUserId());
    request->set("baseid", receiverBaseId);
    request->set("userid", receiverUserId);
    request->set("sender_baseid", user->getBaseId());
    request->set("units", units);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::getReinForceList(platform::Ref* target, ReinCallback cb, int baseId) {
    if (!begin(BUSY_IGNORED)) return;
    QVData* request = newRequest("reinforcelist", {});
    // A base id of 0 stands for the player's own base.
    request->set("baseid", baseId != 0 ? baseId : QVLoginUser::shared()->getBaseId());
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        QVVoUnionReinUnit* state = new QVVoUnionReinUnit();
        platform::releaseAndNull(reinforcement_);
        // The model owns the new state. The callback gets the same pointer, which holds until the
        // next list arrives or clear() runs, unless it is retained.
        reinforcement_ = state;
        // Without "rs" the callback gets a state with default values, and reinforceSendTime_ keeps
        // the time of the last answer that had one.
        if (QVData* rs = answer->getItem("rs")) {
            state->limit = rs->getInteger("l");
            state->sendTime = rs->getInteger("t");
            state->userLevel = rs->getInteger("ul");
            state->userName = rs->getString("un");
            reinforceSendTime_ = state->sendTime;
        }
        if (hasCaller() && cb) cb(code, state);
    });
}

void QVUnionModel::releaseGifts() {
    // Drops the list's own references; pointers obtained from getUnionGiftByIndex are not valid
    // afterwards unless retained.
    for (QVVoUnionGift* gift : gifts_) gift->release();
    gifts_.clear();
}

// Higher status first, then higher id. Gifts with status/id 0/9, 1/3 and 1/7 end as 1/7, 1/3, 0/9.
// It has to run after each change of a status, because getUnionGiftByIndex relies on this order.
void QVUnionModel::sortGifts() {
    std::stable_sort(gifts_.begin(), gifts_.end(), [](const QVVoUnionGift* a, const QVVoUnionGift* b) {
        if (a->getStatus() != b->getStatus()) return a->getStatus() > b->getStatus();
        return a->getGiftID() > b->getGiftID();
    });
}

// Replaces the whole gift list; an answer without "gl" leaves it empty.
void QVUnionModel::readGiftTable(QVData* answer) {
    releaseGifts();
    myUnion_->setGiftLevel(answer->getInteger("l"));
    myUnion_->setGiftExp(answer->getInteger("e"));
    myUnion_->setGiftNextExp(answer->getInteger("ne"));
    QVData* list = answer->getItem("gl");
    for (int i = 0; list && i < list->count(); ++i) {
        QVData* data = list->getItem(i);
        if (!data) continue;
        QVVoUnionGift* gift = new QVVoUnionGift();
        gift->setGiftID(data->getInteger("gid"));
        gift->setGiftQuality(data->getInteger("t"));
        gift->setRewardObj(data->getItem("rs"));
        gift->setBaseID(data->getString("bid"));
        gift->setUserName(data->getString("name"));
        gift->setStatus(data->getInteger("s"));
        // "e" is the expiry time inside a gift, but the gift experience at the top level of the
        // answer.
        gift->setExpiredTime(data->getInteger("e"));
        gifts_.push_back(gift);
    }
    sortGifts();
}

void QVUnionModel::getUnionGifts(platform::Ref* target, ErrorCallback cb) {
    // The id test must stay first: begin takes the busy flag, and a return after that without a
    // send would block all later requests.
    if (myUnion_->id == 0 || !begin(BUSY_IGNORED)) return;
    send(newRequest("getgifts", {"userid", "baseid"}), target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        readGiftTable(answer);
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::receiveUnionGifts(const std::string& giftsId, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("receivinggifts", {"userid", "baseid"});
    request->set("giftsid", giftsId);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        myUnion_->setGiftLevel(answer->getInteger("l"));
        myUnion_->setGiftExp(answer->getInteger("e"));
        myUnion_->setGiftNextExp(answer->getInteger("ne"));
        QVData* received = answer->getItem("r");
        if (received) {
            int experience = 0;
            std::string texts;
            for (int i = 0; i < received->count(); ++i) {
                QVData* entry = received->getItem(i);
                if (!entry) continue;
                for (QVVoUnionGift* gift : gifts_) {
                    // Only gifts in the kept list count: an entry with no match brings neither
                    // rewards nor experience to the totals.
                    if (gift->getGiftID() != entry->getInteger("id")) continue;
                    QVData* rewards = entry->getItem("rs");
                    // The gift keeps the first reward of the entry, whereas addRewards below is
                    // given the whole list.
                    gift->setRewardObj(rewards ? rewards->getItem(0) : nullptr);
                    // A received gift gets status 0, which moves it behind those with a higher
                    // status in the sort below.
                    gift->setStatus(0);
                    const std::string text = QVRewardManager::shared()->addRewards(rewards);
                    // Reward texts are joined with commas and empty ones skipped. Entries with 10
                    // and 15 experience and the texts "A" and "B" give a tip with 25 and "A,B".
                    if (!text.empty()) texts += texts.empty() ? text : "," + text;
                    experience += entry->getInteger("e");
                }
            }
            // Done after the loops, since sorting inside them would move the gifts while they are
            // being walked.
            sortGifts();
            tip(QVLanguage::shared()->getText("union_gift_receive", "%d%s", experience, texts.c_str()));
        }
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::clearUnionGifts(int type, const std::string& giftsId, platform::Ref* target, ErrorCallback cb) {
    if (!begin(BUSY_TIP)) return;
    QVData* request = newRequest("cleargifts", {"userid", "baseid"});
    request->set("type", type);
    request->set("giftsid", giftsId);
    send(request, target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        // The answer decides which gifts go, not the ids that were asked for, so a gift the server
        // kept stays in the list as well.
        for (const std::string& id : splitIds(answer->getString("giftsid"))) {
            const int giftId = std::atoi(id.c_str());
            for (size_t i = 0; i < gifts_.size(); ++i) {
                if (gifts_[i]->getGiftID() != giftId) continue;
                gifts_[i]->release();
                gifts_.erase(gifts_.begin() + static_cast<long>(i));
                // The erase shifts the entries behind i, so the search stops here and starts
                // afresh for the next id. An id that is not in the list is passed over.
                break;
            }
        }
        sortGifts();
        if (hasCaller() && cb) cb(code);
    });
}

void QVUnionModel::getUnionNews(platform::Ref* target, NewsCallback cb) {
    // As for the gifts, the id is tested before begin so that the busy flag is not taken without a
    // request.
    if (myUnion_->id == 0 || !begin(BUSY_IGNORED)) return;
    send(newRequest("development", {"unionid"}), target, [this, cb](QVData* answer) {
        const QV_UNION_ERROR code = getCode(answer);
        if (quitUnionNow(code)) return;
        std::vector<QVVoChatMessage*> news;
        QVChatModel::shared()->parseDataList(answer, news);
        if (hasCaller() && cb) cb(code, news);
        // The messages live just for the callback, which must retain those it wants to keep. They
        // are released even if no callback ran.
        for (QVVoChatMessage* message : news) message->release();
    });
}

void QVUnionModel::getUnionCopyInfo(platform::Ref* target, AnswerCallback cb) {
    if (!begin(BUSY_TIP)) return;
    send(newRequest("getcopy", {"baseid", "userid", "unionid"}), target, [this, cb](QVData* answer) {
        // The raw answer is handed over, codes included: quitUnionNow is not asked, so the
        // callback has to deal with a lost membership itself.
        if (hasCaller() && cb) cb(answer);
    });
}

void QVUnionModel::openUnionCopy(platform::Ref* target, AnswerCallback cb) {
    if (!begin(BUSY_TIP)) return;
    send(newRequest("opencopy", {"baseid", "userid", "unionid"}), target, [this, cb](QVData* answer) {
        // As in getUnionCopyInfo, judging the code is left to the callback.
        if (hasCaller() && cb) cb(answer);
    });
}

// --- the rest ---

void QVUnionModel::dealDataUnion(QVData* record, int mode) {
    if (!record) return;
    // Mode 1 records bring only the union's id, under "u_i"; name, flag and the rest stay as they
    // are. Any other mode reads the full set below.
    if (mode == 1) {
        myUnion_->id = record->getInteger("u_i");
        return;
    }
    myUnion_->id = record->getInteger("unionid");
    myUnion_->flag = record->getInteger("flag");
    myUnion_->name = record->getString("unionname");
    leavedUnion_ = record->getInteger("leavedunion");
    QVData* applied = record->getItem("aplunion");
    for (int i = 0; applied && applied->isArray() && i < applied->count(); ++i) {
        QVData* item = applied->getItem(i);
        // Entries that are not integers are skipped.
        if (item && item->isInteger()) appliedUnions_.push_back(item->getInteger());
    }
}

// Takes id, name and flag from a creation answer; other fields of the union are left alone until
// the next full read.
void QVUnionModel::updateCurrentUnion(QVData* record) {
    if (!record) return;
    myUnion_->id = record->getInteger("unionid");
    myUnion_->name = record->getString("unionname");
    myUnion_->flag = record->getInteger("flag");
}

// The level is one more than the number of thresholds reached. With [100, 300, 600], 99 gives 1,
// 300 gives 3, and 600 or more gives 4. The walk stops at the first threshold not reached, so the
// list must ascend. Each call that finds the top level also sends a report, so this is not a plain
// lookup.
int QVUnionModel::getLevelByExp(int experience) {
    QVData* thresholds = QVConfigs::shared()->getUnionConfig("exp");
    // A missing or wrong table counts as empty: the level is then 1, and the count test below
    // keeps that from being reported as the top.
    const int count = thresholds && thresholds->isArray() ? thresholds->count() : 0;
    int passed = 0;
    while (passed < count && experience >= thresholds->getInteger(passed)) ++passed;
    // Reaching every threshold is the union's top level, which the analytics learn of.
    if (count > 0 && passed == count) QVTalkingDataModel::shared()->unionMissionRecord(passed + 1);
    return passed + 1;
}

// The quality becomes part of the text key, so 2 looks up "union_gift_quality2". The range is not
// checked.
std::string QVUnionModel::getStrByQuality(int quality) {
    return QVLanguage::shared()->getGame("union_gift_quality" + std::to_string(quality));
}

std::string QVUnionModel::getUnionGiftImg(int type) {
    // There are pictures for types 1 to 6; anything else gives an empty path, which the caller has
    // to expect.
    if (type < 1 || type > 6) return "";
    return "images/icon/icon_box" + std::to_string(type) + ".png";
}

// The index follows the order of sortGifts, so it may mean another gift after a receive, a clear
// or a new list. The gift stays owned by the model, and an index out of range gives null.
QVVoUnionGift* QVUnionModel::getUnionGiftByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(gifts_.size())) return nullptr;
    return gifts_[static_cast<size_t>(index)];
}

} // namespace Quarvel
