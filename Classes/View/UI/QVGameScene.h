#pragma once

#include "Platform/Scene/Scene.h"
#include "View/UI/QVBackKeyListener.h"

namespace Quarvel {

// The scene of the game itself: the game layer, the world map and the screen layers; its
// per-frame update is the main loop of the whole program.
class QVGameScene : public platform::Scene {
public:
    static QVGameScene* create();   // null when initialisation fails
    ~QVGameScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The device's back key: writes the settings to disk, then asks the player whether
    // to leave the game.
    void keyBackClicked();

    static bool inDisplay() { return m_show; }

private:
    static bool m_show;

    QVBackKeyListener backKey_;
};

} // namespace Quarvel
