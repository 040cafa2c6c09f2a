#include "Game/QVRewardManager.h"

#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStringUtil.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVRewardManager* s_manager = nullptr;

// The scrolling tip's style for a received reward.
const int kRewardTipStyle = 1003;

QVData* giftRequest(const char* act) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "gift");
    request->set("act", act);
    return request;
}

void addUserIds(QVData* request) {
    QVLoginUser* user = QVLoginUser::shared();
    request->set("baseid", user->getBaseId());
    request->set("userid", user->getUserId());
}

std::string itemName(int kind) {
    QVLanguage* language = QVLanguage::shared();
    switch (kind) {
    case QVRewardManager::REWARD_KIND_METAL:
        return language->getGame("metal_label");
    case QVRewardManager::REWARD_KIND_OIL:
        return language->getGame("oil_label");
    case QVRewardManager::REWARD_KIND_URANIUM:
        return language->getGame("uranium_label");
    case QVRewardManager::REWARD_KIND_ITEM:
        return language->getGame("bc_name2");
    default:
        return "";
    }
}

void showRewardTip() {
    IQVUIFacade::shared()->showTip(QVLanguage::shared()->getGame("receive_reward"), kRewardTipStyle);
}
}

QVRewardManager* QVRewardManager::shared() {
    if (!s_manager) s_manager = new QVRewardManager();
    return s_manager;
}

void QVRewardManager::purge() {
    if (!s_manager) return;
    // A request still queued keeps the manager alive; its answer must then reach nobody.
    s_manager->clear();
    platform::releaseAndNull(s_manager);
}

QVRewardManager::~QVRewardManager() {
    platform::releaseAndNull(rewardUnits_);
    platform::releaseAndNull(target_);
    platform::releaseAndNull(gifts_);
}

void QVRewardManager::clear() {
    platform::releaseAndNull(rewardUnits_);
    unitMode_ = 0;
    requesting_ = false;
    ++requestSerial_;
    platform::releaseAndNull(target_);
    callback_ = Callback();
    platform::releaseAndNull(gifts_);
}

void QVRewardManager::setGiftsData(QVData* gifts) {
    platform::assignRetained(gifts_, gifts);
}

bool QVRewardManager::send(QVData* request, platform::Ref* target, Callback callback,
                           void (QVRewardManager::*onAnswer)(QVData*)) {
    if (requesting_) {
        request->release();
        return false;
    }
    addUserIds(request);
    const unsigned serial = ++requestSerial_;
    const int queued = QVGateway::shared()->send(request, nullptr, this, [this, serial, onAnswer](QVData* answer) {
        if (requesting_ && serial == requestSerial_) (this->*onAnswer)(answer);
    });
    request->release();
    if (!queued) return false;
    requesting_ = true;
    platform::assignRetained(target_, target);
    callback_ = std::move(callback);
    return true;
}

void QVRewardManager::getRewardInfo(platform::Ref* target, Callback callback) {
    send(giftRequest("get"), target, std::move(callback), &QVRewardManager::onRewardInfo);
}

void QVRewardManager::reward(int type, int giftId, platform::Ref* target, Callback callback) {
    QVData* request = giftRequest("reward");
    request->set("giftid", giftId);
    request->set("type", type);
    send(request, target, std::move(callback), &QVRewardManager::onReward);
}

void QVRewardManager::onRewardInfo(QVData* answer) {
    requesting_ = false;
    QVData* infos = answer ? answer->getItem("infos") : nullptr;
    if (infos && infos->isArray()) setGiftsData(infos);
    answerCaller(answer);
}

void QVRewardManager::onReward(QVData* answer) {
    requesting_ = false;
    const int type = answer ? answer->getInteger("type") : 0;
    if (type == CLAIM_ONE && answer->hasProperty("gid")) {
        showRewardTip();
        const int giftId = answer->getInteger("gid");
        for (int i = 0; gifts_ && i < gifts_->count(); ++i) {
            QVData* gift = gifts_->getItem(i);
            if (gift && gift->getInteger("id") == giftId) {
                gifts_->removeItem(i);
                break;
            }
        }
    } else if (type == CLAIM_ALL && answer->hasProperty("res")) {
        platform::releaseAndNull(gifts_);
        showRewardTip();
    }
    answerCaller(answer);
}

void QVRewardManager::answerCaller(QVData* answer) {
    // The caller may ask again from inside its callback.
    platform::Ref* target = target_;
    target_ = nullptr;
    Callback callback = std::move(callback_);
    callback_ = Callback();
    if (target && callback) callback(answer);
    if (target) target->release();
}

int QVRewardManager::getGiftsCount() const {
    return gifts_ ? gifts_->count() : 0;
}

QVData* QVRewardManager::getGiftByIndex(int index) const {
    return gifts_ ? gifts_->getItem(index) : nullptr;
}

std::string QVRewardManager::getOneItemInfo(QVData* item) {
    if (!item) return "";
    const int amount = item->getInteger("num");
    const std::string count = amount < 1000 ? QVStringUtil::format(" X %d", amount)
                                            : QVStringUtil::format(" X %dk", amount / 1000);
    return itemName(item->getInteger("t")) + count;
}

std::string QVRewardManager::addRewards(QVData* list) {
    std::string text;
    if (!list || !list->isArray()) return text;
    for (int i = 0; i < list->count(); ++i) {
        QVData* item = list->getItem(i);
        if (!item) continue;
        const int kind = item->getInteger("t");
        if (kind >= REWARD_KIND_METAL && kind <= REWARD_KIND_URANIUM) {
            QVGameWorld::shared()->fund(kind, item->getInteger("num"), true, false);
        }
        if (i > 0) text += ",";
        text += getOneItemInfo(item);
    }
    return text;
}

void QVRewardManager::addUnit(QVData* unit) {
    if (!unit) return;
    if (!rewardUnits_) rewardUnits_ = new QVData(QVData::DATA_TYPE_ARRAY);
    rewardUnits_->add(unit);
}

} // namespace Quarvel
