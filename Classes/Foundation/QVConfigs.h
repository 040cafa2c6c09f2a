#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;
class QVItem;

// The game's configuration tables, sent by the server at login: every building, unit,
// technology and mine by id, the store entries, the server switches ("flags") and the
// free-form tables ("general"). Every question about an item's cost, time, capacity or
// drawing is answered from here.
class QVConfigs : public platform::Ref {
public:
    // One store entry; every number is read from the entry's member of the same name.
    struct STORE_ITEM_DATA {
        std::vector<int> id;
        std::vector<int> hero_cost;
        std::vector<int> c;
        int du = 0, vip = 0;
        int r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
        int st = 0, instant = 0;
        int price = 0;   // "price", or "value" when the price reads 0
    };

    static QVConfigs* shared();   // created on first use
    static void purge();
    ~QVConfigs() override;

    // --- loading ---
    void setup(const std::string& text);
    void reload(const std::string& text);
    void loadImageData();
    // Reads one record of the server's "configs" list into the item.
    static void readDataToItem(QVItem* item, QVData* record);

    // --- queries (records are borrowed; null means absent) ---
    QVItem* getItem(int id) const;
    int getGroupIdByUnitId(int id) const;
    int getInteger(const char* key) const;
    QVData* getGeneralConfig(const char* key) const;
    QVData* getUserExpConfig() const;
    QVData* getUserAttackConfig() const;
    QVData* getUnionConfig(const char* key) const;
    QVData* getIsLandConfig(int id) const;
    QVData* getDebrisConfig(const char* key, int id) const;
    QVData* getTerritoryFortsConfig(int id) const;   // a new list owned by the caller
    int getUnitMaxLevel(int id) const;
    STORE_ITEM_DATA* getStoreConfig(const std::string& key) const;
    // Append the items that are not blocked, then sort the whole list by order.
    void getUnitsByGroup(int group, std::vector<QVItem*>& list) const;
    void getBuildingsByGroup(int group, std::vector<QVItem*>& list) const;
    void getTechnolog(std::vector<QVItem*>& list) const;
    void getMines(std::vector<QVItem*>& list) const;
    // How many more buildings of the group (0: all) the player may place now.
    int getCanBuildingCount(int group) const;
    // The configuration hash sent with requests: MD5 of the saved configuration text
    // followed by the number in decimal; empty without a configuration.
    std::string getConfigHash(int number);

    // --- configuration version (stored under "config_version") ---
    const std::string& getConfigVersion() const { return configVersion_; }
    void setConfigVersion(const std::string& version);

    QVData* getFlags() const { return flags_; }
    QVData* getGeneral() const { return general_; }
    const std::unordered_map<int, QVItem*>& getItems() const { return items_; }

private:
    QVConfigs();
    QVConfigs(const QVConfigs&) = delete;
    QVConfigs& operator=(const QVConfigs&) = delete;

    QVItem* itemForRecord(int id);
    void forgetConfigHash();

    std::unordered_map<int, QVItem*> items_;                       // owned
    std::unordered_map<std::string, STORE_ITEM_DATA*> storeItems_;  // owned
    std::string configVersion_;
    QVData* flags_ = nullptr;     // retained
    QVData* general_ = nullptr;   // retained

    // The configuration text is hashed once per saved configuration; each request only
    // adds its number to the kept digest state.
    struct HashState;
    HashState* hashState_ = nullptr;
};

} // namespace Quarvel
