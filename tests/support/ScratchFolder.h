#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
        owned_ = made != nullptr;
        path_ = made ? std::string(made) + "/" : std::string("/tmp/");
    }
    ~TempFolder() {
        // Only a folder this object made is removed: the /tmp/ fallback is never emptied.
        if (!owned_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool owned_ = false;
};

// The documented test value of the request-signing setting, shared with the loopback
// test server.
inline const char* testSigningValue() { return "qv-test-signing-value-0000000000"; }

// The asset folders of the build: generated data files first, then the committed sources.
inline void useProjectAssets() {
    platform::FileUtils::shared().setSearchPaths({QV_BUILD_ASSETS, QV_SOURCE_ASSETS});
}

// For a benchmark: a writable folder kept for the whole run, and the asset folders.
inline void useRunFolders() {
    static const TempFolder writable;
    platform::FileUtils::shared().setWritablePath(writable.path());
    useProjectAssets();
}

} // namespace testsupport
