#pragma once

#include <google/protobuf/text_format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Files/FileUtils.h"
#include "Foundation/QVLanguage.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/BattleWorld.h"
#include "support/ImageFiles.h"
#include "support/LanguageFile.h"
#include "support/TempFolder.h"
#include "support/TestReset.h"
#include "support/UITexts.h"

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

// The tutorial's texts and the UI texts of the toolkit, in English.
inline std::string tutorialLanguageRows() {
    return std::string(uiLanguageRows()) +
           "\"string\",\"tutorials\",\"step_1\",\"Tap the mine to collect metal.\",\"\"\n"
           "\"string\",\"tutorials\",\"step_2\",\"Train your first army.\",\"\"\n"
           "\"string\",\"tutorials\",\"step_3\",\"Attack!\",\"\"\n"
           "\"string\",\"game\",\"tut_title\",\"Your army\",\"\"\n"
           "\"string\",\"game\",\"tut_hint\",\"Drag to move\",\"\"\n";
}

// A world for the trigger actions and the tutorial: the battle world of BattleWorld.h
// (its units and players, the current player the attacker), a running plain scene on a
// window of 1024 x 768, the layout pictures, the tutorial texts and the ground marker's
// sprite frame. Frames advance the engine's clock, its actions and the delayed trigger
// calls, as the frame loop does. TutorialScreens.h puts the game layer and the screens'
// layers on the scene.
class TutorialWorldTest : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        // The tutorial starts on the own base.
        Quarvel::IRTSBattleWorld::shared()->setCurrentModeName(1);
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        const std::string images = writablePath() + "assets/kvtResources/common/";
        std::filesystem::create_directories(images);
        for (const char* name : {"frame.png", "commander.png", "button.png", "close.png", "star.png", "right.png",
                                 "wrong.png"}) {
            writePng(images, name, 40, 40);
        }
        std::filesystem::create_directories(writablePath() + "assets/images/");
        writePng(writablePath() + "assets/images/", "arrow.png", 64, 32);
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
        // The built script and the project's layout files, behind the battle data.
        platform::FileUtils::shared().addSearchPath(QV_BUILD_ASSETS, false);
        platform::FileUtils::shared().addSearchPath(QV_SOURCE_ASSETS, false);
        useLanguageFile(writablePath() + "lang/", tutorialLanguageRows());
        Quarvel::QVLanguage::shared()->init();
        platform::Texture2D* texture = platform::Texture2D::createWithSize(128, 128);
        platform::SpriteFrameCache::shared().addSpriteFrame(
            platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, 128, 128)), "selected_128.png");
        scene_ = platform::Scene::create();
        platform::Director::shared().runWithScene(scene_);
        frame();
        Quarvel::RTSGame::shared()->setCurrentPlayer(attacker());
    }
    void TearDown() override {
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        BattleWorldTest::TearDown();
    }

    // Starts the trigger engine on a script written as text, in place of the built one.
    void startScript(const std::string& text) {
        const std::string folder = writablePath() + "script/";
        const std::string bytes = wire(text);
        std::filesystem::create_directories(folder + "config/");
        platform::FileUtils::shared().writeDataToFile(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                      folder + Quarvel::RTSTriggersConfiguration::kDataFile);
        platform::FileUtils::shared().addSearchPath(folder, true);
        Quarvel::RTSTriggersConfiguration::shared()->startup();
    }
    static std::string wire(const std::string& text) {
        RTSConfig::RTSCfgTriggerData message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        return message.SerializePartialAsString();
    }

    // One frame of 25 ms: the clock, the engine's actions, then the delayed trigger calls.
    static void frame(float dt = 0.025f) {
        platform::Director::shared().mainLoop(dt);
        Quarvel::RTSTriggerActionDelayCallTrigger::shared()->tick();
    }
    static void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 40 + 0.5f); i < n; ++i) frame();
    }
    // A finger down and up at a GL point (origin bottom left).
    static void tap(const platform::Vec2& at) {
        const platform::Vec2 view(at.x, platform::Director::shared().getWinSize().height - at.y);
        platform::TouchDispatcher::shared().touchesBegan({{1, view}});
        platform::TouchDispatcher::shared().touchesEnded({{1, view}});
    }

    platform::Scene* scene_ = nullptr;
};

} // namespace testsupport
