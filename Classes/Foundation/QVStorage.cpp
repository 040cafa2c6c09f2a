#include "Foundation/QVStorage.h"

#include <cstdlib>
#include <sstream>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"

namespace Quarvel {

namespace {

QVStorage* s_shared = nullptr;

// The request-signing value as character codes, filled from the run-time setting, and the
// text built from them on first use.
int s_globals_value[32] = {};
bool s_globals_filled = false;
bool s_missingReported = false;
std::string s_serverHash;

std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The signing value is a deployment setting, never part of the program or the settings
// store, and never written to the log. It is read from the environment variable
// QV_SERVER_HASH, else from the line "SERVER_HASH=<value>" of the KEY=VALUE file named by
// QV_SETTINGS_FILE (kept outside the repository). It must have 32 characters. The tests and
// the loopback test server share the documented test value
// "qv-test-signing-value-0000000000".
std::string readSigningSetting() {
    return QVStorage::readSetting("QV_SERVER_HASH", QVStorage::SERVER_HASH_KEY);
}

// The salt of the statistics page's token is a deployment setting the same way: the
// environment variable QV_STATS_SALT, else the line "STATS_SALT=<value>" of the settings
// file; 12 characters, never stored or logged. The tests and the loopback test server
// share the test value "qv-test-salt".
std::string s_statsSalt;
bool s_statsSaltMissingReported = false;

bool fillSigningTable() {
    std::string value = readSigningSetting();
    if (value.size() != QVStorage::SERVER_HASH_LENGTH) {
        return false;
    }
    for (size_t i = 0; i < QVStorage::SERVER_HASH_LENGTH; ++i) {
        s_globals_value[i] = static_cast<unsigned char>(value[i]);
    }
    s_globals_filled = true;
    return true;
}

} // namespace

QVStorage* QVStorage::shared() {
    if (!s_shared) {
        s_shared = new QVStorage();
        fillSigningTable();
    }
    return s_shared;
}

void QVStorage::purge() {
    delete s_shared;
    s_shared = nullptr;
    s_globals_filled = false;
    s_missingReported = false;
    for (int& v : s_globals_value) v = 0;
    s_serverHash.clear();
    s_statsSalt.clear();
    s_statsSaltMissingReported = false;
}

std::string QVStorage::readSetting(const char* environmentName, const char* key) {
    if (const char* fromEnv = std::getenv(environmentName)) {
        if (*fromEnv) return fromEnv;
    }
    const char* file = std::getenv("QV_SETTINGS_FILE");
    if (!file || !*file) return "";
    bool ok = false;
    std::string text = platform::FileUtils::shared().getStringFromFile(file, &ok);
    if (!ok) return "";
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t equals = line.find('=');
        if (equals == std::string::npos || trim(line.substr(0, equals)) != key) continue;
        std::string value = trim(line.substr(equals + 1));
        if (!value.empty()) return value;
    }
    return "";
}

const std::string& QVStorage::statsSalt() {
    if (s_statsSalt.empty()) {
        std::string value = readSetting("QV_STATS_SALT", STATS_SALT_KEY);
        if (value.size() != STATS_SALT_LENGTH) {
            if (!s_statsSaltMissingReported) {
                s_statsSaltMissingReported = true;
                platform::log("(QVStorage) the statistics salt setting is missing or not %d characters long "
                              "(QV_STATS_SALT, or STATS_SALT in the file named by QV_SETTINGS_FILE)",
                              static_cast<int>(STATS_SALT_LENGTH));
            }
            return s_statsSalt;
        }
        s_statsSalt = value;
    }
    return s_statsSalt;
}

QVStorage::QVStorage() = default;

QVStorage::~QVStorage() = default;

const std::string& QVStorage::serverHash() {
    if (s_serverHash.empty()) {
        // A setting that was missing when the store was made may have arrived since.
        if (!s_globals_filled && !fillSigningTable()) {
            // Said once: the gateway asks on every request.
            if (!s_missingReported) {
                s_missingReported = true;
                platform::log("(QVStorage) the request-signing setting is missing or not %d characters long "
                              "(QV_SERVER_HASH, or SERVER_HASH in the file named by QV_SETTINGS_FILE)",
                              static_cast<int>(SERVER_HASH_LENGTH));
            }
            return s_serverHash;
        }
        for (int code : s_globals_value) s_serverHash.push_back(static_cast<char>(code));
    }
    return s_serverHash;
}

bool QVStorage::isProtectedKey(const std::string& key) { return key == FACEBOOK_TOKEN_KEY; }

std::string QVStorage::getValue(const std::string& key) {
    if (key == SERVER_HASH_KEY) return serverHash();
    if (key == STATS_SALT_KEY) return statsSalt();
    if (isProtectedKey(key)) return platform::ProtectedStore::shared().get(key);
    return platform::UserDefault::shared().getStringForKey(key);
}

bool QVStorage::setValue(const std::string& key, const std::string& text) {
    if (key == SERVER_HASH_KEY || key == STATS_SALT_KEY) {
        platform::log("(QVStorage) %s is never stored", key.c_str());
        return false;
    }
    if (isProtectedKey(key)) {
        // A token that an older version kept in the plain settings leaves them.
        if (platform::UserDefault::shared().hasKey(key)) platform::UserDefault::shared().deleteValueForKey(key);
        return platform::ProtectedStore::shared().set(key, text);
    }
    platform::UserDefault::shared().setStringForKey(key, text);
    return true;
}

bool QVStorage::setValue(const std::string& key, const QVData* record) {
    if (!record || record->count() <= 0) return true;
    return setValue(key, record->toString());
}

QVData* QVStorage::getObject(const std::string& key) {
    return QVJson::decode(getValue(key));
}

bool QVStorage::deleteValue(const std::string& key) {
    return setValue(key, "");
}

void QVStorage::flush() {
    platform::UserDefault::shared().flush();
}

} // namespace Quarvel
