/*
 * Prepares a running screen on top of the small battle world, so that tests can open battle HUDs
 * and read what they show. SetUp builds in layers: battle data, configuration with attack costs, a
 * fresh director and touch dispatcher, generated pictures, the language table, and last the scene
 * with its UI layers. A test then fills the attacking army if it needs one and advances time frame
 * by frame. The battle, configuration and director are shared singletons, so TearDown empties them
 * again for the next test.
 */
#pragma once

#include <filesystem>
#include <string>

#include "Foundation/QVLanguage.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "support/BattleWorld.h"
#include "support/ImageFiles.h"
#include "support/UIScene.h"
#include "support/LanguageFile.h"
#include "support/ScratchFolder.h"

namespace testsupport {

// The texts of the battle HUDs, in English.
inline const char* battleHudLanguageRows() {
    // The retreat_r rows start with a space because retreat_tishi has none before #v1#: with " 40
    // metal" put in, it reads "Retreat with 40 metal?".
    return "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n"
           "\"string\",\"game\",\"lbl_esc\",\"Home\",\"\"\n"
           "\"string\",\"game\",\"event_attack\",\"Attack\",\"\"\n"
           "\"string\",\"game\",\"lbl_drop_tips\",\"Your army\",\"\"\n"
           "\"string\",\"game\",\"lbl_nodrop_tips\",\"No army to send\",\"\"\n"
           "\"string\",\"game\",\"star_one_tip\",\"One star\",\"\"\n"
           "\"string\",\"game\",\"star_two_tip\",\"Two stars\",\"\"\n"
           "\"string\",\"game\",\"star_three_tip\",\"Three stars\",\"\"\n"
           "\"string\",\"game\",\"retreat_r1\",\" #v1# metal\",\"\"\n"
           "\"string\",\"game\",\"retreat_r2\",\" #v1# oil\",\"\"\n"
           "\"string\",\"game\",\"retreat_r3\",\" #v1# uranium\",\"\"\n"
           "\"string\",\"game\",\"retreat_tishi\",\"Retreat with#v1#?\",\"\"\n"
           "\"string\",\"game\",\"retreat_tishi2\",\"Retreat with nothing?\",\"\"\n"
           "\"string\",\"game\",\"warning_title\",\"Warning\",\"\"\n"
           "\"string\",\"game\",\"btn_cancel\",\"Cancel\",\"\"\n"
           "\"string\",\"game\",\"btn_ok\",\"OK\",\"\"\n"
           "\"string\",\"game\",\"attack_ui_over\",\"Time is up\",\"\"\n"
           "\"string\",\"game\",\"maxed_out_title\",\"Maxed out\",\"\"\n"
           "\"string\",\"game\",\"to_select_skill\",\"Tap for the skill\",\"\"\n"
           "\"string\",\"game\",\"battle_target\",\"Choose a target\",\"\"\n";
}

// The battle world of BattleWorldTest with a running scene, the UI layers, the project's
// layouts and the HUD texts: for the HUDs that read the battle.
class BattleHudTest : public BattleWorldTest {
protected:
    void SetUp() override {
        // Must come first: the base SetUp purges the configuration and clears the army, which
        // would undo the steps below.
        BattleWorldTest::SetUp();
        // An attack costs 300 metal at level 1 and 500 at level 2.
        Quarvel::QVConfigs::purge();
        // substr(1) drops the opening brace of itemsText(), so its "configs" list joins "general"
        // in one JSON object. The text must therefore keep starting with the brace itself.
        Quarvel::QVConfigs::shared()->setup(R"({"general": {"user": {"attack": [300, 500]}}, )" +
                                            itemsText().substr(1));
        platform::FileUtils::shared().addSearchPath(QV_SOURCE_ASSETS, false);
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        const std::string images = writablePath() + "assets/images/icon/";
        std::filesystem::create_directories(images);
        // Icons for the types that fillArmy() adds: 302, 303 and 6009. A new type there needs its
        // pictures here.
        for (const char* name : {"icon_302.png", "icon_303.png", "icon_small_302.png", "icon_small_303.png",
                                 "icon_6009.png"}) {
            writePng(images, name, 40, 35);
        }
        writePng(images, "slot_an.png", 100, 124);
        writePng(images, "slot_an_b.png", 100, 20);
        std::filesystem::create_directories(writablePath() + "assets/images/hero/");
        writePng(writablePath() + "assets/images/hero/", "hero_mid_6009.png", 50, 50);
        useLanguageFile(writablePath() + "lang/", battleHudLanguageRows());
        Quarvel::QVLanguage::shared()->init();
        scene_ = runSceneWithUILayers();
    }
    // Undoes SetUp in reverse: the scene goes before the battle that its HUDs read.
    void TearDown() override {
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        BattleWorldTest::TearDown();
    }

    // At the default step, 40 calls advance one second.
    static void frame(float dt = 0.025f) { platform::Director::shared().mainLoop(dt); }

    // Groups of the attacking army: container 1 two soldiers and the hero, container 2 a tank.
    static void fillArmy() {
        Quarvel::RTSAttack* army = Quarvel::RTSAttack::shared();
        auto add = [army](int c, int type, int quality) {
            Quarvel::ENTITY_DATA unit;
            unit.t = type;
            unit.c = 1;
            // A negative quality keeps the record's default; 0 would be set as a real value.
            if (quality >= 0) unit.quality = quality;
            army->addAttacker(c, unit);
        };
        add(1, 302, -1);
        add(1, 302, -1);
        add(1, 6009, 2);
        add(2, 303, -1);
    }

    platform::Scene* scene_ = nullptr;
};

} // namespace testsupport
