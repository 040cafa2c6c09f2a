#pragma once

#include <map>
#include <string>

namespace platform {

// The engine's key/value store of settings: text values by text key, kept in memory and
// persisted to one file ("UserDefault.kv") in the writable folder by flush().
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.kv";

    static UserDefault& shared();   // loads the file of the current writable folder on first use
    static void purge();            // flushes and drops the instance; the next shared() reloads

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);
    bool flush();                   // writes the file when something changed; false on failure

    const std::string& filePath() const { return path_; }

private:
    explicit UserDefault(const std::string& path);
    void load();

    std::string path_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

} // namespace platform
