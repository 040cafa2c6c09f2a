#pragma once

#include <map>
#include <string>

namespace platform {

// The store of secrets such as access tokens, kept apart from the plain settings so that
// those never hold one: text values by text key in one file of the writable folder that
// only the owner may read or write (mode 0600). Every change is written at once, through
// a temporary file and a rename, so a failed write leaves the old file whole.
class ProtectedStore {
public:
    static constexpr const char* kFileName = "protected.kv";

    static ProtectedStore& shared();   // loads the file of the current writable folder on first use
    static void purge();               // drops the instance; the next shared() reloads

    std::string get(const std::string& key) const;   // "" when absent
    // An empty value removes the key. False when the file could not be written.
    bool set(const std::string& key, const std::string& value);
    const std::string& filePath() const { return path_; }

private:
    explicit ProtectedStore(const std::string& path);
    void load();
    bool write() const;

    std::string path_;
    std::map<std::string, std::string> values_;
};

} // namespace platform
