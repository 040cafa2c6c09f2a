/*
 * Resolves relative names against an ordered list of folders, reads whole files through that
 * lookup, and writes files by replacing them in one step. Reads accept short names, while writes,
 * removal and modification times take the path exactly as given. Folders are stored with a closing
 * slash, which lets the lookup join folder and name directly. Callers set the search folders
 * first, since an unresolved name comes back unchanged and is then taken relative to the current
 * directory.
 */
#include "Platform/Files/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "Platform/Core/Log.h"

namespace platform {

namespace {

std::string withSlash(const std::string& folder) {
    // An empty folder means the current one; a bare "/" added to it would point at the root
    // instead.
    if (folder.empty()) return "./";
    return folder.back() == '/' ? folder : folder + "/";
}

bool regularFileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void makeFolders(const std::string& folder) {
    std::string partial;
    // Makes the parents first: "/a/b/" tries "/a/" and then "/a/b/", skipping the root. The
    // results are ignored because mkdir also fails for a folder that is already there.
    for (size_t i = 0; i < folder.size(); ++i) {
        partial += folder[i];
        if (folder[i] == '/' && partial.size() > 1) ::mkdir(partial.c_str(), 0755);
    }
    ::mkdir(folder.c_str(), 0755);
}

} // namespace

// The bytes go to a temporary file of a name nobody can have planted (made afresh beside
// the file by mkostemp, owner-only, never through a link), flushed to the disk, which then
// replaces the file whole: a reader sees the old file or the new one, never a part.
bool writeFileAtomically(const std::string& fullPath, const void* bytes, size_t size) {
    // mkostemp overwrites the six X characters in place, so it needs a writable, zero-terminated
    // buffer. "save.dat" becomes "save.dat.XXXXXX" in the same folder, which keeps both names on
    // one file system, as rename requires.
    std::vector<char> temp(fullPath.begin(), fullPath.end());
    for (const char c : std::string(".XXXXXX")) temp.push_back(c);
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The umask may have narrowed the mode further; the file is exactly the owner's.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    size_t written = 0;
    while (ok && written < size) {
        // write may take fewer bytes than offered, so the rest is offered again from the new
        // offset. An interrupted call is repeated; a result of 0 counts as failure, or the loop
        // might never end.
        const ssize_t n = ::write(fd, static_cast<const char*>(bytes) + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else written += static_cast<size_t>(n);
    }
    // The call stands before "&& ok" so that it runs after a failed write too; likewise close
    // below, which must release the descriptor in either case. Flushing ahead of the rename keeps
    // a crash from leaving the final name on unwritten data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.data(), fullPath.c_str()) == 0;
    if (!ok) ::unlink(temp.data());
    return ok;
}

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_.clear();
    for (const auto& folder : folders) searchPaths_.push_back(withSlash(folder));
}

void FileUtils::addSearchPath(const std::string& folder, bool front) {
    // A folder put in front overrides the others: its copy of a file is found before theirs.
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), withSlash(folder));
    } else {
        searchPaths_.push_back(withSlash(folder));
    }
}

void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = withSlash(folder);
    makeFolders(writablePath_);
}

bool FileUtils::isAbsolutePath(const std::string& name) {
    return !name.empty() && name[0] == '/';
}

// The first search folder's path of the name that holds an entry of the kind (S_IFREG
// or S_IFDIR), or the name unchanged when none has it.
std::string FileUtils::searchFor(const std::string& name, unsigned int kind) const {
    if (name.empty() || isAbsolutePath(name)) return name;
    for (const auto& folder : searchPaths_) {
        std::string path = folder + name;
        struct stat st;
        // The type is compared as well, so a folder that happens to bear a wanted file's name is
        // passed over and the search goes on.
        if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind) return path;
    }
    return name;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    return searchFor(name, S_IFREG);
}

std::string FileUtils::fullPathForFolder(const std::string& name) const {
    std::string path = searchFor(name, S_IFDIR);
    // Equal means absolute or not found; such a name keeps even its trailing slash.
    if (path == name) return name;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) return false;
    // The lookup answers an unknown name unchanged, so its result alone proves nothing and the
    // file is tested here.
    return regularFileExists(fullPathForFilename(name));
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name, bool* ok) const {
    std::vector<uint8_t> data;
    // Set to true at the very end, so each early return reports failure. An existing empty file
    // gives empty bytes with ok = true, which is how callers tell it from a missing one.
    if (ok) *ok = false;
    if (name.empty()) return data;
    std::string path = fullPathForFilename(name);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        data.insert(data.end(), buffer, buffer + n);
    }
    // fread gives 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed. Bytes read before an error are dropped.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        data.clear();
        return data;
    }
    if (ok) *ok = true;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name, bool* ok) const {
    std::vector<uint8_t> data = getDataFromFile(name, ok);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    if (writeFileAtomically(fullPath, text.data(), text.size())) return true;
    log("FileUtils: write of %s failed (errno %d)", fullPath.c_str(), errno);
    return false;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    if (writeFileAtomically(fullPath, data.data(), data.size())) return true;
    log("FileUtils: write of %s failed (errno %d)", fullPath.c_str(), errno);
    return false;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    return std::remove(fullPath.c_str()) == 0;
}

int64_t FileUtils::getFileModificationTime(const std::string& fullPath) const {
    struct stat st;
    if (::stat(fullPath.c_str(), &st) != 0) return 0;
    // Whole seconds: two changes within one second can show the same time.
    return static_cast<int64_t>(st.st_mtime);
}

} // namespace platform
