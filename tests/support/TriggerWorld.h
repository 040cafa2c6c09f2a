#pragma once

#include <google/protobuf/text_format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"
#include "support/TestReset.h"

namespace testsupport {

// Base fixture of the sound and trigger tests. The test runner has reset the process
// (engine not started, registry empty, no variable, default board, no delayed call, sound
// definitions unread, audio engine silent, empty settings store); this adds data files
// written in the test in place of the built ones.
class TriggerWorldTest : public PlatformTest {
protected:
    // Back to the state the test began in, for each case of a table.
    void resetCase() {
        resetProcessState();
        PlatformTest::SetUp();
    }

    // Writes bytes as "config/<name>" of an asset folder that only this test searches.
    void installAsset(const std::string& name, const std::string& bytes) {
        const std::string folder = writablePath() + "assets/";
        std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
        platform::FileUtils::shared().writeDataToFile(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                      folder + name);
        platform::FileUtils::shared().setSearchPaths({folder});
    }

    // The wire form of a message written as text; fails the test when the text is wrong.
    template <class Message>
    static std::string wire(const std::string& text) {
        Message message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        return message.SerializePartialAsString();
    }

    // Starts the trigger engine on the script written as text in place of the built one.
    static void startScript(TriggerWorldTest* test, const std::string& text) {
        test->installAsset(Quarvel::RTSTriggersConfiguration::kDataFile, wire<RTSConfig::RTSCfgTriggerData>(text));
        Quarvel::RTSTriggersConfiguration::shared()->startup();
    }
};

} // namespace testsupport
