#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"

namespace testsupport {

// A fresh writable folder for one test, removed afterwards.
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

// Base fixture: a temporary writable folder with an empty settings store, the project's
// assets, the virtual clock at its start date and an empty engine log.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UserDefault::purge();
        platform::FileUtils::shared().setWritablePath(folder_.path());
        useProjectAssets();
        platform::Clock::reset();
        platform::LogBuffer::clear();
    }
    void TearDown() override {
        platform::AutoreleasePool::shared().drain();
        platform::UserDefault::purge();
    }
    const std::string& writablePath() const { return folder_.path(); }

private:
    TempFolder folder_;
};

} // namespace testsupport
