#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSEffect;
class IRTSEffectModel;
class IRTSPlayer;
class IRTSUnit;
class RTSBattleHash;
class RTSEffectModel;

// Applies lists of effect ids: for each id a pooled effect model with a private copy of
// the effect record (upgraded for the applying unit), the effect's chance drawn from the
// battle generator, and the effect object of its type.
class RTSEffectFactory {
public:
    static RTSEffectFactory* shared();   // created on first use
    static void purge();
    virtual ~RTSEffectFactory();

    // Aimed at the target unit, or at the point without one; a life effect with an area
    // is aimed at the point (the impact) even with a target unit.
    virtual void applyEffects(IRTSUnit* source, IRTSUnit* target, const platform::Vec2& point,
                              const std::vector<std::string>& effects, const std::vector<std::string>& callHistory,
                              const std::vector<uint32_t>& targetHistory, IRTSUnit* link);
    virtual void applyEffects(IRTSUnit* source, IRTSUnit* target, const std::vector<std::string>& effects,
                              const std::vector<std::string>& callHistory,
                              const std::vector<uint32_t>& targetHistory, IRTSUnit* link);
    virtual void applyEffects(IRTSUnit* source, const platform::Vec2& point, const std::vector<std::string>& effects,
                              const std::vector<std::string>& callHistory,
                              const std::vector<uint32_t>& targetHistory, IRTSUnit* link);
    // Does nothing.
    virtual void applyEffects(IRTSPlayer* player, const platform::Vec2& point, const std::vector<std::string>& effects);

    // The effect object of an RTS_EFFECT_TYPE, or null (the order-target type has none).
    static IRTSEffect* getEffect(int type);
    // A free model of the effect id, in use and reset, or null for an unknown id.
    IRTSEffectModel* getEffectModel(const std::string& id, IRTSUnit* unit);
    // Whether the unit's type is one of the record's match ids (all types when it has none).
    static bool matchTargetId(IRTSUnit* unit, const RTSConfig::RTSCfgEffect* definition);
    // The units an area effect affects: those within the radius around the center by the
    // record's filters and the model's priorities (the source excluded), then the target
    // unit (or the source with applyCurrentUnit when honoured) unless found already.
    // False when the effect has no player or no center.
    static bool getAreaUnits(IRTSEffectModel* model, int radius, bool honourApplyCurrent,
                             std::vector<IRTSUnit*>& out);
    // The effect's center: the target unit's position, else the target point.
    static platform::Vec2 getCenter(IRTSEffectModel* model);
    // The product of the amounts of the record's additions whose filters the unit passes.
    static float getAdditionFactor(IRTSEffectModel* model, IRTSUnit* unit);

    // Deletes every pooled model; when a battle is torn down.
    void clear();
    const std::vector<RTSEffectModel*>& getPool() const { return pool_; }

    // Feeds the models in use into the battle hash.
    void hashState(RTSBattleHash& hash) const;

private:
    RTSEffectFactory() = default;
    RTSEffectFactory(const RTSEffectFactory&) = delete;
    RTSEffectFactory& operator=(const RTSEffectFactory&) = delete;

    enum class Aim { TargetAndPoint, Target, Point };
    void apply(Aim aim, IRTSUnit* source, IRTSUnit* target, const platform::Vec2& point,
               const std::vector<std::string>& effects, const std::vector<std::string>& callHistory,
               const std::vector<uint32_t>& targetHistory, IRTSUnit* link);

    std::vector<RTSEffectModel*> pool_;   // owned
};

} // namespace Quarvel
