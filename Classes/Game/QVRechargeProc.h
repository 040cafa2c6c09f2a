#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// One credit pack of the store: its product id, price, credits, bonus credits and the
// place the credit-pack dialog shows it at.
struct RECHARGE_DATA {
    std::string productId;
    float price = 0;   // "p"
    int credits = 0;   // "c"
    int bonus = 0;     // "a"
    int order = 0;     // "o"
};

// Buys a credit pack for real money: asks the server for an order, hands it to the
// payment channel and, once the channel reports a payment, asks the server a few times,
// 5 s apart, whether the order is paid. The server grants the credits, never the channel.
class QVRechargeProc : public platform::Ref {
public:
    static QVRechargeProc* shared();   // created on first use
    static void purge();
    ~QVRechargeProc() override;
    // Forgets the packs and the purchase in progress; a scheduled check stops.
    void clear();

    // The user-check answer's "recharge" table; the currency is "RMB" unless it names one.
    void setup(QVData* serverData);

    void creditsBuy(std::string productId);
    void creditsBuyCallBack(QVData* answer);
    void onPlatformBuyCallBack(QVData* result);   // {"result": bool}
    void buySuccess(unsigned id, void* data);     // one "checkorder"
    void checkOrderCallBack(QVData* answer);
    void buyError(void* data);
    // The confirmation's button that asks the server once more.
    void checkAgain(void* data);

    // By display order.
    std::string getProductId(int order) const;
    int getCredits(int order) const;
    int getCreditsAdd(int order) const;
    float getMoney(int order) const;
    // By product id; 0 for a product not in the table.
    int getCredits(const std::string& productId) const;
    int getCreditsAdd(const std::string& productId) const;
    float getMoney(const std::string& productId) const;

    bool getProductIdList(std::vector<std::string>& out) const;
    void setMoney(const std::string& productId, float price);

    void stop() { stopped_ = true; }
    void setCheckCount(int limit, bool confirm);

    const std::vector<RECHARGE_DATA>& getPacks() const { return packs_; }
    const std::string& getOrderId() const { return orderId_; }
    int getCheckCount() const { return checkCount_; }
    uint32_t getScheduledCheck() const { return scheduledCheck_; }

private:
    QVRechargeProc() = default;
    const RECHARGE_DATA* byOrder(int order) const;
    const RECHARGE_DATA* byProduct(const std::string& productId) const;
    void stopScheduledCheck();

    std::vector<RECHARGE_DATA> packs_;
    std::string orderId_;
    std::string productId_;
    int checkCount_ = 0;
    int checkLimit_ = 3;
    bool showConfirm_ = false;
    uint32_t scheduledCheck_ = 0;
    bool stopped_ = false;
    int chargedAtOrder_ = 0;
};

} // namespace Quarvel
