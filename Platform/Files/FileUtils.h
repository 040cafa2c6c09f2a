#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes the bytes to the file through a fresh owner-only temporary file beside it, renamed
// over it once the bytes are on the disk; false (errno set) when any step failed, the old
// file then untouched.
bool writeFileAtomically(const std::string& fullPath, const void* bytes, size_t size);

// The engine's file access: read-only assets found through an ordered list of search
// folders, and one writable folder for everything the game saves.
class FileUtils {
public:
    static FileUtils& shared();

    // Asset folders, searched in order. Each is stored with a trailing "/".
    void setSearchPaths(const std::vector<std::string>& folders);
    void addSearchPath(const std::string& folder, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The writable folder; always ends in "/". Created when missing.
    void setWritablePath(const std::string& folder);
    const std::string& getWritablePath() const { return writablePath_; }

    // An absolute name is answered as it is; a relative one is looked up in the search
    // folders and answered as the first existing full path, or unchanged when none has it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The same lookup for a folder: the first search folder holding a folder of that name,
    // answered without a trailing "/", or the name unchanged when none has it.
    std::string fullPathForFolder(const std::string& name) const;
    static bool isAbsolutePath(const std::string& name);

    // Whole files. A missing or unreadable file gives empty bytes and ok = false.
    std::vector<uint8_t> getDataFromFile(const std::string& name, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& name, bool* ok = nullptr) const;

    // Writes go to a full path (usually inside the writable folder) through a temporary
    // file and a rename, so a failed write never leaves half a file behind.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    // Seconds since the epoch of the file's last change; 0 when it does not exist.
    int64_t getFileModificationTime(const std::string& fullPath) const;

    // Whether a missing file is announced with a pop-up (on a device; here only the flag).
    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

private:
    std::string searchFor(const std::string& name, unsigned int kind) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_ = "./";
    bool popupNotify_ = true;
};

} // namespace platform
