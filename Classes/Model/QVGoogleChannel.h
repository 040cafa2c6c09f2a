#pragma once

#include <string>

#include "Model/QVIChannel.h"

namespace Quarvel {

// Google Play billing and sign-in, driven through the Java layer's numbered actions.
class QVGoogleChannel : public QVIChannel {
public:
    static QVGoogleChannel* shared();   // created on first use
    static void purge();

    void init() override;         // logged out until Java reports the sign-in
    void checkOwned() override;   // asks Java for the owned purchases of every pack
    void buy(std::string orderId, std::string productId) override;
    bool isBillingSupport() const override { return billingSupported_; }
    const char* getClassName() const override { return "QVGoogleChannel"; }

    void setBillingSupport(bool supported) { billingSupported_ = supported; }
    bool isSubscriptionSupport() const { return subscriptionsSupported_; }
    void setSubscriptionSupport(bool supported) { subscriptionsSupported_ = supported; }

private:
    QVGoogleChannel() = default;

    bool billingSupported_ = true;
    bool subscriptionsSupported_ = true;
};

} // namespace Quarvel
