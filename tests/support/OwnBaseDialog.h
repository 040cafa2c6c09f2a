#pragma once

#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGameWorld.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/BaseWorld.h"
#include "support/UIScene.h"

namespace testsupport {

// Player 7's own base (base 8) in English with the dialog layers over a running scene,
// as a dialog opened from a building of the own base finds it.
class OwnBaseDialogTest : public BaseWorldTest {
protected:
    void SetUp() override {
        BaseWorldTest::SetUp();
        Quarvel::QVDevice::setStartParameters("{\"Language\":\"en\"}");
        Quarvel::QVLanguage::purge();
        Quarvel::QVLanguage::shared()->init();
        platform::Director::shared().reset();
        scene_ = runSceneWithUILayers();
        Quarvel::QVData* base = record(R"({"userid": 7, "baseid": 8})");
        Quarvel::QVGameWorld::shared()->setup(base);
        base->release();
    }
    void TearDown() override {
        platform::Director::shared().reset();
        BaseWorldTest::TearDown();
    }

    platform::Scene* scene_ = nullptr;
};

} // namespace testsupport
