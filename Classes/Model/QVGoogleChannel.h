#pragma once

#include <string>

#include "Game/QVIChannel.h"

namespace Quarvel {

class QVData;

// Google Play billing and sign-in, driven through the Java layer's numbered actions and
// answered through its payment entry point. A purchase counts once the game server has
// confirmed its receipt; only then does Java consume it.
class QVGoogleChannel : public QVIChannel {
public:
    static constexpr const char* RECEIPT_PATH = "/payment/pay_callback_google_v3.php";

    static QVGoogleChannel* shared();   // created on first use
    static void purge();
    ~QVGoogleChannel() override;

    void init() override;         // logged out until Java reports the sign-in
    void checkOwned() override;   // asks Java for the owned purchases of every pack
    void buy(std::string orderId, std::string productId) override;
    bool isBillingSupport() const override { return billingSupported_; }
    const char* getClassName() const override { return "QVGoogleChannel"; }

    // One product's store details (JSON): its currency and price.
    void addSku(const std::string& json);
    // A purchase payload from the store (JSON with "tag" and "type").
    void handle(const std::string& payload);
    // The Google Plus sign-in's result text ("Success:<id>", "Success:???" without one).
    void loginFinish(const std::string& text, size_t length);
    // The game server's answer to a receipt.
    void onNetWorkHandler(QVData* answer);

    void setBillingSupport(bool supported) { billingSupported_ = supported; }
    bool isSubscriptionSupport() const { return subscriptionsSupported_; }
    void setSubscriptionSupport(bool supported) { subscriptionsSupported_ = supported; }
    const std::string& getGooglePlusId() const { return googlePlusId_; }
    const std::string& getCurrencyCode() const { return currencyCode_; }
    QVData* getPendingPurchase() const { return pending_; }   // borrowed; null when none

private:
    QVGoogleChannel() = default;
    // Tells Java what became of the purchase: "true" confirmed, "false" consumed.
    static void reportPurchase(QVData* purchase, const char* outcome);

    bool billingSupported_ = true;
    bool subscriptionsSupported_ = true;
    std::string googlePlusId_;
    std::string currencyCode_ = "USD";
    QVData* pending_ = nullptr;   // owned
};

} // namespace Quarvel
