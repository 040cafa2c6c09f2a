#include "Model/QVGoogleChannel.h"

#include <vector>

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVLoginUser.h"
#include "Model/QVRechargeProc.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {
QVGoogleChannel* instance = nullptr;
}

QVGoogleChannel* QVGoogleChannel::shared() {
    if (!instance) instance = new QVGoogleChannel();
    return instance;
}

void QVGoogleChannel::purge() { platform::releaseAndNull(instance); }

void QVGoogleChannel::init() {
    logined_ = false;
    QVDevice::invoke(100, "googleplay");
}

void QVGoogleChannel::checkOwned() {
    std::vector<std::string> ids;
    QVRechargeProc::shared()->getProductIdList(ids);
    std::string text;
    for (const std::string& id : ids) text += id + ";";
    QVDevice::invoke(104, text.c_str());
}

void QVGoogleChannel::buy(std::string orderId, std::string productId) {
    // The account text travels with the purchase and comes back with its receipt.
    const std::string account = std::to_string(QVLoginUser::shared()->getUserId()) + ":" + orderId + ":" +
                                productId + ":" + std::to_string(getSid());
    QVDevice::invoke(105, productId.c_str(), account.c_str());
    QVRechargeProc* packs = QVRechargeProc::shared();
    platform::AnalyticsSdk::shared().onChargeRequest(orderId, productId, packs->getMoney(productId),
                                                     QVGlobals::shared()->currency, packs->getCredits(productId),
                                                     "GooglePay");
}

} // namespace Quarvel
