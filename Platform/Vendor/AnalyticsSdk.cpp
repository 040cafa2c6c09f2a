/*
 * Records in memory what the game reports to analytics, in one shared object, until reset()
 * empties it. Accounts are kept by id and live until then; events, charges and item purchases are
 * appended in call order.
 */
#include "Platform/Vendor/AnalyticsSdk.h"

namespace platform {

AnalyticsSdk& AnalyticsSdk::shared() {
    static AnalyticsSdk sdk;
    return sdk;
}

void AnalyticsSdk::reset() {
    javaVM_ = nullptr;
    javaVMHandOvers_ = 0;
    current_ = nullptr;
    // The map holds plain pointers, so clearing it first would lose the references still to be
    // given back.
    for (auto& entry : accounts_) entry.second->release();
    accounts_.clear();
    events_.clear();
    charges_.clear();
    itemPurchases_.clear();
}

void AnalyticsSdk::onItemPurchase(const std::string& item, int count, double price) {
    itemPurchases_.push_back(ItemPurchase{item, count, price});
}

void AnalyticsSdk::onChargeRequest(const std::string& orderId, const std::string& productId, double price,
                                   const std::string& currency, double credits, const std::string& paymentType) {
    Charge charge;
    charge.orderId = orderId;
    charge.productId = productId;
    charge.price = price;
    charge.currency = currency;
    charge.credits = credits;
    charge.paymentType = paymentType;
    charges_.push_back(charge);
}

void AnalyticsSdk::onChargeSuccess(const std::string& orderId) {
    for (Charge& charge : charges_) {
        // The search goes on after a match, so charges sharing an order id are all marked; an
        // unknown id changes nothing.
        if (charge.orderId == orderId) charge.succeeded = true;
    }
}

void AnalyticsSdk::setJavaVM(JavaVM* vm) {
    javaVM_ = vm;
    ++javaVMHandOvers_;
}

AnalyticsAccount* AnalyticsSdk::setAccount(const std::string& id) {
    // A new id gets a null entry here, and the reference lets the next line fill it in place.
    AnalyticsAccount*& account = accounts_[id];
    if (!account) account = new AnalyticsAccount(id);
    current_ = account;
    return account;
}

void AnalyticsSdk::onEvent(const std::string& name, const Parameters& parameters) {
    // Dropping a tenth at once spares a shift of the whole vector on each event: at 10,000 the
    // oldest 1,000 go, and the new one makes 9,001.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 10);
    events_.push_back(Event{name, parameters});
}

} // namespace platform
