#pragma once

#include "Engine/Unit/IRTSTick.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSMoveModel;
class RTSBattleHash;

// What moves a unit: each frame it turns the unit toward its heading, speeds it up or
// slows it down and steps it toward the end of its order. Its changing state is the move
// model, which the mover owns.
class IRTSMove : public IRTSTick {
public:
    // type: the unit type's RTS_MOVER_TYPE.
    IRTSMove(IRTSUnit* unit, int type) : unit(unit), type(type) {}
    ~IRTSMove() override;

    // Starts an order to a ground point; false, changing nothing, when the mover is
    // already on its way there. automatic: the battle's own move, not a player's order.
    virtual bool moveTo(const platform::Vec2& point, bool automatic);
    // Starts an order toward a unit (its attack position around the target).
    virtual bool moveTo(IRTSUnit* target, bool automatic);
    // One heading step toward the target heading.
    virtual void turn() { turnStep(); }
    // Aims the heading at the weapon's target (point or unit) when it has moved.
    virtual void face2Target();
    virtual void stop();
    virtual void start();
    // Frames needed from rest to cover the distance at full speed.
    virtual unsigned getPassingFrameByDistance(float distance);
    virtual IRTSMoveModel* getModel() const { return model; }
    // The mover owns the model and deletes it with itself.
    virtual void setModel(IRTSMoveModel* moveModel);
    virtual int getType() const { return type; }

    IRTSUnit* getUnit() const { return unit; }
    // Whether the last accepted order was the battle's own (no guide line is drawn).
    bool isAutomatic() const { return automatic; }
    void setAutomatic(bool isAutomatic) { automatic = isAutomatic; }

    // Feeds the mover's deciding state into the battle hash.
    virtual void hashState(RTSBattleHash& hash) const;

    // The heading in degrees from one ground point to another.
    static float heading(float fromX, float fromZ, float toX, float toZ);

protected:
    // The heading step of a frame; answers the speed wanted in this frame.
    float turnStep();
    // The frame step of ground and straight air movers: turn, speed up or brake, step
    // along the heading and come to rest on the end point.
    void move();
    // Puts the unit on the mover's ground point, y added to its second coordinate.
    void placeUnit(float x, float z, float y);

    IRTSMoveModel* model = nullptr;   // owned
    IRTSUnit* unit;                   // not owned
    int type;
    bool automatic = false;

private:
    IRTSMove(const IRTSMove&) = delete;
    IRTSMove& operator=(const IRTSMove&) = delete;
};

} // namespace Quarvel
