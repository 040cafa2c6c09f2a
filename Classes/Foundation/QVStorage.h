#pragma once

#include <string>

namespace Quarvel {

class QVData;

// The game's stored settings (mute switches, splash image, configuration version, saved
// armies and more) as texts under text keys in the engine's settings store. The key
// "SERVER_HASH" is special: it answers the gateway's request-signing value, which comes
// from the run-time settings and is never stored; so does "STATS_SALT", the salt of the
// statistics page's token.
class QVStorage {
public:
    static constexpr const char* SERVER_HASH_KEY = "SERVER_HASH";
    static constexpr size_t SERVER_HASH_LENGTH = 32;
    static constexpr const char* STATS_SALT_KEY = "STATS_SALT";
    static constexpr size_t STATS_SALT_LENGTH = 12;
    // Secrets such as the social network's access token live in the platform's protected
    // store, never in the plain settings file.
    static constexpr const char* FACEBOOK_TOKEN_KEY = "facebook_token";
    static bool isProtectedKey(const std::string& key);

    // A deployment setting: the environment variable when set and not empty, else the
    // first non-empty "KEY=value" line of the file named by QV_SETTINGS_FILE, else "".
    static std::string readSetting(const char* environmentName, const char* key);

    static QVStorage* shared();
    static void purge();   // also forgets the signing value and the salt, so the next use reads it again

    virtual ~QVStorage();

    // The stored text, the empty text when absent.
    std::string getValue(const std::string& key);
    bool setValue(const std::string& key, const std::string& text);
    // Stores the record's JSON text; a null record or one without members stores nothing.
    bool setValue(const std::string& key, const QVData* record);
    // The stored text decoded: an object or array record, else a text record holding the
    // stored text. A new record owned by the caller; never null.
    QVData* getObject(const std::string& key);
    bool deleteValue(const std::string& key);   // stores the empty text
    void flush();

private:
    QVStorage();
    const std::string& serverHash();
    const std::string& statsSalt();
};

} // namespace Quarvel
