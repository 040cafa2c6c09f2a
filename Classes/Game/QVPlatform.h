#pragma once

#include <functional>
#include <string>

#include "Game/QVIChannel.h"

namespace Quarvel {

// The payment and login platform the rest of the game talks to: it picks one distribution
// channel and forwards every channel operation to it. The maker's own channel is always
// there; the store's billing channel (Google Play) is the model's, which installs it when
// the game starts.
class QVPlatform : public QVIChannel {
public:
    static QVPlatform* shared();   // created on first use
    static void purge();
    void clear();                  // forgets the selected channel

    // Installs the accessor of the store's channel, which a restart may make anew; null
    // leaves the maker's channel alone (the tests of the layers below the model).
    static void installStoreChannel(QVIChannel* (*channel)());

    // Selects the channel on first use: the Google channel when it supports billing, else
    // the maker's own; later calls change nothing.
    void init() override;
    // After the user check: the feature switch "nuvaropay" moves to the maker's channel.
    void setup();
    // "QVNuvaroChannel", or "QVGoogleChannel" once the store's channel is installed;
    // nothing when that class is selected already.
    void switchTo(std::string className);

    void checkOwned() override;
    void checkAppUpdate(std::function<void(QVData*)> done) override;
    void login(std::function<void(QVData*)> done) override;
    // An empty order id shows "unknown error!"; otherwise a channel payment starts.
    void buy(std::string orderId, std::string productId) override;
    void showCenter() override;
    void tick() override;   // once a second in build mode
    void logout() override;
    bool isBillingSupport() const override;
    const char* getClassName() const override { return "QVPlatform"; }

    bool isLogined() const;
    QVIChannel* getChannel() const { return channel_; }

private:
    QVPlatform() = default;
    QVPlatform(const QVPlatform&) = delete;
    QVPlatform& operator=(const QVPlatform&) = delete;

    QVIChannel* channel_ = nullptr;   // a channel singleton, not owned
};

} // namespace Quarvel
