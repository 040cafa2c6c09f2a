#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSPlayer;

// Whether a player has a given hero in the battle, for the attack mode's hero skills.
class RTSHeroesManager {
public:
    static RTSHeroesManager* shared();   // created on first use
    static void purge();
    virtual ~RTSHeroesManager() = default;

    // The player has a hero of the type in the battle.
    virtual bool isAttached(IRTSPlayer* player, int heroType);
    virtual bool isHero(int unitType);
    // The player's hero of the type fires a volley of each of its weapons paid with the
    // fifth resource at the ground point; always false.
    virtual bool fireHeroSkill(IRTSPlayer* player, int heroId, const platform::Vec2& point);

private:
    RTSHeroesManager() = default;
};

} // namespace Quarvel
