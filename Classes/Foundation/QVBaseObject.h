#pragma once

#include <map>
#include <string>

#include "Foundation/RESOURCE_DATA_2.h"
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
    ~QVBaseObject() override;

    int getBaseId() const { return baseId_; }
    const std::string& getName() const { return name_; }
    const std::string& getUnionName() const { return unionName_; }
    int getUserId() const { return userId_; }
    int getLevel() const { return level_; }
    int getLt() const { return lt_; }
    // The base's resources r1..r5 (RESOURCE_TYPE 0..4), the lootable ones where given.
    int getResource(int type) const {
        return type >= 0 && type < 5 ? *const_cast<RESOURCE_DATA_2&>(resources_).stock(type) : 0;
    }
    int getLid() const { return lid_; }
    int getFlag() const { return flag_; }
    int getHonor() const { return honour_; }
    const std::string& getUnionIcon() const { return unionIcon_; }
    bool getHr() const { return hr_; }
    bool getR() const { return r_; }
    int getIr() const { return ir_; }
    // The heroes and their units of a battle report, by hero type: records {"heroType",
    // "unitType", "deployCount", "deadCount"}, borrowed.
    const std::map<int, QVData*>& getHeroesAndUnits() const { return heroes_; }
    bool isRNotOne() const { return rNotOne_; }
    int getAhn() const { return ahn_; }
    int getA() const { return a_; }
    int getSt() const { return st_; }
    int getD() const { return d_; }
    int getBattleType() const { return battleType_; }
    // The fort id "ld" of a world-map target; 0 for none.
    int getFortId() const { return ld_; }
    int getLd() const { return ld_; }

private:
    QVBaseObject(const QVBaseObject&) = delete;
    QVBaseObject& operator=(const QVBaseObject&) = delete;
    void readHeroes(const std::string& text);

    int baseId_ = 0;           // "id"
    std::string name_;         // "n"
    std::string unionName_;    // "un"
    int userId_ = 0;           // "u"
    int level_ = 0;            // "l"
    int lt_ = 0;               // "lt"
    RESOURCE_DATA_2 resources_;   // "r1".."r5", each replaced by "rr1".."rr5"
    int lid_ = 0;              // "lid"
    int flag_ = 0;             // "f"
    int honour_ = 0;           // "hn", replaced by "h"
    std::string unionIcon_;    // "ui"
    bool hr_ = false;          // "hr" equal to 1
    bool r_ = false;           // "r"
    int ir_ = -1;              // "ir"
    std::map<int, QVData*> heroes_;   // "al", one reference each
    bool rNotOne_ = true;      // false when "r" is the integer 1
    int ahn_ = 0;              // "ahn"
    int a_ = 0;                // "a"
    int st_ = 0;               // "st"
    int d_ = 0;                // "d"
    int battleType_ = BATTLE_TYPE_PLAYER;   // "bt"
    int ld_ = 0;               // "ld"
};

} // namespace Quarvel
