#pragma once

#include "View/Core/QVUILayers.h"
#include "View/UI/QVGameLayer.h"
#include "support/TriggerWorld.h"
#include "support/UIWorld.h"

namespace testsupport {

// The tutorial's world (TriggerWorld.h) with the screens over it: the game layer set up
// and the UI layers on the running scene, as the trigger actions that open talk boxes,
// dialogs, prompts and pictures find them.
class TutorialScreensTest : public TutorialWorldTest {
protected:
    void SetUp() override {
        TutorialWorldTest::SetUp();
        Quarvel::QVGameLayer* gameLayer = Quarvel::QVGameLayer::shared();
        gameLayer->setup();
        scene_->addChild(gameLayer);
        scene_->addChild(Quarvel::QVUILayers::shared());
    }
};

} // namespace testsupport
