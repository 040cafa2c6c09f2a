#pragma once

#include "Engine/Unit/IRTSTick.h"

namespace Quarvel {

class IRTSWeaponModel;
class RTSBattleHash;

// What a unit fights with: it keeps a target unit or aim point, measures the distance to
// it and says whether it is within view, pursuit and attack range. The weapon owns its
// model.
class IRTSWeapon : public IRTSTick {
public:
    explicit IRTSWeapon(IRTSUnit* owner) : owner(owner) {}
    ~IRTSWeapon() override;

    // Searches a target; none in this base.
    virtual IRTSUnit* findTarget(bool /*force*/) { return nullptr; }
    virtual bool fire() { return false; }
    // Drops the target and aim point; with findNew, answers a newly found target.
    virtual IRTSUnit* targetGone(bool findNew);
    // Whether the target is still one this weapon may hit.
    virtual bool checkTarget();
    virtual bool isTargetInAttackRange();
    virtual bool isTargetInViewRange();
    virtual bool isTargetInPursuitRange();
    // Measures the distance from the owner to the aim point, else to the target.
    virtual void updateTargetDistance();
    virtual IRTSWeaponModel* getModel() const { return model; }
    virtual void setModel(IRTSWeaponModel* weaponModel);

    IRTSUnit* getOwner() const { return owner; }

    // Feeds the weapon's deciding state into the battle hash.
    void hashState(RTSBattleHash& hash) const;

protected:
    IRTSWeaponModel* model = nullptr;   // owned
    IRTSUnit* owner;                    // not owned

private:
    IRTSWeapon(const IRTSWeapon&) = delete;
    IRTSWeapon& operator=(const IRTSWeapon&) = delete;
};

} // namespace Quarvel
