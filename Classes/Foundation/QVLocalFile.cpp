/*
 * Reads and writes whole text files, and on top of that keeps one saved server configuration per
 * version. Saving checks the version, then the length, writes the file and only then stores the
 * version under "config_version". Loading applies the same version check and file name, and turns
 * to the fallback asset when the saved text is absent or short. The state held here is the shared
 * instance alone; failures are logged and reported as false.
 */
#include "Foundation/QVLocalFile.h"

#include <vector>

#include "Foundation/QVStorage.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {

QVLocalFile* s_shared = nullptr;

// Server text in a log line: control bytes shown as '?'.
std::string printable(const std::string& text) {
    // Cuts by bytes, so a refused version of any length adds at most 64 characters to the log
    // line.
    std::string out = text.substr(0, 64);
    for (char& c : out) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and they would
        // be replaced as control bytes too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

} // namespace

std::string QVLocalFile::configFileName(const std::string& version) {
    return "cfg_" + version + ".json";
}

QVLocalFile* QVLocalFile::shared() {
    if (!s_shared) s_shared = new QVLocalFile();
    return s_shared;
}

void QVLocalFile::purge() {
    platform::releaseAndNull(s_shared);
}

QVLocalFile::QVLocalFile() = default;

QVLocalFile::~QVLocalFile() = default;

bool QVLocalFile::readAllText(const std::string& path, std::string& text) {
    bool ok = false;
    std::vector<uint8_t> data = platform::FileUtils::shared().getDataFromFile(path, &ok);
    if (!ok || data.empty()) {
        platform::log("open error:%s", path.c_str());
        return false;
    }
    size_t skip = 0;
    if (data.size() >= 4 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) skip = 3;
    // The caller's text is replaced only here, after the checks above, which is what leaves it
    // untouched on failure.
    text.assign(data.begin() + static_cast<std::ptrdiff_t>(skip), data.end());
    return true;
}

bool QVLocalFile::save(const std::string& name, const std::string& text) {
    // No separator is added here, unlike in saveToApp, so this relies on the writable path ending
    // in one.
    const std::string path = platform::FileUtils::shared().getWritablePath() + name;
    platform::log("save file  %s", path.c_str());
    if (!platform::FileUtils::shared().writeStringToFile(text, path)) {
        platform::log("save error.  %s", path.c_str());
        return false;
    }
    return true;
}

bool QVLocalFile::saveToApp(const std::string& name, const std::string& text) {
    const std::string folder = platform::FileUtils::shared().fullPathForFolder("config");
    const std::string path = folder + "/" + name;
    platform::log("save file  %s", path.c_str());
    if (!platform::FileUtils::shared().writeStringToFile(text, path)) {
        platform::log("save error.  %s", path.c_str());
        return false;
    }
    return true;
}

bool QVLocalFile::isSafeConfigVersion(const std::string& version) {
    if (version.empty()) return false;
    bool onlyDots = true;
    for (char c : version) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return false;
        if (c != '.') onlyDots = false;
    }
    // Refuses "." and ".." although each character is allowed; "1.2.0" passes because its digits
    // clear the flag, while "a/b" has already failed at the slash.
    return !onlyDots;
}

bool QVLocalFile::loadConfig(const std::string& version, std::string& text) {
    text.clear();
    if (!isSafeConfigVersion(version)) {
        if (!version.empty()) platform::log("cfg version refused: %s", printable(version).c_str());
    } else {
        const std::string path = platform::FileUtils::shared().getWritablePath() + QVLocalFile::configFileName(version);
        if (platform::FileUtils::shared().isFileExist(path) && readAllText(path, text)) {
            platform::log("read cfg_%s success", version.c_str());
        }
    }
    // An empty or refused version and an unreadable or short file all meet here: text was cleared
    // first, so each leaves fewer than 1024 bytes. A saved file of 900 bytes is dropped, one of
    // 1024 is kept.
    if (text.size() < MIN_CONFIG_SIZE) {
        platform::log("read cfg_%s fail", printable(version).c_str());
        // A short saved text is never used, even when the fallback cannot be read.
        text.clear();
        auto& files = platform::FileUtils::shared();
        if (files.isFileExist(FALLBACK_CONFIG) && readAllText(files.fullPathForFilename(FALLBACK_CONFIG), text)) {
            platform::log("read configs.json success");
        }
    }
    return !text.empty();
}

bool QVLocalFile::saveConfig(const std::string& version, const std::string& text) {
    if (!isSafeConfigVersion(version)) {
        // Nothing is written for a version that could leave the writable folder.
        platform::log("cfg version refused: %s", printable(version).c_str());
        platform::log("Save cfg_%s fail", printable(version).c_str());
        return false;
    }
    if (text.size() < MIN_CONFIG_SIZE) {
        platform::log("Save cfg_%s fail", version.c_str());
        return false;
    }
    if (!save(QVLocalFile::configFileName(version), text)) {
        platform::log("Save cfg_%s fail", version.c_str());
        return false;
    }
    platform::log("Save cfg_%s success", version.c_str());
    // Comes after the write so that a failed save leaves the previously remembered version in
    // place.
    QVStorage::shared()->setValue("config_version", version);
    return true;
}

} // namespace Quarvel
