/*
 * Sells everything that costs credits through one path. The public calls gather a data object and
 * a price and hand both to purchase(), which checks credits and cooldown, queues the server
 * request, applies the effect locally, calls back and saves. Two tables keyed by the store code
 * split the work: purchases_ adds details to the request, executes_ changes the base. A code may
 * be in one table, both or neither. The request is built before the effect runs, so it describes
 * the base as it was when the player paid.
 */
#include "Model/QVStore.h"

#include <vector>

#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/IQVModeScreens.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Game/QVBuilding.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Model/QVWeaponFactory.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVStore* instance = nullptr;

constexpr int kRefusalTipStyle = 1003;
constexpr int kPurchasedTipStyle = 1002;

int serverNow() {
    // The device clock is shifted by the server's offset, so that it can be compared with the
    // cooldown end in the store data.
    return QVCommUtil::secondNow() + QVGameWorld::shared()->getServerTimeOffset();
}

// The entity record of a building as the save would write it.
QVData* entityRecord(QVBuilding* building) {
    ENTITY_DATA record;
    building->exportData(record);
    // The caller owns the result and releases it once it has been put into a request.
    return QVDataUtils::getEntityAsObject(record);
}

std::vector<QVBuilding*> buildingsWith(int type, unsigned id) {
    std::vector<QVBuilding*> found;
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        QVBuilding* building = entry.second;
        // Type and id must both match. A building that has gone gives an empty list, and the
        // callers' loops then do nothing.
        if (building->getType() == type && building->getId() == id) found.push_back(building);
    }
    return found;
}
} // namespace

// --- what each code adds to its request ----------------------------------------------

class QVStorePurchases_ALIASC : public IStorePurchase {
public:
    void doPurchase(QVData* request, QVData* extra) override {
        if (extra) request->set("name", std::string(extra->getString("name")));
    }
};

class QVStorePurchases_INSTANT : public IStorePurchase {
public:
    void doPurchase(QVData* request, QVData* extra) override {
        if (!extra) return;
        // Values of zero or less are left out; if both are, the request carries no "data" at all.
        if (extra->getInteger("unit_type") > 0) request->set("unit_type", extra->getInteger("unit_type"));
        if (extra->getInteger("client_id") > 0) request->set("client_id", extra->getInteger("client_id"));
    }
};

class QVStorePurchases_INSTANTUP : public IStorePurchase {
public:
    void doPurchase(QVData* request, QVData* extra) override {
        std::vector<std::string> keys;
        if (!extra || !extra->getKeys(keys)) return;
        for (const std::string& key : keys) {
            QVData* entry = extra->getItem(key.c_str());
            if (!entry) continue;
            // Packs an entry into one text: type 12, count 5 and level 3 become "12,5,3". The key
            // stays as it is, and the matching effect reads it as a building id.
            request->set(key.c_str(), std::to_string(entry->getInteger("type")) + "," +
                                          std::to_string(entry->getInteger("count")) + "," +
                                          std::to_string(entry->getInteger("lv")));
        }
    }
};

class QVStorePurchases_IP : public IStorePurchase {
public:
    void doPurchase(QVData* request, QVData*) override {
        QVVoUnion* own = QVUnionModel::shared()->getMyUnion();
        // A player without a union sends 0, so the member is present in either case.
        request->set("unionid", own ? own->id : 0);
    }
};

class QVStorePurchases_IUP : public IStorePurchase {
public:
    void doPurchase(QVData* request, QVData* extra) override {
        if (!extra || !extra->isArray()) return;
        QVData* records = new QVData(QVData::DATA_TYPE_ARRAY);
        for (int i = 0; i < extra->count(); ++i) {
            QVData* entry = extra->getItem(i);
            // Takes the same entries as the IUP effect, so the buildings reported are looked up by
            // the same rule as those that finish their queues.
            if (!entry || std::string(entry->getString("op")) != "p") continue;
            for (QVBuilding* building : buildingsWith(entry->getInteger("t"), entry->getUInteger("building_id"))) {
                QVData* record = entityRecord(building);
                records->add(record);
                record->release();
            }
        }
        // Set even when no building matched, so an array purchase sends its "data" with an empty
        // list.
        request->set("buildingdata", records);
        records->release();
    }
};

class QVStorePurchases_SP4 : public IStorePurchase {
public:
    void doPurchase(QVData* request, QVData* extra) override {
        QVBuilding* building = extra ? QVEntityManager::shared()->getBuilding(extra->getUInteger("id")) : nullptr;
        // With no such building nothing is added, yet the purchase itself goes on.
        if (!building) return;
        QVData* record = entityRecord(building);
        request->set("buildingdata", record);
        record->release();
    }
};

// --- what each code does to the base ------------------------------------------------

class QVStoreExecute_SP4 : public IStoreExecute {
public:
    void doExecute(std::string, QVData* data) override {
        QVBuilding* building = data ? QVEntityManager::shared()->getBuilding(data->getUInteger("id")) : nullptr;
        if (!building) return;
        const std::string op = data->getString("op");
        // "d" finishes whatever is pending, repair, build and upgrade, each under its own test;
        // the other letters finish one. This matches speedupDozer(), which charges for the sum of
        // the three times.
        if (op == "d") {
            if (building->isRepairing()) building->repaired();
            if (building->getCountdownBuild() > 0) building->upgraded(true);
            if (building->getCountdownUpgrade() > 0) building->upgraded(false);
        } else if (op == "r") {
            if (building->isRepairing()) building->repaired();
        } else if (op == "b") {
            if (building->getCountdownBuild() > 0) building->upgraded(true);
        } else if (op == "u") {
            if (building->getCountdownUpgrade() > 0) building->upgraded(false);
        }
    }
};

// The research of a unit type completes at once.
class QVStoreExecute_IU : public IStoreExecute {
public:
    void doExecute(std::string, QVData* data) override {
        if (!data || std::string(data->getString("op")) != "u") return;
        // An id without a configured item is passed over.
        if (QVItem* unit = QVConfigs::shared()->getItem(data->getInteger("id"))) QVAcademy::shared()->upgraded(unit);
    }
};

class QVStoreExecute_IUP : public IStoreExecute {
public:
    void doExecute(std::string, QVData* data) override {
        if (!data || !data->isArray()) return;
        for (int i = 0; i < data->count(); ++i) {
            QVData* entry = data->getItem(i);
            if (!entry || std::string(entry->getString("op")) != "p") continue;
            for (QVBuilding* building : buildingsWith(entry->getInteger("t"), entry->getUInteger("building_id"))) {
                // The cast picks out buildings that have a production queue; another kind under
                // the same type and id is left alone.
                if (auto* factory = dynamic_cast<QVWeaponFactory*>(building)) factory->instantProduce();
            }
        }
    }
};

class QVStoreExecute_INSTANTIUP : public IStoreExecute {
public:
    void doExecute(std::string, QVData* data) override {
        std::vector<std::string> keys;
        if (!data || !data->getKeys(keys)) return;
        RTSUnitManager* units = RTSUnitManager::shared();
        for (const std::string& key : keys) {
            // The keys are building ids as decimal text. One that names no barracks is skipped by
            // the cast below.
            const unsigned id = static_cast<unsigned>(std::strtoul(key.c_str(), nullptr, 10));
            auto* barracks = dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(id));
            if (!barracks) continue;
            IRTSUnit* kept = units->getUnitByContainer(id);
            QVItem* unitItem = nullptr;
            // A hero in the barracks says nothing about the arm it houses, so the type is taken
            // from an ordinary unit only.
            if (kept && kept->getModel() && !kept->getModel()->isHeroic()) {
                unitItem = QVConfigs::shared()->getItem(std::atoi(kept->getModel()->getType().c_str()));
            }
            // Else the arm the army dialog remembers for the barracks.
            if (!unitItem) unitItem = IQVUIFacade::shared()->getBarracksArm(static_cast<int>(id));
            if (!unitItem) continue;
            // An arm that houses in no room fills nothing.
            const int capacity = IQVUIFacade::shared()->getBarracksCapacity(barracks, unitItem);
            if (capacity <= 0) continue;
            std::vector<IRTSUnit*> present;
            units->getUnitsByContainer(id, false, present);
            // With room for 10 and 7 present, 3 are queued and then finished at once. Units
            // already there count, so the barracks is topped up and not filled anew.
            const int missing = capacity - static_cast<int>(present.size());
            barracks->addQueue(unitItem, missing, QVAcademy::shared()->getLevel(unitItem->id, false));
            barracks->instantProduce();
        }
    }
};

class QVStoreExecute_BR11 : public IStoreExecute {
public:
    void doExecute(std::string code, QVData*) override {
        if (code.size() < 3 || code.compare(0, 2, "BR") != 0) return;
        const char* names[] = {"metal", "oil", "uranium"};
        // The third character picks the resource and the fourth is ignored: "BR21" gives '2' - '1'
        // = 1, oil. "CREDITS_PICKAX" shares this handler but fails the prefix test above, so it
        // shows no tip.
        const int digit = code[2] - '1';
        if (digit < 0 || digit > 2) return;
        IQVUIFacade::shared()->showTip(QVLanguage::shared()->getStore(std::string(names[digit]) + "_purchased_title"),
                                       kPurchasedTipStyle);
    }
};

// --- the store ----------------------------------------------------------------------

QVStore* QVStore::shared() {
    if (!instance) instance = new QVStore();
    return instance;
}

void QVStore::purge() {
    // Released, not deleted, because the store is reference counted; the pointer is cleared so
    // that shared() can build a new one.
    platform::releaseAndNull(instance);
}

QVStore::QVStore() : storeData_(new QVData(QVData::DATA_TYPE_OBJECT)) {
    purchases_["ALIASC"] = new QVStorePurchases_ALIASC();
    purchases_["IUP"] = new QVStorePurchases_IUP();
    purchases_["SP4"] = new QVStorePurchases_SP4();
    purchases_["INSTANT"] = new QVStorePurchases_INSTANT();
    purchases_["INSTANTUP"] = new QVStorePurchases_INSTANTUP();
    purchases_["IP"] = new QVStorePurchases_IP();
    executes_["IUP"] = new QVStoreExecute_IUP();
    executes_["SP4"] = new QVStoreExecute_SP4();
    executes_["IU"] = new QVStoreExecute_IU();
    executes_["INSTANTUP"] = new QVStoreExecute_INSTANTIUP();
    // One object serves ten codes. Each entry retains it and the creating reference is dropped
    // after the loop, which leaves ten references for the ten releases in the destructor.
    IStoreExecute* packs = new QVStoreExecute_BR11();
    for (const char* code : {"BR11", "BR12", "BR13", "BR21", "BR22", "BR23", "BR31", "BR32", "BR33",
                             "CREDITS_PICKAX"}) {
        packs->retain();
        executes_[code] = packs;
    }
    packs->release();
}

QVStore::~QVStore() {
    for (auto& entry : purchases_) entry.second->release();
    for (auto& entry : executes_) entry.second->release();
    platform::releaseAndNull(storeData_);
}

void QVStore::clear() {
    platform::releaseAndNull(storeData_);
    // Replaced by an empty object, not left null, because purchase() reads storeData_ without a
    // test.
    storeData_ = new QVData(QVData::DATA_TYPE_OBJECT);
}

void QVStore::setup(QVData* storeData, QVData*) {
    platform::releaseAndNull(storeData_);
    // The store keeps its own clone, so it does not depend on how long the caller's object lives.
    // Missing data becomes an empty object, which means no cooldowns.
    storeData_ = storeData ? storeData->clone() : new QVData(QVData::DATA_TYPE_OBJECT);
}

void QVStore::purchase(std::string code, int cost, QVData* data, platform::Ref* target, Callback callback) {
    // The unsigned comparison also turns away a negative cost: -1 reads as 4294967295, more than
    // the credits can cover. A refusal here or at the cooldown returns before the callback.
    if (static_cast<unsigned>(cost) > static_cast<unsigned>(QVLoginUser::shared()->getCredits())) {
        IQVUIFacade::shared()->showGetCredits();
        return;
    }
    if (QVData* record = storeData_->getItem(code.c_str())) {
        if (record->getInteger("cd") > serverNow()) {
            IQVUIFacade::shared()->showTip(QVLanguage::shared()->getGame("store_item_cooldown"), kRefusalTipStyle);
            return;
        }
    }
    platform::AnalyticsSdk::shared().onItemPurchase(code, 1, cost);
    // Bought resources are credited here because this code has no entry in executes_. "r1" to "r5"
    // stand for resource types 0 to 4, and amounts of zero or less are skipped.
    if (code == "BRBUY" && data) {
        const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
        for (int type = 0; type < 5; ++type) {
            const int amount = data->getInteger(keys[type]);
            if (amount > 0) QVGameWorld::shared()->fund(type, amount, true, false);
        }
    }
    // At cost 0 no credits are spent, no request is queued and no save follows, but the effect and
    // the callback still run.
    if (cost > 0) addPurchaseRequests(code, cost, data);
    execute(code, data);
    // A callback passed without a target is not called.
    if (target && callback) callback(cost, nullptr);
    // Saving comes last, so that the queued request and the changes made by the effect and the
    // callback are in place when it starts.
    if (cost != 0) QVGameWorld::shared()->save(true);
}

void QVStore::addPurchaseRequests(const std::string& code, int cost, QVData* data) {
    QVLoginUser::shared()->spendCredits(cost);
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("userid", QVLoginUser::shared()->getUserId());
    request->set("baseid", QVLoginUser::shared()->getBaseId());
    request->set("code", code);
    request->set("cost", static_cast<unsigned int>(cost));
    // An array has no named members to copy; its details travel through the purchase handler
    // below.
    if (data && !data->isArray()) {
        for (const char* key : {"time", "t", "op", "l", "r1", "r2", "r3", "r4", "r5"}) {
            QVData* member = data->getItem(key);
            if (!member) continue;
            // A value that reads as 1 or more goes as a number, anything else, zero included, as
            // its text. Members outside this list, such as "id" or "name", reach the server only
            // if a handler adds them.
            if (member->getInteger() >= 1) {
                request->set(key, member->getInteger());
            } else {
                std::string text;
                member->getString(text);
                request->set(key, text);
            }
        }
    }
    auto handler = purchases_.find(code);
    if (handler != purchases_.end()) {
        // The handler writes into an object of its own, so it cannot overwrite the common members,
        // and an empty one is not sent.
        QVData* own = new QVData(QVData::DATA_TYPE_OBJECT);
        handler->second->doPurchase(own, data);
        if (own->count() > 0) request->set("data", own);
        own->release();
    }
    request->set("mod", "store");
    request->set("act", "purchase2");
    QVPreSaveRequest::shared()->addRequests(request);
    request->release();
}

void QVStore::execute(const std::string& code, QVData* data) {
    auto handler = executes_.find(code);
    if (handler != executes_.end()) handler->second->doExecute(code, data);
    // The screens are refreshed even when the code has no effect of its own, since credits or
    // resources may have changed.
    IQVModeScreens::shared()->update();
}

void QVStore::marketPurchase(std::string code, int cost, QVData* data, platform::Ref* target, Callback callback) {
    // A negative cost ends here quietly; passed on to purchase(), it would open the dialog for
    // buying credits.
    if (cost >= 0) purchase(code, cost, data, target, std::move(callback));
}

void QVStore::speedup(QVBuilding* building, int seconds, const char* op, platform::Ref* target, Callback callback) {
    QVData* data = new QVData(QVData::DATA_TYPE_OBJECT);
    // The id lets both SP4 handlers find the building again. The request does not copy it, so the
    // server learns the building from "buildingdata".
    data->set("id", static_cast<int>(building->getId()));
    data->set("time", seconds);
    data->set("t", building->getType());
    data->set("l", static_cast<int>(building->getLevel()));
    data->set("op", op);
    // The price depends on the seconds left and on the total time of the job.
    const int cost = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(seconds),
                                                               static_cast<uint32_t>(building->getTotalTime())));
    purchase("SP4", cost, data, target, std::move(callback));
    // purchase() uses the data before it returns, so the local reference can go now.
    data->release();
}

void QVStore::speedupDozer(QVBuilding* building, platform::Ref* target, Callback callback) {
    if (!building) return;
    // An upgrade with 300 seconds left and a repair with 60 are charged as 360 seconds in one
    // purchase.
    speedup(building, building->getCountdownBuild() + building->getCountdownUpgrade() + building->getRepairTime(), "d",
            target, std::move(callback));
}

void QVStore::speedupBuild(QVBuilding* building, platform::Ref* target, Callback callback) {
    if (!building) return;
    speedup(building, building->getCountdownBuild(), "b", target, std::move(callback));
}

void QVStore::speedupUpgrade(QVBuilding* building, platform::Ref* target, Callback callback) {
    if (!building) return;
    speedup(building, building->getCountdownUpgrade(), "u", target, std::move(callback));
}

void QVStore::speedupUnitUpgrade(QVItem* unit, platform::Ref* target, Callback callback) {
    if (!unit) return;
    QVAcademy* academy = QVAcademy::shared();
    const int type = unit->id;
    const int seconds = academy->getTime(type);
    QVData* data = new QVData(QVData::DATA_TYPE_OBJECT);
    data->set("id", type);
    data->set("time", seconds);
    // The type is stored twice on purpose: the effect reads "id", while "t" is the one copied into
    // the request.
    data->set("t", type);
    data->set("l", academy->getLevel(type, false));
    data->set("op", "u");
    const int cost = static_cast<int>(QVGlobals::timeToCredits(static_cast<uint32_t>(seconds),
                                                               static_cast<uint32_t>(academy->getTotalTime(type))));
    purchase("IU", cost, data, target, std::move(callback));
    data->release();
}

void QVStore::instantUnitProduction(const std::vector<QVWeaponFactory*>& factories, platform::Ref* target,
                                    Callback callback) {
    // An empty list or a null first factory cancels the whole order; a null further on is just
    // skipped.
    if (factories.empty() || !factories.front()) return;
    QVData* data = new QVData(QVData::DATA_TYPE_ARRAY);
    int cost = 0;
    for (QVWeaponFactory* factory : factories) {
        if (!factory) continue;
        QVData* entry = new QVData(QVData::DATA_TYPE_OBJECT);
        entry->set("t", factory->getType());
        entry->set("time", factory->getRemainingQueueTime());
        entry->set("op", "p");
        entry->set("building_id", static_cast<int>(factory->getId()));
        data->add(entry);
        entry->release();
        // The costs add up to one price, so the credit check covers the whole order: queues of 3
        // and 5 credits need 8, or neither is finished.
        cost += factory->costToFinishQueue();
    }
    purchase("IUP", cost, data, target, std::move(callback));
    data->release();
}

void QVStore::buyResource(QVData* amounts, QVData* data, platform::Ref* target, Callback callback) {
    if (!amounts || !data) return;
    int r[5] = {0, 0, 0, 0, 0};
    const char* keys[] = {"r1", "r2", "r3", "r4", "r5"};
    for (int i = 0; i < 5; ++i) {
        r[i] = amounts->getInteger(keys[i]);
        // Copied to the top level, where purchase() and the request look for the amounts; the
        // nested "resources" object is not read by either. The data object stays the caller's and
        // is not released here.
        data->set(keys[i], r[i]);
    }
    data->set("resources", amounts);
    const int cost = static_cast<int>(QVGlobals::resourceToCredits(r[0], r[1], r[2], r[3], r[4], 0, 0));
    purchase("BRBUY", cost, data, target, std::move(callback));
}

void QVStore::rename(std::string name, platform::Ref* target, Callback callback) {
    QVConfigs::STORE_ITEM_DATA* entry = QVConfigs::shared()->getStoreConfig("ALIASC");
    // Without a configured price nothing is bought and the callback is not called.
    if (!entry) return;
    QVData* data = new QVData(QVData::DATA_TYPE_OBJECT);
    // The name reaches the request through the ALIASC handler. No effect is registered for this
    // code, so a local change of name is left to the callback.
    data->set("name", name);
    data->set("op", "rename");
    purchase("ALIASC", entry->price, data, target, std::move(callback));
    data->release();
}

void QVStore::impeachPresident(platform::Ref* target, Callback callback) {
    QVConfigs::STORE_ITEM_DATA* entry = QVConfigs::shared()->getStoreConfig("IP");
    if (!entry) return;
    // No data is needed: the IP handler looks up the player's union itself, and nothing in
    // executes_ answers to this code.
    purchase("IP", entry->price, nullptr, target, std::move(callback));
}

} // namespace Quarvel
