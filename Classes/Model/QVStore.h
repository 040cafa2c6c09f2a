#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/IQVStore.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVBuilding;
class QVData;
class QVItem;
class QVWeaponFactory;

// Adds a store code's own members to the purchase's request.
class IStorePurchase : public platform::Ref {
public:
    ~IStorePurchase() override = default;
    // request: the request's "data" object; extra: what the caller passed to purchase.
    virtual void doPurchase(QVData* /*request*/, QVData* /*extra*/) {}
};

// Applies a purchase of a store code to the local base.
class IStoreExecute : public platform::Ref {
public:
    ~IStoreExecute() override = default;
    virtual void doExecute(std::string /*code*/, QVData* /*data*/) {}
};

// The credit store: everything bought with credits inside the game. A purchase is paid
// and applied locally at once, and told to the server by a request that travels with the
// next base save, which the purchase asks for at once.
class QVStore : public platform::Ref, public IQVStore {
public:
    // The caller hears of a purchase that went through with its cost (and no record).
    typedef std::function<void(int cost, void* record)> Callback;

    static QVStore* shared();   // created on first use
    static void purge();
    // Releases the store record (a restart).
    void clear() override;

    // Keeps a copy of the base-load answer's "storedata" (the cool-downs by code); null
    // keeps an empty record. The inventory is not used.
    void setup(QVData* storeData, QVData* inventory) override;
    QVData* getStoreData() const { return storeData_; }   // borrowed; never null

    // Pays, queues and applies a purchase; the callback runs when it went through.
    void purchase(std::string code, int cost, QVData* data, platform::Ref* target, Callback callback);
    // A purchase from the store dialog; nothing for a negative cost.
    void marketPurchase(std::string code, int cost, QVData* data, platform::Ref* target, Callback callback);
    // Finish everything a building does, its construction, or its upgrade.
    void speedupDozer(QVBuilding* building, platform::Ref* target, Callback callback);
    void speedupBuild(QVBuilding* building, platform::Ref* target, Callback callback);
    void speedupUpgrade(QVBuilding* building, platform::Ref* target, Callback callback);
    // Finishes the running research of the unit type at once.
    void speedupUnitUpgrade(QVItem* unit, platform::Ref* target, Callback callback);
    // Finishes the training of the factories.
    void instantUnitProduction(const std::vector<QVWeaponFactory*>& factories, platform::Ref* target,
                               Callback callback);
    // Buys the missing resources "r1".."r5" of amounts; data receives them too.
    void buyResource(QVData* amounts, QVData* data, platform::Ref* target, Callback callback);
    void rename(std::string name, platform::Ref* target, Callback callback);
    void impeachPresident(platform::Ref* target, Callback callback);

    // Applies a purchase locally, then refreshes the HUD.
    void execute(const std::string& code, QVData* data);

private:
    QVStore();
    ~QVStore() override;
    QVStore(const QVStore&) = delete;
    QVStore& operator=(const QVStore&) = delete;

    void addPurchaseRequests(const std::string& code, int cost, QVData* data);
    void speedup(QVBuilding* building, int seconds, const char* op, platform::Ref* target, Callback callback);

    std::map<std::string, IStorePurchase*> purchases_;   // one reference each
    std::map<std::string, IStoreExecute*> executes_;     // one reference per code
    QVData* storeData_ = nullptr;                        // owned
};

} // namespace Quarvel
