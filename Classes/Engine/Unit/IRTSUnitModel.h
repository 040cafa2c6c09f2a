/*
 * Keeps one unit's state as plain values behind getters and setters, and tells the static
 * RTSUnitGrid when a value it is concerned with changes. Config, id, container and the attribute
 * word report through touch, the 2D position through moved, and a real change of the alive flag
 * through lifeChanged. The other setters just store, without clamping and without adjusting
 * related fields. Subclasses can write the protected fields directly, but doing so skips the grid
 * calls, so those fields should go through their setters once the model is in use.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Engine/Unit/RTSUnitGrid.h"
#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSUnit;
class QVItem;
class RTSBattleHash;

// A battle unit's changing data: its type, id, position, life, energy, level, ranges and
// the flags cached from its type, filled from the unit entity record.
class IRTSUnitModel {
public:
    // Virtual so that a subclass such as RTSHeroModel can be deleted through a pointer to this
    // type.
    virtual ~IRTSUnitModel() = default;

    // Hands out a writable pointer even from a const model. The record is not a private copy, so a
    // write through it shows for every holder of the same record.
    virtual RTSConfig::RTSCfgUnit* getConfig() const { return config; }
    // Replaces the pointer only: the cached flags, maxEnergy and other values taken from a config
    // keep their old contents until their own setters run.
    virtual void setConfig(RTSConfig::RTSCfgUnit* unitType) {
        config = unitType;
        RTSUnitGrid::touch(this);
    }
    virtual QVItem* getConfig2() const { return item; }
    // RTSHeroModel::initObject reads quality and skill id from this item, so it has to be set by
    // the time those lines run.
    virtual void setConfig2(QVItem* configItem) { item = configItem; }
    virtual uint32_t getId() const { return id; }
    virtual void setId(uint32_t unitId) {
        id = unitId;
        RTSUnitGrid::touch(this);
    }
    virtual const std::string& getType() const { return type; }
    // Returns a reference to the field, so a caller who keeps it sees later moves; copy it to
    // remember where the unit was.
    virtual const platform::Vec2& getPosition() const { return position; }
    virtual void setPosition(const platform::Vec2& point) {
        // Stored before the grid is told, so that moved can read the new place from the model.
        position = point;
        RTSUnitGrid::moved(this);
    }
    virtual const platform::Vec3& getPosition3D() const { return position3D; }
    // Independent of the 2D position: neither setter updates the other, and this one does not
    // notify the grid.
    virtual void setPosition3D(const platform::Vec3& point) { position3D = point; }
    virtual unsigned getQuantity() const { return quantity; }
    virtual void setQuantity(unsigned value) { quantity = value; }
    virtual unsigned getReliveTime() const { return reliveTime; }
    virtual void setReliveTime(unsigned value) { reliveTime = value; }
    virtual unsigned getDeployCap() const { return deployCap; }
    virtual void setDeployCap(unsigned value) { deployCap = value; }
    virtual unsigned getStance() const { return stance; }
    virtual void setStance(unsigned value) { stance = value; }
    virtual const platform::Vec2& getStartingPoint() const { return startingPoint; }
    virtual void setStartingPoint(const platform::Vec2& point) { startingPoint = point; }
    virtual IRTSUnit* getLastAttacker() const { return lastAttacker; }
    virtual void setLastAttacker(IRTSUnit* unit) { lastAttacker = unit; }
    virtual unsigned getContainer() const { return container; }
    // RTSHero::setContainer stores through here and then adds the hero to the unit manager or
    // removes it. Calling this directly changes the number without that step.
    virtual void setContainer(unsigned value) {
        container = value;
        RTSUnitGrid::touch(this);
    }
    virtual unsigned getAttackableSize() const { return attackableSize; }
    virtual void setAttackableSize(unsigned value) { attackableSize = value; }
    virtual bool getCallUnitRemoving() const { return callUnitRemoving; }
    virtual void setCallUnitRemoving(bool removing) { callUnitRemoving = removing; }
    // Asks the virtual getter, not the field, so an override or an unknown stored type is
    // respected.
    virtual bool isCallUnit() const { return getCallUnitLimitType() != 0; }
    virtual int64_t getUnitEventCD(int event) const;
    // Replaces an earlier value for the same event; storing 0 still leaves an entry, which is
    // hashed although it reads like a missing one.
    virtual void setUnitEventCD(int event, int64_t value) { unitEventCD[event] = value; }
    virtual void clearUnitEventCD() { unitEventCD.clear(); }
    // 1 by shots, 2 by time; anything else stored reads as 0 (not a called unit).
    virtual int getCallUnitLimitType() const {
        return callUnitLimitType == 1 || callUnitLimitType == 2 ? callUnitLimitType : 0;
    }
    virtual void setCallUnitLimitType(int value) { callUnitLimitType = value; }
    virtual float getCallUnitLimitAmount() const { return callUnitLimitAmount; }
    virtual void setCallUnitLimitAmount(float value) { callUnitLimitAmount = value; }

    // Plain fields without slots of their own.
    void setType(const std::string& typeId) { type = typeId; }
    // A float, but RTSHero drops the fraction when it looks up the repair time: 3.9 counts as
    // level 3.
    float getLevel() const { return level; }
    void setLevel(float value) { level = value; }
    float getLevelCap() const { return levelCap; }
    void setLevelCap(float value) { levelCap = value; }
    float getViewRange() const { return viewRange; }
    void setViewRange(float value) { viewRange = value; }
    float getPursuitRange() const { return pursuitRange; }
    void setPursuitRange(float value) { pursuitRange = value; }
    float getLife() const { return life; }
    // Does not touch the alive flag or compare with maxLife. Setting 0 here leaves isAlive() true
    // until setAlive(false) is called.
    void setLife(float value) { life = value; }
    float getMaxLife() const { return maxLife; }
    void setMaxLife(float value) { maxLife = value; }
    float getLifeShield() const { return lifeShield; }
    void setLifeShield(float value) { lifeShield = value; }
    float getEnergy() const { return energy; }
    void setEnergy(float value) { energy = value; }
    float getMaxEnergy() const { return maxEnergy; }
    // RTSHerosUtility sets this to the price of a hero's skill. Lowering it does not cut energy
    // already held.
    void setMaxEnergy(float value) { maxEnergy = value; }
    float getAttackRadius() const { return attackRadius; }
    void setAttackRadius(float value) { attackRadius = value; }
    bool isAlive() const { return alive; }
    void setAlive(bool value) {
        // Repeating the current value is no change and must not reach the grid. A new model starts
        // alive, so a first setAlive(true) does nothing.
        if (alive == value) return;
        alive = value;
        RTSUnitGrid::lifeChanged();
    }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }

    // The attribute flags cached from the unit type.
    bool isAir() const { return air; }
    bool isStructure() const { return structure; }
    bool isHeroic() const { return heroic; }
    bool isInvincible() const { return invincible; }
    bool isGround() const { return ground; }
    bool isResource() const { return resource; }
    bool isWorker() const { return worker; }
    bool isNoSave() const { return noSave; }
    // A unit that lives only on this device (a drawn hero paid out as resources, say).
    void setNoSave(bool value) { noSave = value; }
    bool isCombat() const { return combat; }
    bool isTrap() const { return trap; }
    // Caches the flags from a static attribute word (RTS_UNIT_STATIC_ATTRIBUTES).
    void setAttributes(uint32_t attributes);

    // Feeds the model's deciding values into the battle hash.
    virtual void hashState(RTSBattleHash& hash) const;

protected:
    // The fields, under the number the hash knows the unit by.
    void hashFields(RTSBattleHash& hash, int64_t knownId) const;

    RTSConfig::RTSCfgUnit* config = nullptr;   // not owned
    QVItem* item = nullptr;                    // not owned
    uint32_t id = 0;
    std::string type;
    platform::Vec2 position;
    platform::Vec3 position3D;
    unsigned quantity = 0;
    unsigned reliveTime = 0;
    unsigned deployCap = 0;
    unsigned stance = 0;
    platform::Vec2 startingPoint;
    // Borrowed, so it must not be followed after that unit is deleted.
    IRTSUnit* lastAttacker = nullptr;   // not owned
    unsigned container = 0;
    unsigned attackableSize = 0;
    float level = 0;
    float levelCap = 0;
    float viewRange = 0;
    float pursuitRange = 0;
    float life = 0;
    float maxLife = 0;
    float lifeShield = 0;
    float energy = 0;
    float maxEnergy = 0;
    float attackRadius = 0;
    bool air = false, structure = false, heroic = false, invincible = false, ground = false;
    bool resource = false, worker = false, noSave = false, combat = false, trap = false;
    bool alive = true;
    bool selected = false;
    int callUnitLimitType = 0;
    float callUnitLimitAmount = 0;
    bool callUnitRemoving = false;
    std::map<int, int64_t> unitEventCD;

private:
    // Lets the grid keep its own bookkeeping inside the model, where nothing else in the class
    // reads or writes it.
    friend class RTSUnitGrid;
    // Where the battle's spatial index files the model.
    int gridSlot_ = -1;
    unsigned gridGeneration_ = 0;
};

} // namespace Quarvel
