/*
 * Keeps text settings in a map and persists them as one escaped line per entry. The file is read
 * once, when the shared instance is built; after that, changes touch only the map and a dirty
 * flag, and reach the file when flush() rewrites it whole. purge() flushes before dropping the
 * instance, so the next shared() starts from whatever the writable folder holds then.
 */
#include "Platform/Files/UserDefault.h"

#include <memory>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

namespace {

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

// One "key\tvalue" line per entry; backslash, tab, CR and LF are escaped.
std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses escape(). A backslash consumes the character after it, so the four characters a,
// backslash, t, b come back as a, tab, b. Any character other than t, n or r stands for itself,
// which is how a doubled backslash becomes one. A lone backslash at the very end is kept.
std::string unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char n = text[++i];
        switch (n) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: out += n;
        }
    }
    return out;
}

} // namespace

UserDefault& UserDefault::shared() {
    auto& store = instance();
    if (!store) {
        store.reset(new UserDefault(FileUtils::shared().getWritablePath() + kFileName));
    }
    return *store;
}

// References obtained from shared() dangle after this call.
void UserDefault::purge() {
    auto& store = instance();
    if (store) {
        store->flush();
        store.reset();
    }
}

UserDefault::UserDefault(const std::string& path) : path_(path) {
    load();
}

// Splits before unescaping: escaped text holds no raw tab or newline, so those found here are
// separators. A last line without a newline is still read, and a repeated key keeps its last
// value. Filling values_ directly leaves dirty_ false, since memory then matches the file.
void UserDefault::load() {
    bool ok = false;
    std::string text = FileUtils::shared().getStringFromFile(path_, &ok);
    if (!ok) return;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            if (!line.empty()) log("UserDefault: skipped a malformed line in %s", path_.c_str());
            continue;
        }
        values_[unescape(line.substr(0, tab))] = unescape(line.substr(tab + 1));
    }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    // Storing an equal value does not mark the store dirty, which spares a rewrite.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    dirty_ = true;
}

bool UserDefault::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    std::string text;
    for (const auto& entry : values_) {
        text += escape(entry.first);
        text += '\t';
        text += escape(entry.second);
        text += '\n';
    }
    // On failure dirty_ stays set, so the next flush() tries again.
    if (!FileUtils::shared().writeStringToFile(text, path_)) return false;
    dirty_ = false;
    return true;
}

} // namespace platform
