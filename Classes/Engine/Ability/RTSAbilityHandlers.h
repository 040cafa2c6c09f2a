#pragma once

#include "Platform/Core/Ref.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSUnit;

// One kind of active ability of a unit's record. The battle gives these kinds no
// behaviour of their own: the handlers exist so that the factory can dispatch to them.
class IRTSAbility {
public:
    virtual ~IRTSAbility() = default;
    virtual void applyAbility(IRTSUnit* unit) = 0;
    virtual void tick(IRTSUnit* /*unit*/) {}
    virtual void applyButtonAction(IRTSUnit* /*unit*/, const RTSConfig::RTSCfgButton* /*button*/) {}
};

#define QV_ABILITY_HANDLER(Name)                                                          \
    class Name : public platform::Ref, public IRTSAbility {                               \
    public:                                                                               \
        static Name* create() { return platform::createAutoreleased<Name>(); }            \
        virtual bool init() { return true; }                                              \
        void applyAbility(IRTSUnit* /*unit*/) override {}                                 \
        void tick(IRTSUnit* /*unit*/) override {}                                         \
        void applyButtonAction(IRTSUnit* unit, const RTSConfig::RTSCfgButton* button) override; \
    };

QV_ABILITY_HANDLER(RTSAbilityResourceFactory)
QV_ABILITY_HANDLER(RTSAbilityResourceStorage)
QV_ABILITY_HANDLER(RTSAbilityContain)

#undef QV_ABILITY_HANDLER

// Training at a building: its completion and cancellation buttons reach it.
class RTSAbilityTraining : public platform::Ref, public IRTSAbility {
public:
    static RTSAbilityTraining* create() { return platform::createAutoreleased<RTSAbilityTraining>(); }
    virtual bool init() { return true; }
    void applyAbility(IRTSUnit* /*unit*/) override {}
    void tick(IRTSUnit* /*unit*/) override {}
    void applyButtonAction(IRTSUnit* unit, const RTSConfig::RTSCfgButton* button) override;
    virtual void completeUnit(IRTSUnit* /*unit*/) {}
    virtual void completeUpgrade(IRTSUnit* /*unit*/) {}
    virtual void completeAll(IRTSUnit* /*unit*/) {}
    virtual void cancelAll(IRTSUnit* /*unit*/) {}
    // Seconds of the wall clock: training times are real time, not battle time.
    virtual int64_t getSecondNow() const;
};

} // namespace Quarvel
