#include "Game/QVNuvaroChannel.h"

#include <cmath>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVLoginUser.h"
#include "Game/QVRechargeProc.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Android/NativeEntryPoints.h"
#include "Platform/Scene/Director.h"
#include "Platform/Vendor/AnalyticsSdk.h"

namespace Quarvel {

namespace {
QVNuvaroChannel* instance = nullptr;
}

QVNuvaroChannel* QVNuvaroChannel::shared() {
    if (!instance) instance = new QVNuvaroChannel();
    return instance;
}

void QVNuvaroChannel::purge() { platform::releaseAndNull(instance); }

void QVNuvaroChannel::init() {
    logined_ = true;
    QVDevice::invoke(100, "nuvaropay");
}

int QVNuvaroChannel::toCents(float price) {
    // Truncating the single-precision product would charge 4.99 as 498 cents: the price
    // is rounded to the nearest cent instead.
    return static_cast<int>(std::lround(static_cast<double>(price) * 100.0));
}

void QVNuvaroChannel::buy(std::string orderId, std::string productId) {
    QVRechargeProc* packs = QVRechargeProc::shared();
    const int credits = packs->getCredits(productId);
    const int cents = toCents(packs->getMoney(productId));
    const std::string account = std::to_string(QVLoginUser::shared()->getUserId()) + ":" + orderId + ":" +
                                std::to_string(getSid());
    const std::string device = QVGlobals::getDeviceIdentify();
    const std::string creditsText = std::to_string(credits);
    const std::string centsText = std::to_string(cents);
    QVDevice::invoke(105, device.c_str(), account.c_str(), creditsText.c_str(), centsText.c_str());
    platform::AnalyticsSdk::shared().onChargeRequest(orderId, productId, packs->getMoney(productId),
                                                     QVGlobals::shared()->currency, credits, "NuvaroPay");
}

void QVNuvaroChannel::handle(const std::string& kind, const std::string& result) {
    if (kind != "PAY") return;
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    // Only an explicit success counts; "CANCEL", "FAIL" and anything unknown are failures.
    record->set("result", result == "SUCCESS");
    QVRechargeProc::shared()->onPlatformBuyCallBack(record);
    record->release();
}

} // namespace Quarvel

extern "C" void Java_com_nuvarotech_inapp_NuvaroPurchase_onNuvaroStatus(const char* status, const char* result) {
    const std::string kind = status ? status : "";
    const std::string value = result ? result : "";
    auto work = [kind, value] { Quarvel::QVNuvaroChannel::shared()->handle(kind, value); };
    // Java may answer from its own thread; game state is touched on the main thread only.
    if (platform::JavaBridge::shared().isAttachedThread()) {
        work();
    } else {
        platform::Director::shared().performInMainThread(work);
    }
}
