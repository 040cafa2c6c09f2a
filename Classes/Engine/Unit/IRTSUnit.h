#pragma once

namespace Quarvel {

class IRTSPlayer;
class IRTSUnitModel;

// A battle entity (soldier, hero, vehicle, projectile or a building's battle half): it
// owns its model of data and belongs to one battle player.
class IRTSUnit {
public:
    IRTSUnit() = default;
    virtual ~IRTSUnit();

    // The unit owns its model and deletes it with itself.
    virtual void setModel(IRTSUnitModel* model);
    virtual IRTSUnitModel* getModel() const { return model_; }

    virtual IRTSPlayer* getOwnerPlayer() const { return ownerPlayer_; }
    virtual void setOwnerPlayer(IRTSPlayer* player) { ownerPlayer_ = player; }

private:
    IRTSUnit(const IRTSUnit&) = delete;
    IRTSUnit& operator=(const IRTSUnit&) = delete;

    IRTSUnitModel* model_ = nullptr;
    IRTSPlayer* ownerPlayer_ = nullptr;   // not owned
};

} // namespace Quarvel
