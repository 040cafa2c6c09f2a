#pragma once

#include <string>

namespace Quarvel {

// The gameplay moments that the battle engine and the game world report to the game
// analytics service: tutorial steps, heroes' skills in battle, buildings, research and
// production started or cancelled, and the end of an attack. The analytics model installs
// itself when the game starts; until then, and in the tests of the layers below it, a
// report goes nowhere.
class IQVTalkingDataModel {
public:
    enum RECORD_TYPE {
        RECORD_TYPE_START = 1,    // started, its cost charged
        RECORD_TYPE_CANCEL = 2,   // cancelled, refunded
    };

    // The installed analytics model (made on first use), or the one that reports nothing.
    static IQVTalkingDataModel* shared();
    // Installs the accessor of the analytics model, which a restart may make anew; null
    // goes back to the one that reports nothing.
    static void install(IQVTalkingDataModel* (*model)());

    virtual ~IQVTalkingDataModel() = default;

    virtual void newbieRecord(const std::string&, int) {}
    virtual void recordHeroSkill(int, const std::string&, int) {}
    virtual void buildingRecord(int, int, int) {}
    virtual void academyRecord(int, int) {}
    virtual void produceUnitRecord(int, int, int, int) {}
    virtual void pveAttackRecord(int, int, bool) {}
    virtual void pvpAttackRecord(int, int, int) {}
};

} // namespace Quarvel
