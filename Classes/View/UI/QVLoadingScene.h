#pragma once

#include "Platform/Scene/Scene.h"
#include "View/UI/QVBackKeyListener.h"

namespace platform {
class LayerColor;
class Sprite;
}

namespace Quarvel {

// The first thing on screen at every launch and after every restart of the world: a
// splash with a logo, a progress bar and the version, while the start-up steps run;
// when they are done it hands over to the game scene.
class QVLoadingScene : public platform::Scene {
public:
    static QVLoadingScene* create();   // null when initialisation fails
    QVLoadingScene();
    ~QVLoadingScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Fills the start-up queue (all steps at the first start, the user check alone on a
    // restart) and starts it.
    void doInitGameData();
    void doInitLoadUI();
    void onInitComplete(platform::Ref* sender);
    void doPlayEffect(float seconds);
    // The device's back key: asks the player whether to leave the game.
    void keyBackClicked();

    static bool inDisplay() { return m_show; }
    // False until the first loading of the process completes or a loading scene leaves
    // the stage; decides between the first-start and the restart steps.
    static bool isRestart() { return s_restart; }
    static void setRestart(bool restart) { s_restart = restart; }

    int getProgressCount() const { return progressCount_; }
    platform::LayerColor* getProgressFill() const { return progressFill_; }
    platform::Sprite* getSplash() const { return splash_; }

private:
    static bool m_show;
    static bool s_restart;

    QVBackKeyListener backKey_;
    float secondAccumulator_ = 0;
    int progressCount_ = 0;
    platform::Sprite* splash_ = nullptr;
    platform::Sprite* progressSprite_ = nullptr;
    platform::LayerColor* progressFill_ = nullptr;
};

} // namespace Quarvel
