#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Whole text files of the game: assets and files in the writable folder, and the server
// configuration received at login, kept as one file per configuration version with a
// fallback copy among the assets.
class QVLocalFile : public platform::Ref {
public:
    // Configuration texts shorter than this are never saved and never used.
    static constexpr size_t MIN_CONFIG_SIZE = 1024;
    static constexpr const char* FALLBACK_CONFIG = "config/configs.json";

    static QVLocalFile* shared();
    static void purge();

    ~QVLocalFile() override;

    // The whole file (asset or full path) without a leading UTF-8 byte-order mark; false
    // and the text untouched when the file is missing or empty.
    bool readAllText(const std::string& path, std::string& text);
    // Writes the file of that name in the writable folder, replacing it.
    bool save(const std::string& name, const std::string& text);
    // Writes the file of that name into the folder that the asset lookup finds for "config".
    bool saveToApp(const std::string& name, const std::string& text);

    // The configuration text of a version: its saved file, else the fallback asset. False
    // and an empty text when neither gives one.
    bool loadConfig(const std::string& version, std::string& text);
    // Saves a configuration text of MIN_CONFIG_SIZE bytes or more and remembers its version
    // under "config_version".
    bool saveConfig(const std::string& version, const std::string& text);

    // The version arrives from the server and becomes part of a file name: only letters,
    // digits, '.', '_' and '-' are accepted, and not a name of dots alone.
    static bool isSafeConfigVersion(const std::string& version);
    // The saved configuration's file name in the writable folder.
    static std::string configFileName(const std::string& version);

private:
    QVLocalFile();
};

} // namespace Quarvel
