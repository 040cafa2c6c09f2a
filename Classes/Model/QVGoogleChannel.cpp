/*
 * Links the game with the Java side of Google Play for purchases, prices and sign-in. Requests
 * leave through QVDevice::invoke with a command number; answers enter through the exported
 * function at the end, which gets them onto the main thread and sorts them by status. An in-app
 * purchase is kept in pending_ while its receipt goes to the game server, and only an answer with
 * code 0 writes the credits and reports the purchase back to Java. One purchase is held at a time.
 */
#include "Model/QVGoogleChannel.h"

#include <vector>

#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Game/IQVScenes.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVRechargeProc.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Android/NativeEntryPoints.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {
QVGoogleChannel* instance = nullptr;
constexpr const char* kSignInSuccess = "Success:";
constexpr const char* kSignInWithoutId = "Success:???";
// Store prices come in millionths of a currency unit, so 4990000 becomes 4.99.
constexpr double kMicrosPerUnit = 1000000.0;
}

QVGoogleChannel* QVGoogleChannel::shared() {
    if (!instance) instance = new QVGoogleChannel();
    return instance;
}

void QVGoogleChannel::purge() { platform::releaseAndNull(instance); }

QVGoogleChannel::~QVGoogleChannel() { platform::releaseAndNull(pending_); }

// logined_ stays false until a LOGIN status reaches loginFinish.
void QVGoogleChannel::init() {
    logined_ = false;
    QVDevice::invoke(100, "googleplay");
}

void QVGoogleChannel::checkOwned() {
    std::vector<std::string> ids;
    QVRechargeProc::shared()->getProductIdList(ids);
    std::string text;
    // Every id is followed by a semicolon, the last one included: ids a and b give "a;b;", and an
    // empty list gives an empty text.
    for (const std::string& id : ids) text += id + ";";
    QVDevice::invoke(104, text.c_str());
}

// For user 42, order A7, product gold1 and sid 3 the account text is "42:A7:gold1:3". Its parts
// are split only by colons, so their order and the separator must match whatever reads it back.
void QVGoogleChannel::buy(std::string orderId, std::string productId) {
    // The account text travels with the purchase and comes back with its receipt.
    const std::string account = std::to_string(QVLoginUser::shared()->getUserId()) + ":" + orderId + ":" +
                                productId + ":" + std::to_string(getSid());
    QVDevice::invoke(105, productId.c_str(), account.c_str());
    QVRechargeProc* packs = QVRechargeProc::shared();
    // This records the request, not a payment: the outcome is still unknown and arrives later
    // through handle.
    platform::AnalyticsSdk::shared().onChargeRequest(orderId, productId, packs->getMoney(productId),
                                                     QVGlobals::shared()->currency, packs->getCredits(productId),
                                                     "GooglePay");
}

void QVGoogleChannel::addSku(const std::string& json) {
    QVData* sku = QVJson::decode(json);
    if (!sku) return;
    if (sku->hasProperty("price_currency_code")) {
        currencyCode_ = sku->getString("price_currency_code");
        QVGlobals::shared()->currency = currencyCode_;
    } else {
        QVGlobals::shared()->currency = "USD";
    }
    const std::string type = sku->getString("type");
    const long long micros = sku->getLongLong("price_amount_micros");
    const std::string productId = sku->getString("productId");
    const double price = static_cast<double>(micros) / kMicrosPerUnit;
    platform::log("[addSku]: %s, %s, %.3f", type.c_str(), productId.c_str(), price);
    // A price of 0 or 1 millionths is not taken as real, and the price already held for the
    // product stays.
    if (micros > 1) QVRechargeProc::shared()->setMoney(productId, static_cast<float>(price));
    sku->release();
}

void QVGoogleChannel::handle(const std::string& payload) {
    // The earlier purchase is released before any check, so pending_ is null on the early returns
    // that follow.
    platform::releaseAndNull(pending_);
    QVLoginUser* user = QVLoginUser::shared();
    // Only a player in the game can be credited: the store sends the payload again later.
    if (!IQVScenes::shared()->isGameSceneShown() || !user || user->getUserId() == 0) return;
    QVData* purchase = QVJson::decode(payload);
    if (!purchase) {
        platform::log("PRODUCT_HANDLE: not a purchase record");
        return;
    }
    const std::string tag = purchase->getString("tag");
    const std::string type = purchase->getString("type");
    platform::log("PRODUCT_HANDLE: tag=%s", tag.c_str());
    if (tag == "owned" || tag == "purchase" || tag == "Subscription") {
        // pending_ takes over the reference that came from decoding, so this branch must return
        // before the release at the end of the method. A type other than "inapp" is held without
        // sending a receipt.
        pending_ = purchase;
        if (type != "inapp") return;
        QVData* receipt = new QVData(QVData::DATA_TYPE_OBJECT);
        receipt->set("user_id", user->getUserId());
        receipt->set("sid", getSid());
        // The receipt carries the payload text exactly as it arrived, not one rebuilt from the
        // decoded fields, so the signed content isn't altered.
        receipt->set("receipt", payload);
        receipt->set("currency", QVGlobals::shared()->currency);
        receipt->set("v", QVDevice::getAppVersion());
        const std::string url = QVGlobals::getServerPath(RECEIPT_PATH);
        // The receipt holds the purchase token and its signature: only the address and
        // the tag reach the log.
        platform::log("PRODUCT_HANDLE: url=%s, %s", url.c_str(), tag.c_str());
        QVGateway::shared()->send(receipt, url.c_str(), this, &QVGoogleChannel::onNetWorkHandler);
        receipt->release();
        return;
    }
    if (tag == "consume") {
        platform::log("consume");
        // A consume notice goes straight back to Java with "false"; it is neither kept nor sent to
        // the server.
        reportPurchase(purchase, "false");
    }
    purchase->release();
}

void QVGoogleChannel::onNetWorkHandler(QVData* answer) {
    // With no answer or a non-zero code, pending_ stays held and Java is told nothing.
    if (!answer || answer->getInteger("code") != 0) return;
    const int credits2 = answer->getInteger("credits2");
    // Credits are written only for a positive number, but the purchase is reported as done either
    // way, since code 0 already means that the server accepted the receipt.
    if (credits2 > 0) {
        QVLoginUser* user = QVLoginUser::shared();
        user->setCredits(-1, credits2);
        user->setConfig("first_pay", 1);
    }
    if (pending_) {
        reportPurchase(pending_, "true");
        platform::releaseAndNull(pending_);
    }
}

void QVGoogleChannel::reportPurchase(QVData* purchase, const char* outcome) {
    const std::string type = purchase->getString("type");
    const std::string info = purchase->getString("info");
    const std::string signature = purchase->getString("signature");
    QVDevice::invoke(106, type.c_str(), info.c_str(), signature.c_str(), outcome);
}

// logined_ means that sign-in has answered, not that it succeeded: it is set before the text is
// examined. The id is emptied first, so a failed attempt leaves no earlier one behind.
void QVGoogleChannel::loginFinish(const std::string& text, size_t length) {
    logined_ = true;
    googlePlusId_.clear();
    const std::string result = text.substr(0, length);
    if (result == kSignInWithoutId || result.find(kSignInSuccess) == std::string::npos) return;
    googlePlusId_ = result.size() > 8 ? result.substr(8) : "";
    platform::log("GooglePlusId:%s", googlePlusId_.c_str());
    IQVUIFacade::shared()->showGooglePlusSignedIn();
}

} // namespace Quarvel

namespace {

// A product or price message is itself taken as a sign that billing works, so both support flags
// are set before it is handled. An unknown status is ignored.
void onGooglePayStatus(const std::string& status, const std::string& payload) {
    Quarvel::QVGoogleChannel* channel = Quarvel::QVGoogleChannel::shared();
    if (status == "PURCHASE_ENABLED") {
        channel->setBillingSupport(true);
    } else if (status == "PURCHASE_DISABLED") {
        channel->setBillingSupport(false);
    } else if (status == "PURCHASE_SUB_ENABLED") {
        channel->setSubscriptionSupport(true);
    } else if (status == "PURCHASE_SUB_DISABLED") {
        channel->setSubscriptionSupport(false);
    } else if (status == "PRODUCT_HANDLE") {
        channel->setBillingSupport(true);
        channel->setSubscriptionSupport(true);
        channel->handle(payload);
    } else if (status == "sku") {
        channel->setBillingSupport(true);
        channel->setSubscriptionSupport(true);
        channel->addSku(payload);
    } else if (status == "LOGIN") {
        channel->loginFinish(payload, payload.size());
    }
}

} // namespace

extern "C" void Java_com_nuvarotech_inapp_GooglePurchase_onGooglePayStatus(const char* status, const char* payload) {
    // Building a std::string from a null pointer is undefined, so null becomes empty text. The
    // work captures copies, which stay valid if it runs after this call has returned and the
    // caller's buffers are gone.
    const std::string kind = status ? status : "";
    const std::string value = payload ? payload : "";
    auto work = [kind, value] { onGooglePayStatus(kind, value); };
    // Java may answer from its own thread; game state is touched on the main thread only.
    if (platform::JavaBridge::shared().isAttachedThread()) {
        work();
    } else {
        platform::Director::shared().performInMainThread(work);
    }
}
