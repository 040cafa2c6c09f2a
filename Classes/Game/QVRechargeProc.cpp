/*
 * Runs a purchase as a chain of callbacks. creditsBuy asks the gateway for an order,
 * creditsBuyCallBack hands the order id to QVPlatform, and onPlatformBuyCallBack starts the
 * checks. buySuccess and checkOrderCallBack then alternate through QVDelayCall until credits are
 * granted, an answer fails, the count passes the limit or stop is called. The order id, product id
 * and check fields describe one purchase at a time, so a new order overwrites the one before. The
 * pack table filled by setup and setMoney supplies the credits and money sent with an order.
 */
#include "Game/QVRechargeProc.h"

#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPlatform.h"
#include "Platform/Core/Log.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVRechargeProc* instance = nullptr;
const int kStoreTipStyle = 1000;
const int kErrorTipStyle = 1003;
// Seconds between two checks of a paid order.
const float kCheckInterval = 5.0f;
const int kDefaultCheckLimit = 3;
}

QVRechargeProc* QVRechargeProc::shared() {
    if (!instance) instance = new QVRechargeProc();
    return instance;
}

void QVRechargeProc::purge() { platform::releaseAndNull(instance); }

QVRechargeProc::~QVRechargeProc() = default;

void QVRechargeProc::clear() {
    // Left running, the scheduled check would ask the server about the order id emptied below.
    stopScheduledCheck();
    packs_.clear();
    orderId_.clear();
    productId_.clear();
    checkCount_ = 0;
    checkLimit_ = kDefaultCheckLimit;
    showConfirm_ = false;
    stopped_ = false;
    chargedAtOrder_ = 0;
}

void QVRechargeProc::setup(QVData* serverData) {
    QVGlobals* globals = QVGlobals::shared();
    globals->currency = "RMB";
    QVData* table = serverData ? serverData->getItem("recharge") : nullptr;
    if (table && table->getType() == QVData::DATA_TYPE_OBJECT) {
        platform::log("recharge: %s", table->toString().c_str());
        std::vector<std::string> keys;
        table->getKeys(keys);
        for (const std::string& key : keys) {
            QVData* member = table->getItem(key.c_str());
            if (key == "Currency" || key == "CurrencySymbol") {
                const std::string text = member && member->getType() == QVData::DATA_TYPE_STRING
                                             ? member->getString() : "";
                // A missing, empty or non-text value leaves the currency as it stands, which for
                // "Currency" is the "RMB" set above.
                if (text.empty()) continue;
                if (key == "Currency") globals->currency = text;
                else globals->priceCurrency = text;
                continue;
            }
            if (!member || member->getType() != QVData::DATA_TYPE_OBJECT) continue;
            // Points into packs_ and is used before the push_back below, which may move the
            // elements.
            RECHARGE_DATA* known = nullptr;
            for (RECHARGE_DATA& pack : packs_) {
                if (pack.productId == key) known = &pack;
            }
            if (known) {
                // The store's local price, once learnt, stays.
                known->credits = member->getInteger("c");
                known->bonus = member->getInteger("a");
                known->order = member->getInteger("o");
                continue;
            }
            RECHARGE_DATA pack;
            pack.productId = key;
            pack.price = member->getFloat("p");
            pack.credits = member->getInteger("c");
            pack.bonus = member->getInteger("a");
            pack.order = member->getInteger("o");
            packs_.push_back(pack);
        }
    }
    QVPlatform* payments = QVPlatform::shared();
    // The channel is null until QVPlatform has selected one; the owned-purchase check is then
    // skipped.
    if (QVIChannel* channel = payments->getChannel()) {
        channel->init();
        channel->checkOwned();
    }
}

void QVRechargeProc::creditsBuy(std::string productId) {
    checkCount_ = 0;
    // creditsBuyCallBack takes just the order id from the answer, so the product id waits here for
    // the channel's buy.
    productId_ = productId;
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "store");
    request->set("act", "genorder");
    request->set("userid", QVLoginUser::shared()->getUserId());
    // A product missing from the table is sent with 0 credits and 0 money.
    request->set("credits", getCredits(productId));
    request->set("money", getMoney(productId));
    request->set("c", QVGlobals::getChannel());
    request->set("r", QVDevice::getCountry());
    request->set("currency", QVGlobals::shared()->currency);
    QVGateway::shared()->send(request, nullptr, this, &QVRechargeProc::creditsBuyCallBack);
    request->release();
}

void QVRechargeProc::creditsBuyCallBack(QVData* answer) {
    if (!answer) return;
    const std::string error = answer->getString("error");
    if (!error.empty()) {
        IQVUIFacade::shared()->showTip(error, kStoreTipStyle);
        return;
    }
    const std::string orderId = answer->getString("orderid");
    if (orderId.empty()) {
        QVDevice::log("creditsBuyCallBack get empty order");
        IQVUIFacade::shared()->showTip("unknown error!", kStoreTipStyle);
        return;
    }
    // A stop() left over from an earlier purchase would make buySuccess return before it asks the
    // server.
    stopped_ = false;
    showConfirm_ = true;
    checkLimit_ = kDefaultCheckLimit;
    orderId_ = orderId;
    // The balance before payment, against which checkOrderCallBack tells whether the grant has
    // arrived already.
    chargedAtOrder_ = QVLoginUser::shared()->getChargedCredits();
    QVPlatform::shared()->buy(orderId_, productId_);
}

void QVRechargeProc::onPlatformBuyCallBack(QVData* result) {
    platform::log("pay result call back!!!");
    const bool paid = result && result->getBoolean("result");
    checkCount_ = 0;
    if (!paid) {
        platform::log("pay 失败");
        return;
    }
    // A check still waiting from an earlier report would run a second chain beside the one started
    // here.
    stopScheduledCheck();
    platform::log("pay 成功");
    buySuccess(0, nullptr);
    platform::AnalyticsSdk::shared().onChargeSuccess(orderId_);
}

// Serves the first check, the timer and the confirmation's button alike, which is why its
// arguments go unused. The count rises before the request, so the answer sees it with this check
// included.
void QVRechargeProc::buySuccess(unsigned, void*) {
    ++checkCount_;
    if (stopped_) {
        checkCount_ = 0;
        return;
    }
    platform::log("checkOrder");
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "store");
    request->set("act", "checkorder");
    request->set("userid", QVLoginUser::shared()->getUserId());
    request->set("orderid", orderId_);
    QVGateway::shared()->send(request, nullptr, this, &QVRechargeProc::checkOrderCallBack);
    request->release();
}

void QVRechargeProc::checkOrderCallBack(QVData* answer) {
    // A timer that led here was set to run once, so its id is spent and must not be stopped later.
    scheduledCheck_ = 0;
    platform::log("checkOrder return");
    if (stopped_) platform::log("checkOrder forceStop");
    // A transfer that failed reaches us as an answer with the client's own non-zero code.
    if (!answer || answer->getInteger("code") != 0) {
        if (!stopped_) IQVUIFacade::shared()->showTip(QVLanguage::shared()->getGame("request_failed"), kErrorTipStyle);
        return;
    }
    if (stopped_) return;
    platform::log("cechk order finish");
    const int granted = answer->getInteger("order_credits");
    if (granted > 0) {
        // An answer that carries the bought credits ("credits2") has set them already,
        // whatever the player spent since the order, so they are added here only without
        // it, and only when they have not grown since the order.
        QVLoginUser* user = QVLoginUser::shared();
        // With 500 credits at the order and 100 granted, a balance still at 500 becomes 600, while
        // one already at 600 is left alone.
        if (!answer->hasProperty("credits2") && chargedAtOrder_ > 0 &&
            user->getChargedCredits() <= chargedAtOrder_) {
            user->addChargedCredits(granted);
        }
        // A second answer for the same order then fails the test above and adds nothing.
        chargedAtOrder_ = 0;
        const int firstPay = answer->getInteger("first_pay");
        if (firstPay != 0) QVLoginUser::shared()->setConfig("first_pay", firstPay);
        orderId_.clear();
        return;
    }
    // The default limit of 3 lets counts 1, 2 and 3 each schedule another check, so the fourth
    // answer without a grant is the one that reaches the dialog.
    if (checkCount_ <= checkLimit_) {
        scheduledCheck_ = QVDelayCall::shared()->delayCall(
            this, [this](uint32_t id, void* user) { buySuccess(id, user); }, kCheckInterval, 1, nullptr);
        return;
    }
    if (showConfirm_) {
        // Neither button resets the count: checkAgain sends one request, and an answer without a
        // grant brings the dialog straight back.
        QVLanguage* texts = QVLanguage::shared();
        IQVUIFacade::shared()->showConfirm(texts->getStore("recharge_title").c_str(), texts->getStore("recharge_body").c_str(),
                                this, texts->getStore("recharge_error").c_str(),
                                static_cast<IQVUIFacade::OpaqueHandler>(&QVRechargeProc::buyError),
                                texts->getStore("recharge_success").c_str(),
                                static_cast<IQVUIFacade::OpaqueHandler>(&QVRechargeProc::checkAgain), true, false);
    }
}

void QVRechargeProc::checkAgain(void* data) { buySuccess(0, data); }

// Logs only; the order id and the count stay as they are.
void QVRechargeProc::buyError(void*) {
    const std::string text = "Recharge error:order id:" + orderId_;
    platform::log(" buy error , msg: %s", text.c_str());
}

// The first pack at that place wins. The pointer leads into packs_, so it holds only until the
// table changes.
const RECHARGE_DATA* QVRechargeProc::byOrder(int order) const {
    for (const RECHARGE_DATA& pack : packs_) {
        if (pack.order == order) return &pack;
    }
    return nullptr;
}

const RECHARGE_DATA* QVRechargeProc::byProduct(const std::string& productId) const {
    for (const RECHARGE_DATA& pack : packs_) {
        if (pack.productId == productId) return &pack;
    }
    return nullptr;
}

std::string QVRechargeProc::getProductId(int order) const {
    const RECHARGE_DATA* pack = byOrder(order);
    return pack ? pack->productId : std::string();
}
int QVRechargeProc::getCredits(int order) const {
    const RECHARGE_DATA* pack = byOrder(order);
    return pack ? pack->credits : 0;
}
int QVRechargeProc::getCreditsAdd(int order) const {
    const RECHARGE_DATA* pack = byOrder(order);
    return pack ? pack->bonus : 0;
}
float QVRechargeProc::getMoney(int order) const {
    const RECHARGE_DATA* pack = byOrder(order);
    return pack ? pack->price : 0;
}
int QVRechargeProc::getCredits(const std::string& productId) const {
    const RECHARGE_DATA* pack = byProduct(productId);
    return pack ? pack->credits : 0;
}
int QVRechargeProc::getCreditsAdd(const std::string& productId) const {
    const RECHARGE_DATA* pack = byProduct(productId);
    return pack ? pack->bonus : 0;
}
float QVRechargeProc::getMoney(const std::string& productId) const {
    const RECHARGE_DATA* pack = byProduct(productId);
    return pack ? pack->price : 0;
}

// Appends to the list without emptying it first; the result tells whether the table has a pack.
bool QVRechargeProc::getProductIdList(std::vector<std::string>& out) const {
    for (const RECHARGE_DATA& pack : packs_) out.push_back(pack.productId);
    return !packs_.empty();
}

void QVRechargeProc::setMoney(const std::string& productId, float price) {
    bool found = false;
    for (RECHARGE_DATA& pack : packs_) {
        if (pack.productId == productId) {
            pack.price = price;
            found = true;
        }
    }
    if (found) return;
    // A price that comes before the server's table makes a pack without credits. setup later finds
    // it by product id and fills in credits, bonus and order, keeping this price.
    RECHARGE_DATA pack;
    pack.productId = productId;
    pack.price = price;
    packs_.push_back(pack);
}

// A limit of 0 or less means the default. creditsBuyCallBack sets both values again, so a call
// made before the order's answer has no lasting effect.
void QVRechargeProc::setCheckCount(int limit, bool confirm) {
    checkLimit_ = limit > 0 ? limit : kDefaultCheckLimit;
    showConfirm_ = confirm;
}

void QVRechargeProc::stopScheduledCheck() {
    if (scheduledCheck_ != 0) QVDelayCall::shared()->stop(scheduledCheck_);
    scheduledCheck_ = 0;
}

} // namespace Quarvel
