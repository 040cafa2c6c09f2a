#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"
#include "support/ScratchFolder.h"

namespace testsupport {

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
