#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"
#include "config.pb.h"

namespace Quarvel {

// The battle's definitions by id: reads the unit data file "config/configencode.pb"
// once, keeps the parsed records for the life of the process and finds every unit,
// weapon, effect, upgrade, validator and ability by its string id. All ten lists share
// one id space; a typed lookup answers null for an unknown id or a record of another
// kind.
class RTSConfiguration : public platform::Ref {
public:
    // Id -> record inside the root message; ids in byte order. The index owns nothing.
    using Index = std::map<std::string, google::protobuf::Message*>;
    using Position = Index::const_iterator;

    static constexpr const char* kDataFile = "config/configencode.pb";

    static RTSConfiguration* shared();
    static void purge();
    // Forgets the file bytes kept for the process, so that the next load reads the file
    // again (a restart after an update, or a test that swaps the file).
    static void clearFileData();

    ~RTSConfiguration() override;

    // Reads the data file (once per process) and rebuilds the index. A missing, empty,
    // truncated or corrupt file is logged and leaves the index empty; the next load then
    // tries to read the file again.
    virtual void load();
    // Rebuilds the index from the root message.
    virtual void parse();

    bool exist(const std::string& id) const;
    google::protobuf::Message* getData(const std::string& id) const;

    RTSConfig::RTSCfgUnit* getUnit(const std::string& id) const;
    RTSConfig::RTSCfgWeapon* getWeapon(const std::string& id) const;
    RTSConfig::RTSCfgEffect* getEffect(const std::string& id) const;
    RTSConfig::RTSCfgUpgrade* getUpgrade(const std::string& id) const;
    RTSConfig::RTSCfgValidator* getValidator(const std::string& id) const;
    RTSConfig::RTSCfgAbilityTraining* getAbilityTraining(const std::string& id) const;
    RTSConfig::RTSCfgAbilityResourceFactory* getAbilityResourceTraining(const std::string& id) const;
    RTSConfig::RTSCfgAbilityResourceStorage* getAbilityResourceStorage(const std::string& id) const;
    RTSConfig::RTSCfgAbilityContain* getAbilityContain(const std::string& id) const;
    RTSConfig::RTSCfgPassiveAbility* getPassiveAbility(const std::string& id) const;

    // Walking one kind of record in id order: position = first(); while (getNext(position,
    // record)) { ... }.
    Position first() const { return index_.begin(); }
    template <class T>
    bool getNext(Position& position, T*& out) const {
        for (; position != index_.end(); ++position) {
            if (T* record = dynamic_cast<T*>(position->second)) {
                out = record;
                ++position;
                return true;
            }
        }
        return false;
    }

    const RTSConfig::RTSCfgFile& getFile() const { return file_; }
    size_t size() const { return index_.size(); }

private:
    RTSConfiguration();

    template <class T>
    T* find(const std::string& id) const {
        return dynamic_cast<T*>(getData(id));
    }
    // Calls visit(record) for every record of the ten lists, in the order of indexing.
    template <class Visit>
    void forEachRecord(Visit&& visit);
    // Points the index at the records of the root when they carry exactly the ids of the
    // last build, in the same order; false (and nothing changed) otherwise.
    bool repointIndex();
    void clearIndex();

    RTSConfig::RTSCfgFile file_;
    // The next load decodes here; after a successful decode it changes places with file_,
    // so it then holds the previous records, whose storage the next decode reuses.
    RTSConfig::RTSCfgFile spare_;
    Index index_;
    // The index entry of every record of the last build, in the order of indexing.
    std::vector<Index::iterator> entries_;

    static RTSConfiguration* instance_;
    // The data file's bytes, read once for the process.
    static std::vector<uint8_t> fileData_;
};

} // namespace Quarvel
