#pragma once

#include "Engine/Effect/IRTSEffect.h"

namespace Quarvel {

// The effects that act at once when applied. Each is a stateless object shared by every
// application of its type.
#define QV_INSTANT_EFFECT(Name)                          \
    class Name : public IRTSEffect {                     \
    public:                                              \
        static Name* shared();                           \
        static void purge();                             \
        void applyEffect(IRTSEffectModel* model) override; \
                                                         \
    private:                                             \
        Name() = default;                                \
    };

// Energy of the units in an area, a flat amount or a share of their maximum.
QV_INSTANT_EFFECT(RTSEnergyEffect)
// Gives the units in an area one skill state made from the effect's amounts.
QV_INSTANT_EFFECT(RTSAddStateEffect)
// Calls units of a type onto the battlefield, aircraft from afar.
QV_INSTANT_EFFECT(RTSEffectCallUnits)
// Takes every skill state of one type from the target unit.
QV_INSTANT_EFFECT(RTSRemoveStateEffect)
// The life effect, then the source destroys itself.
QV_INSTANT_EFFECT(RTSSuicideEffect)
// A chain of shots from unit to unit, never the same unit twice.
QV_INSTANT_EFFECT(RTSFireWeaponEffect)
// Does nothing.
QV_INSTANT_EFFECT(RTSShockEffect)
// Applies the effect's params to the units in a sector before the source.
QV_INSTANT_EFFECT(RTSSectorEffect)
// Raises the life shield of the units in an area.
QV_INSTANT_EFFECT(RTSEffectAddLifeShield)
// Takes the life shield of the units in an area.
QV_INSTANT_EFFECT(RTSEffectClearLifeShield)

#undef QV_INSTANT_EFFECT

} // namespace Quarvel
