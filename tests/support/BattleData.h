#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

namespace testsupport {

// Empties the battle data access: no records, no file bytes kept. (The upgrade levels of
// the battle's players go with the test reset, as the engine's process values.)
inline void clearBattleData() {
    Quarvel::RTSConfiguration::purge();
    Quarvel::RTSConfiguration::clearFileData();
}

// Base fixture of battle data tests: the battle data access starts empty, with no file
// bytes kept from an earlier test, and answers from the project's built data files
// unless a test installs its own unit data file.
class BattleDataTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        resetBattleData();
    }
    void TearDown() override {
        resetBattleData();
        PlatformTest::TearDown();
    }

    static void resetBattleData() { clearBattleData(); }

    // Loads the project's "config/configencode.pb".
    Quarvel::RTSConfiguration* loadProjectData() {
        Quarvel::RTSConfiguration* configuration = Quarvel::RTSConfiguration::shared();
        configuration->load();
        return configuration;
    }

    // Makes the asset search find only this test's "config/configencode.pb" with the bytes.
    void installDataFile(const std::vector<uint8_t>& bytes) {
        const std::string folder = writablePath() + "assets/";
        std::filesystem::create_directories(folder + "config");
        platform::FileUtils::shared().writeDataToFile(bytes, folder + Quarvel::RTSConfiguration::kDataFile);
        platform::FileUtils::shared().setSearchPaths({folder});
    }
    void installDataFile(const RTSConfig::RTSCfgFile& file) {
        const std::string bytes = file.SerializePartialAsString();
        installDataFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // Installs the file and loads it.
    Quarvel::RTSConfiguration* loadDataFile(const RTSConfig::RTSCfgFile& file) {
        installDataFile(file);
        return loadProjectData();
    }

    static std::vector<uint8_t> projectDataBytes() {
        bool ok = false;
        std::vector<uint8_t> bytes = platform::FileUtils::shared().getDataFromFile(
            std::string(QV_BUILD_ASSETS) + "/" + Quarvel::RTSConfiguration::kDataFile, &ok);
        return bytes;
    }
};

} // namespace testsupport
