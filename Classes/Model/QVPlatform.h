#pragma once

#include <functional>
#include <string>

#include "Model/QVIChannel.h"

namespace Quarvel {

// The payment and login platform the rest of the game talks to: it picks one distribution
// channel and forwards every channel operation to it.
class QVPlatform : public QVIChannel {
public:
    static QVPlatform* shared();   // created on first use
    static void purge();
    void clear();                  // forgets the selected channel

    // Selects the channel on first use: the Google channel when it supports billing, else
    // the maker's own; later calls change nothing.
    void init() override;
    // After the user check: the feature switch "nuvaropay" moves to the maker's channel.
    void setup();
    // "QVNuvaroChannel" or "QVGoogleChannel"; nothing when that class is selected already.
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
