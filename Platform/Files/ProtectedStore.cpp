/*
 * Keeps key and value strings in memory and mirrors them in one owner-only text file. The shared
 * store reads the file when it is built, get answers from memory, and a set that changes something
 * rewrites the whole file. Escaping on the way out and unescaping on the way in keep tabs and line
 * breaks free to act as separators.
 */
#include "Platform/Files/ProtectedStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

namespace {

ProtectedStore* s_store = nullptr;

const mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// One "key<TAB>value" line per entry; "%", tab and line breaks are written as %XX.
std::string escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            // Room for "%", two hex digits and the closing zero: a tab becomes "%09" and "%"
            // itself "%25".
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two more characters after the "%"; otherwise, or when they are not hex, the "%" is
        // kept as text. Decoded output is not scanned again, so "%2509" gives the text "%09" and
        // no tab.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex = text.substr(i + 1, 2);
            char* end = nullptr;
            const long code = std::strtol(hex.c_str(), &end, 16);
            if (end && *end == '\0') {
                out += static_cast<char>(code);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

ProtectedStore& ProtectedStore::shared() {
    // The path is fixed at this first call, so the writable folder must be set before it.
    if (!s_store) s_store = new ProtectedStore(FileUtils::shared().getWritablePath() + kFileName);
    return *s_store;
}

void ProtectedStore::purge() {
    delete s_store;
    s_store = nullptr;
}

ProtectedStore::ProtectedStore(const std::string& path) : path_(path) { load(); }

void ProtectedStore::load() {
    struct stat info = {};
    // No file yet simply means an empty store.
    if (::stat(path_.c_str(), &info) != 0) return;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Someone widened the file's rights: narrow them before reading the secrets.
        log("(ProtectedStore) %s was readable by others; it is the owner's alone again", kFileName);
        ::chmod(path_.c_str(), kOwnerOnly);
    }
    std::ifstream file(path_, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // Split before unescaping, since a tab inside a key or value is still "%09" here. Lines
        // without a tab are skipped, and a repeated key takes its last value.
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        values_[unescape(line.substr(0, tab))] = unescape(line.substr(tab + 1));
    }
}

std::string ProtectedStore::get(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

bool ProtectedStore::set(const std::string& key, const std::string& value) {
    // An empty value removes the key, which fits get answering an empty string for an absent one.
    // Removing an absent key or setting an equal value succeeds without touching the disk.
    if (value.empty()) {
        if (!values_.erase(key)) return true;
    } else {
        auto found = values_.find(key);
        if (found != values_.end() && found->second == value) return true;
        values_[key] = value;
    }
    return write();
}

bool ProtectedStore::write() const {
    std::ostringstream text;
    for (const auto& entry : values_) text << escape(entry.first) << '\t' << escape(entry.second) << '\n';
    const std::string body = text.str();
    // The replacement file brings its owner-only mode along, so rewriting does not widen the
    // rights.
    if (writeFileAtomically(path_, body.data(), body.size())) return true;
    log("(ProtectedStore) cannot write %s", kFileName);
    return false;
}

} // namespace platform
