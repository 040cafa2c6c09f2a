#pragma once

#include <google/protobuf/text_format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/RTSAudioConfiguration.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Foundation/QVSounds.h"
#include "Foundation/QVStorage.h"
#include "Game/QVReplayManager.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

namespace testsupport {

// Base fixture of the sound and trigger tests: the trigger engine not started, no active
// trigger, no variable, a default board, no delayed call, the battle clock on the wall
// clock; the sound definitions unread,
// the sound player new and the audio engine silent with an empty record; an empty
// settings store in a fresh writable folder.
class TriggerWorldTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        resetAll();
    }
    void TearDown() override {
        resetAll();
        PlatformTest::TearDown();
    }

    static void resetAll() {
        using namespace Quarvel;
        RTSTriggersConfiguration::shared()->clear();
        RTSTriggers::shared()->clear();
        RTSTriggersVariables::shared()->clear();
        RTSTriggersBiz::shared()->clear();
        RTSTriggerActionDelayCallTrigger::shared()->clear();
        // Delayed calls run on the battle clock, which stands still while a recording runs.
        QVReplayManager::shared()->clear();
        QVSounds::purge();
        // The registry keeps the battle audio, so it is emptied rather than dropped.
        RTSAudio::shared()->clear();
        RTSAudioConfiguration::shared()->clear();
        QVStorage::purge();
        platform::AudioEngine::shared().clear();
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
