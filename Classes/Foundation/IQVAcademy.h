#pragma once

#include <vector>

namespace Quarvel {

class QVData;

// What the layers below the model ask of the research: the level a unit type has reached
// (items, battle units and the game world read it), the research table's part in loading,
// saving, attacking and recording a base, and its once-a-second countdown. The academy
// installs itself when the game starts; until then, and in the tests of the layers below
// it, nothing has been researched: every level is 0 and nothing is written.
class IQVAcademy {
public:
    // The installed academy (made on first use), or the one that knows no research.
    static IQVAcademy* shared();
    // Installs the accessor of the academy, which a restart may make anew; null goes back
    // to the one that knows no research.
    static void install(IQVAcademy* (*academy)());

    virtual ~IQVAcademy() = default;

    virtual void clear() {}
    virtual void setup(QVData*) {}
    virtual void exportData(QVData*) const {}
    virtual void exportData(std::vector<int>&, bool) const {}
    virtual void diff(QVData*) {}
    virtual void clearSaveStatus() {}
    virtual void prepareAttackData(QVData*) {}
    virtual int getLevel(int, bool) const { return 0; }
    virtual bool isResearching() const { return false; }
    virtual void setState(int, bool) {}
    virtual void tick(float) {}
};

} // namespace Quarvel
