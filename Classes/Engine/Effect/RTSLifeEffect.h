#pragma once

#include "Engine/Effect/IRTSEffect.h"

namespace Quarvel {

// How getActualLifeDelta combines a value with a share of maximum life.
enum RTS_LIFE_PERCENTAGE_TYPE {
    RTS_LIFE_PERCENTAGE_TYPE_MORE = 1,   // same sign: the larger; opposite: the positive
    RTS_LIFE_PERCENTAGE_TYPE_LESS = 2,   // same sign: the smaller; opposite: the negative
};

// Every change of life a weapon, ability or skill causes: a hit chance by distance, the
// attacker's bonuses, an area with falloff, additions, a share of maximum life, armour,
// flat bonuses, absorbing charges, the change itself and a recoil on the attacker.
class RTSLifeEffect : public IRTSEffect {
public:
    static RTSLifeEffect* shared();   // created on first use
    static void purge();

    void applyEffect(IRTSEffectModel* model) override;
    static float getActualLifeDelta(float value, float share, int type);
    // The chance to hit at a distance, interpolated (and extrapolated) between the
    // chances at a weapon's minimum and maximum range; a weapon whose two ranges are equal
    // has no span to interpolate over and always hits.
    static float getHitChance(float c0, float c1, int minRange, int maxRange, float distance);

private:
    RTSLifeEffect() = default;
};

} // namespace Quarvel
