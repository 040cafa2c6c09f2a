#pragma once

#include <filesystem>
#include <string>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Platform/Core/Clock.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVGameScene.h"
#include "support/BaseWorld.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/TopDownCamera.h"

namespace testsupport {

// The fixture base shown in the game scene, seen straight down from 1000 units over the
// ground origin through a 1000 x 500 window (screen up is ground -z; one screen point is
// three ground units across), with the player out of the tutorial. Fingers go in through the
// platform's touch dispatcher and reach the input modes through the game layer, as on a
// device; the clock moves only when a test moves it.
class InputWorldTest : public BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        for (const char* name : {"images/icons2/icon_circle_move.png", "images/icons2/icon_arrow_move.png",
                                 "images/icons2/icon_quxiaobushu.png", "images/icon/icon_build_no.png",
                                 "images/icon/icon_build_yes.png", "images/drop_area.png"}) {
            std::filesystem::create_directories(std::filesystem::path(assets_.path() + name).parent_path());
            writePng(assets_.path(), name, 40, 40);
        }
        platform::FileUtils::shared().addSearchPath(assets_.path(), true);
        useTopDownCamera();
        Quarvel::QVLoginUser::shared()->setInTutorial(false);
        scene_ = Quarvel::QVGameScene::create();
        platform::Director::shared().runWithScene(scene_);
        platform::Director::shared().mainLoop(0);
        layer()->setup();
        layer()->setScale(1);
        layer()->setPosition(platform::Vec2(0, 0));
    }
    void TearDown() override {
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        BaseWorldTest::TearDown();
    }

    static void useTopDownCamera() {
        lookStraightDown(platform::Size(1000, 500), platform::Vec3(0, 1000, 0), platform::Vec3(0, 0, 0));
        platform::Director::shared().setAerialViewAngle(90);
    }

    static Quarvel::QVGameLayer* layer() { return Quarvel::QVGameLayer::shared(); }
    static Quarvel::QVInputManager* input() { return Quarvel::QVInputManager::shared(); }

    // Fingers by id at view points (origin top left).
    static void down(const platform::Vec2& at, int id = 1) { platform::TouchDispatcher::shared().touchesBegan({{id, at}}); }
    static void move(const platform::Vec2& at, int id = 1) { platform::TouchDispatcher::shared().touchesMoved({{id, at}}); }
    static void up(const platform::Vec2& at, int id = 1) { platform::TouchDispatcher::shared().touchesEnded({{id, at}}); }
    static void down2(const platform::Vec2& a, const platform::Vec2& b) {
        platform::TouchDispatcher::shared().touchesBegan({{1, a}});
        platform::TouchDispatcher::shared().touchesBegan({{2, b}});
    }
    static void move2(const platform::Vec2& a, const platform::Vec2& b) {
        platform::TouchDispatcher::shared().touchesMoved({{1, a}, {2, b}});
    }
    static void up2(const platform::Vec2& a, const platform::Vec2& b) {
        platform::TouchDispatcher::shared().touchesEnded({{1, a}, {2, b}});
    }
    static void tap(const platform::Vec2& at) {
        down(at);
        up(at);
    }
    static void wait(int ms) { platform::Clock::advance(ms / 1000.0); }
    static void frames(int count, float dt = 0.025f) {
        for (int i = 0; i < count; ++i) platform::Director::shared().mainLoop(dt);
    }
    // The view point over a ground point, and the one over the middle of a grid cell.
    static platform::Vec2 viewOf(const platform::Vec2& ground) {
        return Quarvel::RTSDirector::getInstance()->convertToUI(platform::Vec3(ground.x, 0, ground.y), layer());
    }
    static platform::Vec2 viewOfCell(float x, float y) {
        return viewOf(Quarvel::RTSDirector::getInstance()->gridToLayer(platform::Vec2(x + 0.5f, y + 0.5f), 40));
    }

    Quarvel::QVGameScene* scene_ = nullptr;
    TempFolder assets_;
};

} // namespace testsupport
