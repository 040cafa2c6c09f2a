#pragma once

#include "View/Core/QVUIElement.h"

namespace Quarvel {

class QVMenuBtn;

// The bottom menu of the home screen: build (with the count of buildings the player may
// still build), world map, quick refill of the barracks and speed-up of unit production,
// and the tutorial's pointers on the build and world-map buttons.
class QVMainMenuUI : public QVUIElement {
public:
    // The menu's buttons' codes, handed to onMenuClick.
    enum Code {
        WORLD_MAP = 100001,
        BUILD = 100006,
        AWARD = 100010,
        QUICK_REFILL = 100011,
        SPEED_ARMY = 100012,
    };

    static QVMainMenuUI* create();
    ~QVMainMenuUI() override;

    bool init() override;
    // The build badge by the configuration, every second and at construction.
    void update() override;
    // Which buttons show and where the tutorial points, every second.
    void tick(float dt) override;
    void onMenuClick(int code);

    QVMenuBtn* getBuildBtn() const { return build_; }
    QVMenuBtn* getWorldMapBtn() const { return worldMap_; }
    QVMenuBtn* getQuickRefillBtn() const { return quickRefill_; }
    QVMenuBtn* getSpeedArmyBtn() const { return speedArmy_; }

private:
    QVMenuBtn* makeButton(int code, int size, float x, float y);
    void putBadgeText(QVMenuBtn* button);

    QVMenuBtn* build_ = nullptr;        // children of the menu
    QVMenuBtn* worldMap_ = nullptr;
    QVMenuBtn* quickRefill_ = nullptr;
    QVMenuBtn* speedArmy_ = nullptr;
    int buildable_ = -1;
    int worldMapBadge_ = -1;
};

} // namespace Quarvel
