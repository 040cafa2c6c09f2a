#pragma once

#include <string>

#include "Game/RESOURCE_DATA_2.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// Another player's (or the computer's) base as the server lists it: the target of an
// attack or a visit, read from its record's keys.
class QVBaseObject : public platform::Ref {
public:
    // Battle kinds ("bt"): a player's base, a computer-held fort, an alliance battle.
    static constexpr int BATTLE_TYPE_PLAYER = 1;
    static constexpr int BATTLE_TYPE_PVE = 2;
    static constexpr int BATTLE_TYPE_UNION = 3;

    // A null record gives the defaults.
    explicit QVBaseObject(QVData* record);

    int getBaseId() const { return baseId_; }
    int getUserId() const { return userId_; }
    // The fort id "ld" of a world-map target; 0 for none.
    int getFortId() const { return fortId_; }
    const std::string& getName() const { return name_; }
    int getLevel() const { return level_; }
    int getBattleType() const { return battleType_; }
    // The base's resources r1..r5 (RESOURCE_TYPE 0..4), the lootable ones where given.
    int getResource(int type) const {
        return type >= 0 && type < 5 ? *const_cast<RESOURCE_DATA_2&>(resources_).stock(type) : 0;
    }

private:
    int baseId_ = 0;          // "id"
    int userId_ = 0;          // "u"
    int fortId_ = 0;          // "ld"
    std::string name_;        // "n"
    int level_ = 0;           // "l"
    int battleType_ = BATTLE_TYPE_PLAYER;   // "bt"
    RESOURCE_DATA_2 resources_;             // "r1".."r5", each replaced by "rr1".."rr5"
};

} // namespace Quarvel
