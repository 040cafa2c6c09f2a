/*
 * Loads the game's configuration records from one protobuf data file and finds them by id. load()
 * takes the bytes from a static buffer or from disk, decodes them and swaps the result into file_;
 * parse() then fills index_ with pointers into file_. exist() and getData() read that index, so
 * they find nothing before a successful load(). The records handed out stay owned by file_, and
 * pointers to them must not be kept across another load().
 */
#include "Engine/Config/RTSConfiguration.h"

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Protobuf/RTSSchemaRegistry.h"

namespace Quarvel {

RTSConfiguration* RTSConfiguration::instance_ = nullptr;
// Static, so the bytes outlive purge() and a new instance can load without reading the file again.
std::vector<uint8_t> RTSConfiguration::fileData_;

RTSConfiguration* RTSConfiguration::shared() {
    if (!instance_) {
        RTSSchemaRegistry::registeredFiles();
        instance_ = new RTSConfiguration();
    }
    return instance_;
}

void RTSConfiguration::purge() {
    platform::releaseAndNull(instance_);
}

void RTSConfiguration::clearFileData() {
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(fileData_);
}

RTSConfiguration::RTSConfiguration() = default;
RTSConfiguration::~RTSConfiguration() = default;

void RTSConfiguration::load() {
    // Emptied before anything can fail, so after a failed load no id is found, even if file_ still
    // holds the records of an earlier one.
    index_.clear();
    platform::FileUtils& files = platform::FileUtils::shared();
    const std::string path = files.fullPathForFilename(kDataFile);
    // Bytes of an earlier load are reused; a changed file on disk is seen only after
    // clearFileData().
    if (fileData_.empty()) {
        bool ok = false;
        fileData_ = files.getDataFromFile(path, &ok);
        if (!ok || fileData_.empty()) {
            platform::log("RTSConfiguration: %s: %s", kDataFile, ok ? "the file is empty" : "the file is missing");
            clearFileData();
            return;
        }
    }
    // The parser takes the length as an int, so a larger size would not survive the cast below.
    if (fileData_.size() > static_cast<size_t>(INT32_MAX)) {
        platform::log("RTSConfiguration: %s: the file is too large (%zu bytes)", kDataFile, fileData_.size());
        clearFileData();
        return;
    }

    // Decode into a fresh root first: a truncated or corrupt file must not leave half
    // its records behind. Missing required fields are only reported; such records are
    // still used with their defaults.
    RTSConfig::RTSCfgFile decoded;
    if (!decoded.ParsePartialFromArray(fileData_.data(), static_cast<int>(fileData_.size()))) {
        platform::log("RTSConfiguration: %s: the file is truncated or corrupt (%zu bytes), no record loaded",
                      kDataFile, fileData_.size());
        // The bad bytes are dropped, so the next load() reads the file again instead of failing on
        // the same buffer.
        clearFileData();
        return;
    }
    if (!decoded.IsInitialized()) {
        platform::log("RTSConfiguration: %s: records lack required fields: %s", kDataFile,
                      decoded.InitializationErrorString().c_str());
    }
    // The index points at messages owned by file_, so the swap has to be finished before parse()
    // takes their addresses.
    file_.Clear();
    file_.Swap(&decoded);
    parse();
}

// Stores the address of each record, so a list must not grow or shrink once it is indexed. Within
// one list, too, the last record with an id replaces the earlier ones.
template <class List>
void RTSConfiguration::indexList(List* list) {
    for (auto& record : *list) {
        index_[record.id()] = &record;
    }
}

void RTSConfiguration::parse() {
    index_.clear();
    for (RTSConfig::RTSCfgUpgrade& upgrade : *file_.mutable_upgrades()) {
        // The default is written into the record itself, so later readers need no check of their
        // own; a level type given in the file is kept.
        if (!upgrade.has_leveltype()) {
            upgrade.set_leveltype(RTSConfig::RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
        }
    }
    // A later list wins over an earlier one for the same id, even across kinds.
    indexList(file_.mutable_units());
    indexList(file_.mutable_weapons());
    indexList(file_.mutable_effects());
    indexList(file_.mutable_upgrades());
    indexList(file_.mutable_validators());
    indexList(file_.mutable_training());
    indexList(file_.mutable_resourcefactory());
    indexList(file_.mutable_resourcestorage());
    indexList(file_.mutable_contain());
    indexList(file_.mutable_passive());
}

bool RTSConfiguration::exist(const std::string& id) const {
    return index_.count(id) != 0;
}

// The concrete message class is that of the list indexed last for the id: an id used by both a
// unit and a weapon yields the weapon.
google::protobuf::Message* RTSConfiguration::getData(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

RTSConfig::RTSCfgUnit* RTSConfiguration::getUnit(const std::string& id) const {
    return find<RTSConfig::RTSCfgUnit>(id);
}
RTSConfig::RTSCfgWeapon* RTSConfiguration::getWeapon(const std::string& id) const {
    return find<RTSConfig::RTSCfgWeapon>(id);
}
RTSConfig::RTSCfgEffect* RTSConfiguration::getEffect(const std::string& id) const {
    return find<RTSConfig::RTSCfgEffect>(id);
}
RTSConfig::RTSCfgUpgrade* RTSConfiguration::getUpgrade(const std::string& id) const {
    return find<RTSConfig::RTSCfgUpgrade>(id);
}
RTSConfig::RTSCfgValidator* RTSConfiguration::getValidator(const std::string& id) const {
    return find<RTSConfig::RTSCfgValidator>(id);
}
RTSConfig::RTSCfgAbilityTraining* RTSConfiguration::getAbilityTraining(const std::string& id) const {
    return find<RTSConfig::RTSCfgAbilityTraining>(id);
}
RTSConfig::RTSCfgAbilityResourceFactory* RTSConfiguration::getAbilityResourceTraining(const std::string& id) const {
    return find<RTSConfig::RTSCfgAbilityResourceFactory>(id);
}
RTSConfig::RTSCfgAbilityResourceStorage* RTSConfiguration::getAbilityResourceStorage(const std::string& id) const {
    return find<RTSConfig::RTSCfgAbilityResourceStorage>(id);
}
RTSConfig::RTSCfgAbilityContain* RTSConfiguration::getAbilityContain(const std::string& id) const {
    return find<RTSConfig::RTSCfgAbilityContain>(id);
}
RTSConfig::RTSCfgPassiveAbility* RTSConfiguration::getPassiveAbility(const std::string& id) const {
    return find<RTSConfig::RTSCfgPassiveAbility>(id);
}

} // namespace Quarvel
