#include "Foundation/RTSConfiguration.h"

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Protobuf/RTSSchemaRegistry.h"

namespace Quarvel {

RTSConfiguration* RTSConfiguration::instance_ = nullptr;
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
    std::vector<uint8_t>().swap(fileData_);
}

RTSConfiguration::RTSConfiguration() = default;
RTSConfiguration::~RTSConfiguration() = default;

void RTSConfiguration::load() {
    if (fileData_.empty()) {
        // Only a first read needs the file's place among the asset folders.
        platform::FileUtils& files = platform::FileUtils::shared();
        bool ok = false;
        fileData_ = files.getDataFromFile(files.fullPathForFilename(kDataFile), &ok);
        if (!ok || fileData_.empty()) {
            platform::log("RTSConfiguration: %s: %s", kDataFile, ok ? "the file is empty" : "the file is missing");
            clearFileData();
            clearIndex();
            return;
        }
    }
    if (fileData_.size() > static_cast<size_t>(INT32_MAX)) {
        platform::log("RTSConfiguration: %s: the file is too large (%zu bytes)", kDataFile, fileData_.size());
        clearFileData();
        clearIndex();
        return;
    }

    // Decode into the spare root, cleared and reused so that the storage of its records
    // serves every load, and swap it in only when the decode succeeds: a truncated or
    // corrupt file must not leave half its records behind. Missing required fields are
    // only reported; such records are still used with their defaults.
    spare_.Clear();
    if (!spare_.ParsePartialFromArray(fileData_.data(), static_cast<int>(fileData_.size()))) {
        platform::log("RTSConfiguration: %s: the file is truncated or corrupt (%zu bytes), no record loaded",
                      kDataFile, fileData_.size());
        spare_.Clear();
        clearFileData();
        clearIndex();
        return;
    }
    if (!spare_.IsInitialized()) {
        platform::log("RTSConfiguration: %s: records lack required fields: %s", kDataFile,
                      spare_.InitializationErrorString().c_str());
    }
    file_.Swap(&spare_);
    parse();
}

void RTSConfiguration::clearIndex() {
    index_.clear();
    entries_.clear();
}

template <class Visit>
void RTSConfiguration::forEachRecord(Visit&& visit) {
    // A later list wins over an earlier one for the same id, even across kinds.
    for (auto& record : *file_.mutable_units()) visit(record);
    for (auto& record : *file_.mutable_weapons()) visit(record);
    for (auto& record : *file_.mutable_effects()) visit(record);
    for (auto& record : *file_.mutable_upgrades()) visit(record);
    for (auto& record : *file_.mutable_validators()) visit(record);
    for (auto& record : *file_.mutable_training()) visit(record);
    for (auto& record : *file_.mutable_resourcefactory()) visit(record);
    for (auto& record : *file_.mutable_resourcestorage()) visit(record);
    for (auto& record : *file_.mutable_contain()) visit(record);
    for (auto& record : *file_.mutable_passive()) visit(record);
}

bool RTSConfiguration::repointIndex() {
    size_t count = 0;
    forEachRecord([&](const auto&) { ++count; });
    if (count != entries_.size()) return false;
    size_t next = 0;
    bool same = true;
    forEachRecord([&](const auto& record) {
        if (same && entries_[next++]->first != record.id()) same = false;
    });
    if (!same) return false;
    next = 0;
    forEachRecord([&](auto& record) { entries_[next++]->second = &record; });
    return true;
}

void RTSConfiguration::parse() {
    for (RTSConfig::RTSCfgUpgrade& upgrade : *file_.mutable_upgrades()) {
        if (!upgrade.has_leveltype()) {
            upgrade.set_leveltype(RTSConfig::RTS_UPGRADE_LEVEL_TYPE_BY_OWNER_UNIT_LEVEL);
        }
    }
    // A reload of the same bytes brings the same ids in the same order, only at new
    // addresses: then the entries are pointed at the new records, in the same order so
    // that the later of two records with one id still wins, and the index keeps its
    // nodes instead of building them again.
    if (repointIndex()) return;
    clearIndex();
    forEachRecord([&](auto& record) {
        Index::iterator entry = index_.insert_or_assign(record.id(), &record).first;
        entries_.push_back(entry);
    });
}

bool RTSConfiguration::exist(const std::string& id) const {
    return index_.count(id) != 0;
}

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
