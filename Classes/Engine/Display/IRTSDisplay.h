#pragma once

#include <string>

#include "Engine/Unit/IRTSTick.h"
#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class QVItem;
class RTSSprite;

// How a battle unit is drawn, and the sizes the battle reads from the drawing: the
// item's footprint, the drawing's height above its ground point, the flight height of
// air units, where shots leave and land, and whether the drawing is in the battle view.
class IRTSDisplay : public IRTSTick {
public:
    explicit IRTSDisplay(IRTSUnit* unit) : unit(unit) {}
    ~IRTSDisplay() override;

    // Shows another display state; nothing in this base.
    virtual void changeState(const std::string& /*state*/) {}
    virtual void attach() {}
    // Takes the drawing out of the battle view.
    virtual void dettach();
    virtual void clear() {}
    virtual const std::string& getDisplayState() const { return displayState; }
    virtual void setDisplayState(const std::string& state) { displayState = state; }
    virtual int getSizeX() const { return sizeX; }
    virtual void setSizeX(int v) { sizeX = v; }
    virtual int getSizeY() const { return sizeY; }
    virtual void setSizeY(int v) { sizeY = v; }
    virtual int getFlightHeight() const { return flightHeight; }
    virtual void setFlightHeight(int v) { flightHeight = v; }
    virtual int getHeight() const { return height; }
    virtual void setHeight(int v) { height = v; }
    virtual float getMoveAngle() const { return moveAngle; }
    virtual void setMoveAngle(float degrees) { moveAngle = degrees; }
    virtual int getAttackAngle() const { return attackAngle; }
    virtual void setAttackAngle(int degrees) { attackAngle = degrees; }
    virtual platform::Vec2 getShootPosition() const { return shootPosition; }
    virtual platform::Vec2 getHitPosition() const { return hitPosition; }
    virtual platform::Vec3 getShootPosition3D() { return platform::Vec3(); }
    virtual platform::Vec3 getHitPosition3D(const platform::Vec2& /*from*/) { return platform::Vec3(); }
    virtual float getAspectRatio() const { return aspectRatio; }
    virtual void setAspectRatio(float ratio) { aspectRatio = ratio; }
    // Takes the display record: its item, sizes, flight height, height and aspect ratio.
    virtual void setConfig(const RTSConfig::RTSCfgDisplay* record);
    virtual const RTSConfig::RTSCfgDisplay* getConfig() const { return config; }
    virtual RTSSprite* getDisplaySprite() const { return sprite; }
    // The drawing's bounding box; the zero rectangle without drawing.
    virtual platform::Rect getRect() const;
    virtual bool isAttached() const { return attached; }
    virtual void setPosition3D(const platform::Vec3& position);

    IRTSUnit* getUnit() const { return unit; }
    // Gives the display its drawing (retained; null takes it away).
    void setDisplaySprite(RTSSprite* drawing);
    QVItem* getItem() const { return item; }

protected:
    std::string displayState = "static";
    int sizeX = 0;
    int sizeY = 0;
    int flightHeight = 0;
    int height = 0;
    float moveAngle = 135;
    int attackAngle = 0;
    platform::Vec2 shootPosition;
    platform::Vec2 hitPosition;
    float aspectRatio = 0;
    IRTSUnit* unit;                                     // not owned
    RTSSprite* sprite = nullptr;                        // retained while attached
    const RTSConfig::RTSCfgDisplay* config = nullptr;   // not owned
    QVItem* item = nullptr;                             // not owned
    bool attached = false;

private:
    IRTSDisplay(const IRTSDisplay&) = delete;
    IRTSDisplay& operator=(const IRTSDisplay&) = delete;
};

} // namespace Quarvel
