#pragma once

#include <vector>

#include "Engine/Unit/IRTSSkillStateManager.h"
#include "config.pb.h"
#include "Engine/Unit/IRTSTick.h"
#include "Engine/Unit/RTSUnitGrid.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSDisplay;
class IRTSMove;
class IRTSPlayer;
class IRTSState;
class IRTSUnitModel;
class IRTSWeapon;
class RTSBattleHash;

// A battle entity (soldier, hero, vehicle, projectile or a building's battle half): it
// owns its model of data, its display, its mover and its weapons, carries its timed
// skill states, is in one behaviour state and belongs to one battle player. It takes
// move and attack orders, gains and loses life and energy, and dies.
class IRTSUnit : public IRTSSkillStateManager, public IRTSTick {
public:
    IRTSUnit() = default;
    ~IRTSUnit() override;

    // Takes the model (the unit owns it) and, with its type, builds mover, display and
    // weapons and enters the idle behaviour.
    virtual void setModel(IRTSUnitModel* model);
    virtual IRTSUnitModel* getModel() const { return model_; }
    virtual IRTSDisplay* getDisplay() const { return display_; }
    virtual IRTSMove* getMover() const { return mover_; }
    // The kind of mover the unit is built with: its type's, unless the unit's own kind
    // moves otherwise (the type record is shared by every unit of the type and stays as read).
    virtual RTSConfig::RTS_MOVER_TYPE getMoverType() const;
    virtual IRTSState* getPreviousState() const { return previousState_; }
    virtual IRTSWeapon* getWeapon() const { return weapon_; }
    virtual void setWeapon(IRTSWeapon* weapon) { weapon_ = weapon; }
    // The frame counters back to 0 and the unit on the end point of its mover, when a
    // battle recording or its replay starts.
    void resetTick() override;
    virtual IRTSPlayer* getOwnerPlayer() const { return ownerPlayer_; }
    virtual void setOwnerPlayer(IRTSPlayer* player) {
        ownerPlayer_ = player;
        RTSUnitGrid::touch(this);
    }
    // A move order to its place in the formation around the point.
    virtual void order(const platform::Vec2& point, bool automatic);
    // An attack order on a target that the weapon may hit.
    virtual void order(IRTSUnit* target, bool automatic);
    // Changes life by delta (negative is damage): the shield takes damage first, life
    // stays within 0 and the maximum, and the unit dies when it reaches 0.
    virtual void adjustHealth(float delta, bool showDebris);
    virtual void adjustEnergy(int delta);
    // Whether a layer point falls on the unit's drawing.
    virtual bool hitTest(const platform::Vec2& point);
    // Where the unit's shots start, from its own model alone: its ground position moved
    // along its heading by the reach of its type's muzzle, at the muzzle's height (air
    // units at their flight height above it). Never from its picture, a node's transform
    // or the camera, so that a battle and its replay, whatever each shows, launch alike.
    virtual platform::Vec3 getLaunchPoint3D() const;
    // Where a shot from the ground point `from` hits the unit, from its model: its ground
    // point, an air unit's moved by its flight height along the second axis; on a
    // structure a point at a depth drawn from the battle generator on the side facing +z.
    virtual platform::Vec3 getHitPoint3D(const platform::Vec2& from) const;
    // How high air units fly above their ground point.
    static constexpr int kFlightHeight = 300;
    virtual void onClick();
    virtual void setSelected(bool selected);
    virtual bool isSelected() const;
    virtual bool isCallUnit() const;
    virtual bool isNotMoveUnit() const;
    virtual bool isAir() const;
    virtual bool isGround() const;
    virtual bool isStructure() const;
    virtual bool isHeroic() const;
    virtual bool isWorker() const;
    virtual bool isNoSave() const;
    virtual bool isBattle() const;
    virtual bool isInvincible() const;
    virtual void reorder(int /*z*/) {}

    using IRTSTick::tick;
    // Deactivates the current behaviour and activates the new one; null is ignored.
    void setState(IRTSState* state);
    IRTSState* getState() const { return state_; }
    float caculatePointDistance(const platform::Vec2& point) const;
    int getWeaponCount() const;
    void addWeapon(IRTSWeapon* weapon);
    const std::vector<IRTSWeapon*>& getWeapons() const { return weapons_; }
    // Takes the first affordable energy weapon of the list, else the first weapon.
    void switchWeapon();

    // Feeds the unit's deciding state (model, mover, weapons, skill states, behaviour)
    // into the battle hash, as the piece "unit N" (N the id the hash knows it by).
    void hashState(RTSBattleHash& hash) const;
    // The same pieces within the caller's scope (shots are known by their place in the pool).
    void hashPieces(RTSBattleHash& hash) const;

protected:
    IRTSDisplay* display_ = nullptr;          // owned while displayOwned_
    // A display the unit made itself is the unit's, a structure's too; a display that a
    // building of the base gives its battle half stays the building's.
    bool displayOwned_ = false;
    IRTSMove* mover_ = nullptr;               // owned
    IRTSState* previousState_ = nullptr;      // shared behaviours
    IRTSState* state_ = nullptr;
    IRTSWeapon* weapon_ = nullptr;            // owned when the list is empty
    std::vector<IRTSWeapon*> weapons_;        // owned
    IRTSPlayer* ownerPlayer_ = nullptr;       // not owned
    IRTSUnitModel* model_ = nullptr;          // owned

private:
    IRTSUnit(const IRTSUnit&) = delete;
    IRTSUnit& operator=(const IRTSUnit&) = delete;
};

} // namespace Quarvel
