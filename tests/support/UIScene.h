#pragma once

#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"

namespace testsupport {

// A fresh scene run by the director for one frame, with the game's UI layers on it, as
// the screens the dialogs open over; the director owns the scene.
inline platform::Scene* runSceneWithUILayers() {
    platform::Scene* scene = platform::Scene::create();
    platform::Director::shared().runWithScene(scene);
    platform::Director::shared().mainLoop(0.025f);
    scene->addChild(Quarvel::QVUILayers::shared());
    return scene;
}

} // namespace testsupport
