/*
 * Turns the server's configuration text into lookup tables and answers questions from them. setup
 * reads the local image table first, then fills the same items from the server's records and keeps
 * the flags, general tables and store entries; reload later refreshes items in place, so their
 * addresses stay the same. The queries hand out borrowed pointers into these tables, apart from
 * getTerritoryFortsConfig, which builds a new list. Loading or changing the version drops the kept
 * digest, which getConfigHash rebuilds from the saved file on its next call.
 */
#include "Foundation/QVConfigs.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

#include "Foundation/IQVGameWorld.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVMD5.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {

// Holds the one reference made by shared(); after purge() the next shared() call builds an empty
// instance that needs setup again.
QVConfigs* s_sharedConfigs = nullptr;

constexpr int kGreenMineId = 48;   // only outside the partner build
// The two trap mines, which the server files under "mine" and the base builds like
// buildings.
constexpr int kTrapMineId = 50;
constexpr int kHighExpMineId = 51;
constexpr int kHeroGroup = 6;

// A list member read element by element as floats truncated toward zero; a number beyond
// 32 bits saturates instead of wrapping into a negative cost or time.
void readIntList(QVData* record, const char* key, std::vector<int>& out) {
    // Values are appended and out is not cleared, so a caller that reads a record into a used item
    // must empty its lists first, as reload does. An absent or non-list member leaves out as it
    // was.
    QVData* list = record->getItem(key);
    if (!list || !list->isArray()) return;
    for (int i = 0; i < list->count(); ++i) out.push_back(platform::saturatingInt(list->getFloat(i)));
}

// A list of integer lists; elements that are not lists are skipped.
void readIntLists(QVData* record, const char* key, std::vector<std::vector<int>>& out) {
    QVData* list = record->getItem(key);
    if (!list || !list->isArray()) return;
    for (int i = 0; i < list->count(); ++i) {
        QVData* inner = list->getItem(i);
        if (!inner || !inner->isArray()) continue;
        std::vector<int> values;
        // An element that is no number is stored as 0 instead of being left out, so the later
        // positions do not shift; getCanBuildingCount reads requirements by position.
        for (int j = 0; j < inner->count(); ++j) values.push_back(inner->getInteger(j));
        out.push_back(values);
    }
}

std::string textOf(QVData* record, const char* key) {
    // An absent member comes back from getString as an empty text, not as null. The pointer
    // belongs to the record, so the text is copied before the record can go away.
    const char* text = record->getString(key);
    return text ? std::string(text) : std::string();
}

// The format must hold exactly one %d. The longest key built here, building%d_description with an
// 11-character number, takes 31 characters, well inside the buffer; a longer one would be cut off.
std::string keyWithId(const char* format, int id) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, id);
    return buffer;
}

// Items with equal order values may come out in any sequence, because std::sort is not stable and
// the lists are gathered from a hash map.
void sortByOrder(std::vector<QVItem*>& list) {
    std::sort(list.begin(), list.end(), [](const QVItem* a, const QVItem* b) { return a->order < b->order; });
}

// A building that the building lists offer: not blocked, and the green mine only outside
// the partner build.
bool isOfferedBuilding(const QVItem* item) {
    if (item->blocked || item->category != "building") return false;
    return item->id != kGreenMineId || QVGlobals::isFACEBOOK();
}

// The first element of a list member that is itself a list whose element `index` reads as id.
QVData* findListWithId(QVData* list, int index, int id) {
    if (!list || !list->isArray()) return nullptr;
    for (int i = 0; i < list->count(); ++i) {
        QVData* entry = list->getItem(i);
        // An element too short to have this index reads as 0, so it matches a search for id 0. The
        // entry found still belongs to the list.
        if (entry && entry->isArray() && entry->getInteger(index) == id) return entry;
    }
    return nullptr;
}

} // namespace

struct QVConfigs::HashState {
    std::string version;
    int64_t savedFileTime = 0;
    // Stays true when no text could be loaded or the digest could not be started. That outcome is
    // kept too, so the file is not read again until the version or the file time changes.
    bool empty = true;
    EVP_MD_CTX* context = nullptr;   // the digest state after the whole configuration text

    // The context goes with the state, so deleting hashState_ is enough wherever the digest is
    // dropped.
    ~HashState() {
        if (context) EVP_MD_CTX_free(context);
    }
};

QVConfigs* QVConfigs::shared() {
    if (!s_sharedConfigs) s_sharedConfigs = new QVConfigs();
    return s_sharedConfigs;
}

void QVConfigs::purge() {
    if (s_sharedConfigs) {
        // If this was the last reference, the destructor releases the items and deletes the store
        // entries, so pointers taken from the queries must not be used after a purge.
        s_sharedConfigs->release();
        s_sharedConfigs = nullptr;
    }
}

QVConfigs::QVConfigs() {
    // Storage is read just once, here; setConfigVersion changes the member without writing it
    // back. Until a version has been stored, "1.0.0" names the saved file to look for.
    configVersion_ = QVStorage::shared()->getValue("config_version");
    if (configVersion_.empty()) configVersion_ = "1.0.0";
}

QVConfigs::~QVConfigs() {
    // Items are reference counted and may outlive the tables if someone else retained them; store
    // entries are plain structs and die here.
    for (auto& entry : items_) entry.second->release();
    for (auto& entry : storeItems_) delete entry.second;
    platform::releaseAndNull(flags_);
    platform::releaseAndNull(general_);
    delete hashState_;
}

void QVConfigs::setConfigVersion(const std::string& version) {
    if (version == configVersion_) return;
    configVersion_ = version;
    forgetConfigHash();
}

// Finds the item or adds a bare one, so a record whose id the image table already brought in fills
// that item and keeps its drawing data. The map takes over the reference from new. A record
// without an id lands on item 0.
QVItem* QVConfigs::itemForRecord(int id) {
    auto it = items_.find(id);
    if (it != items_.end()) return it->second;
    QVItem* item = new QVItem();
    item->id = id;
    items_[id] = item;
    return item;
}

void QVConfigs::setup(const std::string& text) {
    // Must come before the records are read: loadImageData skips ids that are already in items_,
    // so an item first created from a record would not get its image texts.
    loadImageData();
    QVData* root = QVJson::decode(text);
    if (root->getType() == QVData::DATA_TYPE_OBJECT) {
        QVData* flags = root->getItem("flags");
        // The extra reference lets the flags live on after root is released below; general_ is
        // kept the same way. A text without one of these members leaves the previous table in
        // place.
        if (flags) platform::assignRetained(flags_, flags);
        QVData* general = root->getItem("general");
        if (general) platform::assignRetained(general_, general);

        QVData* configs = root->getItem("configs");
        if (configs && configs->isArray()) {
            for (int i = 0; i < configs->count(); ++i) {
                QVData* record = configs->getItem(i);
                if (!record || record->getType() != QVData::DATA_TYPE_OBJECT) continue;
                readDataToItem(itemForRecord(record->getInteger("id")), record);
            }
        }

        QVData* store = root->getItem("store");
        if (store && store->getType() == QVData::DATA_TYPE_OBJECT) {
            std::vector<std::string> keys;
            store->getKeys(keys);
            for (const std::string& key : keys) {
                QVData* entry = store->getItem(key.c_str());
                // The first entry read for a key stays, so a second setup does not replace it and
                // pointers from getStoreConfig remain valid.
                if (!entry || storeItems_.count(key)) continue;
                STORE_ITEM_DATA* data = new STORE_ITEM_DATA();
                readIntList(entry, "id", data->id);
                readIntList(entry, "hero_cost", data->hero_cost);
                readIntList(entry, "c", data->c);
                data->du = entry->getInteger("du");
                data->vip = entry->getInteger("vip");
                data->r1 = entry->getInteger("r1");
                data->r2 = entry->getInteger("r2");
                data->r3 = entry->getInteger("r3");
                data->r4 = entry->getInteger("r4");
                data->r5 = entry->getInteger("r5");
                data->st = entry->getInteger("st");
                data->instant = entry->getInteger("instant");
                data->price = entry->getInteger("price");
                // An entry with "value" 30 and no "price" costs 30; with "price" 20 as well it
                // costs 20, since "value" counts only when the price reads 0.
                if (data->price == 0 && entry->hasProperty("value")) data->price = entry->getInteger("value");
                storeItems_[key] = data;
            }
        }
    }
    root->release();
    forgetConfigHash();
}

// Refreshes items from the "configs" list alone; flags, general tables and store entries stay as
// setup left them, and so do items the new text does not mention.
void QVConfigs::reload(const std::string& text) {
    if (text.empty()) return;
    QVData* root = QVJson::decode(text);
    QVData* configs = root->getType() == QVData::DATA_TYPE_OBJECT ? root->getItem("configs") : nullptr;
    if (configs && configs->isArray()) {
        for (int i = 0; i < configs->count(); ++i) {
            QVData* record = configs->getItem(i);
            if (!record || record->getType() != QVData::DATA_TYPE_OBJECT) continue;
            QVItem* item = itemForRecord(record->getInteger("id"));
            // Needed because readDataToItem appends to the costs and level lists; without emptying
            // the item first, the new levels would follow the old ones.
            item->clear();
            // The display states keep the particles they were given at set-up.
            record->removeItem("particles");
            readDataToItem(item, record);
        }
    }
    root->release();
    forgetConfigHash();
}

// Copies one record into the item. Single values are overwritten, and a missing one becomes 0,
// false or empty, while costs, level lists and particle states are added to what the item already
// holds.
void QVConfigs::readDataToItem(QVItem* item, QVData* record) {
    if (!item || !record) return;
    item->blocked = record->getBoolean("blocked");
    item->category = textOf(record, "category");
    item->type = textOf(record, "type");
    item->soundPack = record->getInteger("soundPack");
    item->animSkip = record->getInteger("animSkip");
    item->requires = record->getInteger("requires");
    item->group = record->getInteger("group");
    item->id = record->getInteger("id");
    item->order = record->getInteger("order");
    item->storage = record->getInteger("storage");

    QVLanguage* language = QVLanguage::shared();
    if (item->category == "building") {
        item->name = language->getBuildings(keyWithId("building%d_name", item->id).c_str(), nullptr);
        item->description = language->getBuildings(keyWithId("building%d_description", item->id).c_str(), nullptr);
    } else if (item->category == "unit") {
        // Heroes are numbered in the text tables by their id, other units from 300 on.
        const int textId = item->group == kHeroGroup ? item->id : item->id - 300;
        // Unit 305 outside the hero group reads unit5_name, while a hero with id 12 reads
        // unit12_name.
        item->name = language->getUnits(keyWithId("unit%d_name", textId).c_str(), nullptr);
        item->description = language->getUnits(keyWithId("unit%d_description", textId).c_str(), nullptr);
    } else if (item->category == "technology") {
        item->name = language->getUnits(keyWithId("unit%d_name", item->id).c_str(), nullptr);
        item->description = language->getUnits(keyWithId("unit%d_description", item->id).c_str(), nullptr);
    }
    // Stands after the category branches so that the two trap mines end up with building texts
    // whatever category their record gives.
    if (item->id == kTrapMineId || item->id == kHighExpMineId) {
        item->name = language->getBuildings(keyWithId("building%d_name", item->id).c_str(), nullptr);
        item->description = language->getBuildings(keyWithId("building%d_description", item->id).c_str(), nullptr);
    }

    QVData* costs = record->getItem("costs");
    if (costs && costs->isArray()) {
        for (int i = 0; i < costs->count(); ++i) {
            QVData* entry = costs->getItem(i);
            if (!entry || entry->getType() != QVData::DATA_TYPE_OBJECT) continue;
            // One entry is added per valid cost record, in the server's order; a skipped element
            // leaves no gap, so the following ones move up. getUnitMaxLevel counts these entries
            // when there are no upgrade times.
            QVItem::COST_DATA* cost = new QVItem::COST_DATA();
            cost->r1 = entry->getInteger("r1");
            cost->r2 = entry->getInteger("r2");
            cost->r3 = entry->getInteger("r3");
            cost->r4 = entry->getInteger("r4");
            cost->r5 = entry->getInteger("r5");
            cost->time = entry->getInteger("time");
            readIntLists(entry, "re", cost->requirements);
            readIntLists(entry, "items", cost->items);
            item->costs.push_back(cost);
        }
    }

    // Each row pairs a record member's name with a pointer to the item's list it fills, so the
    // reading code stays the same whatever lists the table names.
    for (const QVItem::LevelList& entry : QVItem::levelLists()) {
        readIntList(record, entry.name, item->*entry.list);
    }
    // A production time may come as a single number.
    QVData* productionTime = record->getItem("productionTime");
    // A plain number was passed over by readIntList, which accepts arrays only. A productionTime
    // of 90 becomes a list holding the one value 90, so later code can treat both forms as a list.
    if (productionTime && !productionTime->isArray() && productionTime->getType() != QVData::DATA_TYPE_OBJECT) {
        item->productionTime.push_back(platform::saturatingInt(productionTime->getFloat()));
    }
    item->skill = record->getInteger("skill");
    item->quality = record->getInteger("quality");
    item->redeemNum = record->getInteger("redeemNum");

    item->completeMineData();

    QVData* particles = record->getItem("particles");
    if (particles && particles->getType() == QVData::DATA_TYPE_OBJECT) {
        std::vector<std::string> keys;
        particles->getKeys(keys);
        for (const std::string& key : keys) {
            QVItem::STATE_DATA* state = new QVItem::STATE_DATA();
            QVData* names = particles->getItem(key.c_str());
            if (names && names->isArray()) {
                for (int i = 0; i < names->count(); ++i) {
                    const char* particle = names->getString(i);
                    if (particle) state->particles.push_back(particle);
                }
            }
            QVItem::STATE_DATA* owner = item->getState(key);
            // When the item already has a state of this name, the new particles go below it as a
            // further sub-state and the existing state stays untouched; otherwise the new state
            // takes the name itself.
            if (owner) {
                owner->subStates.push_back(state);
            } else {
                state->name = key;
                item->addState(state);
            }
        }
    }
}

// Creates items from a local text file with one item a line: id, a first text and a second text,
// split at the first two dollar signs. "12$a$b$c" gives id 12 with "a" and "b$c". Nothing happens
// when the file cannot be read, and low-end devices read their own variant.
void QVConfigs::loadImageData() {
    std::string file = "config/game.prop.regrouped";
    if (QVDevice::isLowEnd()) file += "_lowres";
    const std::string path = platform::FileUtils::shared().fullPathForFilename(file);
    std::string text;
    if (!QVLocalFile::shared()->readAllText(path, text)) return;

    size_t start = 0;
    // Each pass sets start one past the line's end, so a last line without a line feed is still
    // read and then start exceeds the size. A final line feed yields one empty line, which the
    // dollar check skips.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        const size_t first = line.find('$');
        if (first == std::string::npos) continue;
        const size_t second = line.find('$', first + 1);
        if (second == std::string::npos) continue;
        const int id = std::atoi(line.substr(0, first).c_str());
        // atoi gives 0 for a line that does not begin with a number, so such lines drop out here.
        // Checking for a known id also keeps new from replacing, and losing, an item already owned
        // by the map.
        if (id <= 0 || items_.count(id)) continue;
        items_[id] = new QVItem(id, line.substr(first + 1, second - first - 1), line.substr(second + 1));
    }
}

QVItem* QVConfigs::getItem(int id) const {
    // find is used rather than the index operator, which would insert a null item for an unknown
    // id.
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

int QVConfigs::getGroupIdByUnitId(int id) const {
    QVItem* item = getItem(id);
    return item ? item->group : 0;
}

int QVConfigs::getInteger(const char* key) const {
    // A switch that is absent, or asked for before setup, reads as 0 and cannot be told from one
    // set to 0.
    return flags_ ? flags_->getInteger(key) : 0;
}

QVData* QVConfigs::getGeneralConfig(const char* key) const {
    // The result belongs to general_, which a later setup may replace, so a caller that wants to
    // hold it longer must retain it.
    return general_ ? general_->getItem(key) : nullptr;
}

QVData* QVConfigs::getUserExpConfig() const {
    QVData* user = getGeneralConfig("user");
    return user ? user->getItem("exp") : nullptr;
}

QVData* QVConfigs::getUserAttackConfig() const {
    QVData* user = getGeneralConfig("user");
    return user ? user->getItem("attack") : nullptr;
}

QVData* QVConfigs::getUnionConfig(const char* key) const {
    QVData* unionConfig = getGeneralConfig("union");
    return unionConfig ? unionConfig->getItem(key) : nullptr;
}

QVData* QVConfigs::getIsLandConfig(int id) const {
    QVData* map = getGeneralConfig("map");
    return map ? findListWithId(map->getItem("island"), 0, id) : nullptr;
}

QVData* QVConfigs::getDebrisConfig(const char* key, int id) const {
    QVData* debris = getGeneralConfig("debris");
    return debris ? findListWithId(debris->getItem(key), 0, id) : nullptr;
}

QVData* QVConfigs::getTerritoryFortsConfig(int id) const {
    QVData* map = getGeneralConfig("map");
    QVData* islands = map ? map->getItem("island") : nullptr;
    if (!islands || !islands->isArray()) return nullptr;
    // The caller must release this list. Its elements are the very island records of the general
    // table, which add retains, not copies. No match gives an empty list, whereas a missing island
    // table gives null.
    QVData* forts = new QVData(QVData::DATA_TYPE_ARRAY);
    for (int i = 0; i < islands->count(); ++i) {
        QVData* island = islands->getItem(i);
        if (island && island->isArray() && island->getInteger(6) == id) forts->add(island);
    }
    return forts;
}

int QVConfigs::getUnitMaxLevel(int id) const {
    QVItem* item = getItem(id);
    if (!item) return 0;
    // The number of upgrade times decides when there are some; otherwise the number of cost
    // entries does.
    return static_cast<int>(item->upgradeTime.empty() ? item->costs.size() : item->upgradeTime.size());
}

QVConfigs::STORE_ITEM_DATA* QVConfigs::getStoreConfig(const std::string& key) const {
    auto it = storeItems_.find(key);
    return it == storeItems_.end() ? nullptr : it->second;
}

void QVConfigs::getUnitsByGroup(int group, std::vector<QVItem*>& list) const {
    for (const auto& entry : items_) {
        QVItem* item = entry.second;
        if (item->blocked || item->category != "unit" || item->group != group) continue;
        if (item->id == 0 && !QVGlobals::isWQ001()) continue;
        list.push_back(item);
    }
    sortByOrder(list);
}

void QVConfigs::getBuildingsByGroup(int group, std::vector<QVItem*>& list) const {
    for (const auto& entry : items_) {
        QVItem* item = entry.second;
        if (isOfferedBuilding(item) && item->group == group) list.push_back(item);
    }
    sortByOrder(list);
}

void QVConfigs::getTechnolog(std::vector<QVItem*>& list) const {
    for (const auto& entry : items_) {
        QVItem* item = entry.second;
        if (!item->blocked && item->category == "technology") list.push_back(item);
    }
    sortByOrder(list);
}

void QVConfigs::getMines(std::vector<QVItem*>& list) const {
    for (const auto& entry : items_) {
        QVItem* item = entry.second;
        if (item->blocked || item->category != "building") continue;
        if (item->id == kTrapMineId || item->id == kHighExpMineId) list.push_back(item);
    }
    sortByOrder(list);
}

int QVConfigs::getCanBuildingCount(int group) const {
    const IQVGameWorld* world = IQVGameWorld::shared();
    const int baseLevel = world->getBaseCenterLevel();
    // A level below zero stands for a missing base centre, so nothing can be placed.
    if (baseLevel < 0) return 0;   // no base centre
    int answer = 0;
    for (const auto& entry : items_) {
        QVItem* item = entry.second;
        if (!isOfferedBuilding(item) || (group != 0 && item->group != group)) continue;

        const int built = world->getBuildingCount(item->id, 1);
        const int top = item->get("quantity", static_cast<int>(item->quantity.size()) - 1);
        // The list is indexed from 0, so base level 3 reads position 2. If that gives 4 and one
        // such building stands, the item adds 3 to the answer.
        int allowed = item->get("quantity", baseLevel - 1);
        if (allowed <= 0) continue;
        if (allowed > top) allowed = top;
        if (!item->costs.empty()) {
            bool met = true;
            // Just the first cost entry's requirements count, and all of them must be met. {10, 1,
            // 3} holds when getBuildingCount(10, 3) gives at least 1.
            for (const std::vector<int>& requirement : item->costs.front()->requirements) {
                if (requirement.size() < 3) continue;
                if (world->getBuildingCount(requirement[0], requirement[2]) < requirement[1]) {
                    met = false;
                    break;
                }
            }
            if (!met) continue;
        }
        answer += allowed - built;
    }
    return answer;
}

void QVConfigs::forgetConfigHash() {
    delete hashState_;
    hashState_ = nullptr;
}

// Keeps the digest state reached after the configuration text and continues a copy of it with the
// number, so the text is not read and hashed for each request. For the text "abc" and the number
// 42 the result is the MD5 of "abc42".
std::string QVConfigs::getConfigHash(int number) {
    // The saved file of the version can be rewritten by a newer configuration; its time
    // tells a kept digest state from a stale one.
    const std::string savedFile = platform::FileUtils::shared().getWritablePath() + QVLocalFile::configFileName(configVersion_);
    const int64_t savedFileTime = platform::FileUtils::shared().getFileModificationTime(savedFile);
    if (hashState_ && (hashState_->version != configVersion_ || hashState_->savedFileTime != savedFileTime)) {
        forgetConfigHash();
    }
    if (!hashState_) {
        hashState_ = new HashState();
        hashState_->version = configVersion_;
        hashState_->savedFileTime = savedFileTime;
        std::string text;
        QVLocalFile::shared()->loadConfig(configVersion_, text);
        if (!text.empty()) {
            hashState_->context = EVP_MD_CTX_new();
            if (hashState_->context && EVP_DigestInit_ex(hashState_->context, EVP_md5(), nullptr) == 1 &&
                EVP_DigestUpdate(hashState_->context, text.data(), text.size()) == 1) {
                hashState_->empty = false;
            }
        }
    }
    if (hashState_->empty) return std::string();

    // The longest int, -2147483648, takes 11 characters and the terminator, so the digits are
    // never cut.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // Finishing a digest ends its context, so the number goes into a copy and the kept state stays
    // ready for the next request.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = context && EVP_MD_CTX_copy_ex(context, hashState_->context) == 1 &&
                    EVP_DigestUpdate(context, digits, static_cast<size_t>(length)) == 1 &&
                    EVP_DigestFinal_ex(context, digest, &digestLength) == 1;
    if (context) EVP_MD_CTX_free(context);
    if (!ok) return std::string();
    const std::string hash = QVMD5::bytesToHexString(digest, digestLength);
    platform::log("cfgh:%s", hash.c_str());
    return hash;
}

} // namespace Quarvel
