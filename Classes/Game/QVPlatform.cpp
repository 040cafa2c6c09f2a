#include "Game/QVPlatform.h"

#include "Foundation/QVCallLog.h"
#include "Foundation/QVData.h"
#include "Game/QVABTest.h"
#include "Game/QVGameWorld.h"
#include "Foundation/IQVUIFacade.h"
#include "Game/QVNuvaroChannel.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVPlatform* instance = nullptr;
QVIChannel* (*storeChannelOf)() = nullptr;
// A tip of the store's own style for a purchase that cannot start.
const int kStoreTipStyle = 1000;

// The store's channel, when the model installed one.
QVIChannel* storeChannel() { return storeChannelOf ? storeChannelOf() : nullptr; }
}

QVPlatform* QVPlatform::shared() {
    if (!instance) instance = new QVPlatform();
    return instance;
}

void QVPlatform::purge() { platform::releaseAndNull(instance); }

void QVPlatform::clear() { channel_ = nullptr; }

void QVPlatform::installStoreChannel(QVIChannel* (*channel)()) { storeChannelOf = channel; }

void QVPlatform::init() {
    if (channel_) return;
    QVIChannel* store = storeChannel();
    if (store && store->isBillingSupport()) {
        channel_ = store;
        platform::log("[init]: %s", store->getClassName());
    } else {
        channel_ = QVNuvaroChannel::shared();
        platform::log("[init]: QVNuvaroChannel");
    }
    channel_->init();
}

void QVPlatform::setup() {
    if (QVABTest::shared()->nuvaroPay) switchTo("QVNuvaroChannel");
}

void QVPlatform::switchTo(std::string className) {
    if (channel_ && className == channel_->getClassName()) return;
    if (className == "QVNuvaroChannel") {
        channel_ = QVNuvaroChannel::shared();
        platform::log("Channnel: Nuvaro");
    } else if (QVIChannel* store = storeChannel(); store && className == store->getClassName()) {
        channel_ = store;
        platform::log("Channnel: Google");
    }
    if (channel_) channel_->init();
}

void QVPlatform::checkOwned() {
    if (channel_) channel_->checkOwned();
}

void QVPlatform::checkAppUpdate(std::function<void(QVData*)> done) {
    if (channel_) channel_->checkAppUpdate(std::move(done));
}

void QVPlatform::login(std::function<void(QVData*)> done) {
    if (channel_ && !channel_->isLogined()) {
        channel_->login(std::move(done));
    } else if (done) {
        done(nullptr);
    }
}

void QVPlatform::buy(std::string orderId, std::string productId) {
    if (orderId.empty()) {
        IQVUIFacade::shared()->showTip("unknown error!", kStoreTipStyle);
        return;
    }
    if (!channel_) return;
    // The return from the payment screen must not reload the world.
    QVGameWorld::shared()->startChannelPay();
    channel_->buy(orderId, productId);
}

void QVPlatform::showCenter() {
    if (channel_) channel_->showCenter();
}

void QVPlatform::tick() {
    QVCallLog::note("QVPlatform::tick");
    if (channel_) channel_->tick();
}

void QVPlatform::logout() {
    if (channel_) channel_->logout();
}

bool QVPlatform::isBillingSupport() const { return channel_ ? channel_->isBillingSupport() : true; }

bool QVPlatform::isLogined() const { return channel_ ? channel_->isLogined() : true; }

} // namespace Quarvel
