#pragma once

#include <cstdlib>
#include <string>

#include "Platform/Files/FileUtils.h"

// The writable folder, the asset folders and the test settings, without GoogleTest, so that
// the benchmarks use them as the tests do.
namespace testsupport {

// A fresh writable folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/qvtest-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made ? std::string(made) + "/" : std::string("/tmp/");
    }
    ~TempFolder() {
        std::string command = "rm -rf '" + path_ + "'";
        if (std::system(command.c_str()) != 0) {
            // leaving a temporary folder behind is harmless
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The documented test value of the request-signing setting, shared with the loopback
// test server.
inline const char* testSigningValue() { return "qv-test-signing-value-0000000000"; }

// The asset folders of the build: generated data files first, then the committed sources.
inline void useProjectAssets() {
    platform::FileUtils::shared().setSearchPaths({QV_BUILD_ASSETS, QV_SOURCE_ASSETS});
}

} // namespace testsupport
