#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

struct JavaVM;

// The player account the analytics SDK reports under, record-only: it keeps what the game
// told it for tests to read. The SDK holds one reference on every account it opened.
class AnalyticsAccount : public Ref {
public:
    explicit AnalyticsAccount(const std::string& id) : id_(id) {}

    void setAccountType(int type) { accountType_ = type; }
    void setAccountName(const std::string& name) { accountName_ = name; }
    void setGender(int gender) { gender_ = gender; }   // 0 unspecified
    void setLevel(int level) { level_ = level; }
    void setGameServer(const std::string& server) { gameServer_ = server; }

    const std::string& id() const { return id_; }
    int accountType() const { return accountType_; }
    const std::string& accountName() const { return accountName_; }
    int gender() const { return gender_; }
    int level() const { return level_; }
    const std::string& gameServer() const { return gameServer_; }

private:
    std::string id_;
    int accountType_ = 0;
    std::string accountName_;
    int gender_ = 0;
    int level_ = 0;
    std::string gameServer_;
};

// The game analytics SDK's native binding, record-only: it needs the application's Java
// VM before it can report anything, and keeps the one it was handed, the accounts opened
// and the custom events sent, for tests to read.
class AnalyticsSdk {
public:
    typedef std::map<std::string, std::string> Parameters;
    struct Event {
        std::string name;
        Parameters parameters;
    };

    static AnalyticsSdk& shared();

    // Back to a fresh process: no Java VM, no account, nothing recorded.
    void reset();

    void setJavaVM(JavaVM* vm);
    JavaVM* javaVM() const { return javaVM_; }
    int javaVMHandOvers() const { return javaVMHandOvers_; }

    // Opens the account of that id and makes it the current one; the same id answers the
    // same account. The SDK keeps it; a caller that keeps it too retains it.
    AnalyticsAccount* setAccount(const std::string& id);
    AnalyticsAccount* currentAccount() const { return current_; }   // the last opened, or null

    // One custom event with its text parameters. The record keeps the last kMaxEvents, so
    // that a long run does not keep every event it sent.
    static constexpr size_t kMaxEvents = 10000;
    void onEvent(const std::string& name, const Parameters& parameters);
    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    // The virtual-currency charges: a real-money purchase asked for, then paid.
    struct Charge {
        std::string orderId;
        std::string productId;
        double price = 0;
        std::string currency;
        double credits = 0;
        std::string paymentType;
        bool succeeded = false;
    };
    void onChargeRequest(const std::string& orderId, const std::string& productId, double price,
                         const std::string& currency, double credits, const std::string& paymentType);
    void onChargeSuccess(const std::string& orderId);   // marks the charge of that order
    const std::vector<Charge>& charges() const { return charges_; }

    // An item bought with the game's own currency: its name, how many and the price paid.
    struct ItemPurchase {
        std::string item;
        int count = 0;
        double price = 0;
    };
    void onItemPurchase(const std::string& item, int count, double price);
    const std::vector<ItemPurchase>& itemPurchases() const { return itemPurchases_; }

private:
    AnalyticsSdk() = default;

    JavaVM* javaVM_ = nullptr;
    int javaVMHandOvers_ = 0;
    std::map<std::string, AnalyticsAccount*> accounts_;   // one reference each
    AnalyticsAccount* current_ = nullptr;                 // one of accounts_
    std::vector<Event> events_;
    std::vector<Charge> charges_;
    std::vector<ItemPurchase> itemPurchases_;
};

} // namespace platform
