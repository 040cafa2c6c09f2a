#pragma once

#include <map>

#include "Engine/Display/IRTSAnimationManager.h"
#include "Engine/Display/IRTSDisplay.h"
#include "Engine/UI/IRTSUnitFooterIcon.h"
#include "Engine/UI/IRTSUnitHeaderIcon.h"
#include "Engine/UI/IRTSUnitHeaderInfoUI.h"

namespace Quarvel {

// The display of soldiers, vehicles, heroes and buildings: the unit's drawing and shadow
// in the battle view, following its position and heading with the direction frame and
// the idle, move or fire row of its sprite sheet, the icons above and below it, its
// health bar, and where its shots leave and hits on it land.
class RTSUnitDisplay : public IRTSDisplay,
                       public IRTSUnitHeaderIcon,
                       public IRTSUnitFooterIcon,
                       public IRTSUnitHeaderInfoUI,
                       public IRTSAnimationManager {
public:
    explicit RTSUnitDisplay(IRTSUnit* unit) : IRTSDisplay(unit) {}
    ~RTSUnitDisplay() override;

    virtual void removeHeaderIcon();
    virtual void updateHeaderIcon();
    void showFooterIcon(QV_ENGINE_UNIT_FOOTER_ICON kind) override;
    void hideFooterIcon() override;
    void updateFooterIcon() override;

    void setConfig(const RTSConfig::RTSCfgDisplay* record) override;
    // Puts the unit's drawing and shadow into the battle view.
    void attach() override;
    void dettach() override;
    // Shows another state; a unit that is destroyed leaves its remains instead.
    void changeState(const std::string& state) override;
    using IRTSDisplay::tick;
    void tick(float dt) override;
    // Snaps the heading to the sheet's directions and recomputes where shots leave.
    void setMoveAngle(float degrees) override;
    void setPosition3D(const platform::Vec3& position) override;
    // The unit's position, raised by its flight height.
    platform::Vec2 getHitPosition() const override;
    // A structure is hit at a random depth on its side that faces the shooter's +z half;
    // any other unit at its hit position on the ground.
    platform::Vec3 getHitPosition3D(const platform::Vec2& from) override;
    platform::Vec3 getShootPosition3D() override;

    // Shows the row (from 1) in the heading's direction frame.
    void setAnimation(int row);
    // The stored frame of the heading; negative: that frame drawn mirrored (-0.1 for a
    // mirrored frame 0); 0 for a sheet without directions.
    float getFlippedFrame() const;

    RTSSprite* getShadow() const { return shadow; }
    int getCurRow() const { return curRow; }
    const std::map<int, int>& getDirectionMap() const { return directionMap; }

protected:
    RTSSprite* shadow = nullptr;   // retained
    int curRow = 0;
    int rowInterval = 0;           // frames per row; 0: the item's
    float lastAngle = 0;
    bool fireStarted = false;
    std::map<int, int> directionMap;
};

} // namespace Quarvel
