#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class IRTSUnit;

// When a value change of a unit is logged: before it or after it.
enum DEBUGLOG_TYPE {
    DEBUGLOG_TYPE_BEFORE = 2,
    DEBUGLOG_TYPE_AFTER = 3,
};

// An optional text log of unit values around the battle effects that change them,
// written to the file "debuglog" of the writable folder when the attack ends.
class QVDebugLogManager : public platform::Ref {
public:
    static const char* const FILE_NAME;   // "debuglog"

    static QVDebugLogManager* shared();   // created on first use
    static void purge();
    void clear();   // forgets the lines; the file stays

    // An attack starts: an empty file and no lines.
    void startRecord();
    // One line of the unit's values, with the unit model's type text and id.
    void recordInfo(DEBUGLOG_TYPE type, IRTSUnit* unit, float attackPower, float attackPowerAdd, int hp,
                    int defendAdd, int maxHp, int shield, float speed, float maxSpeed, bool invincible);
    void recordInfo(DEBUGLOG_TYPE type, const std::string& unitType, uint32_t unitId, float attackPower,
                    float attackPowerAdd, int hp, int defendAdd, int maxHp, int shield, float speed, float maxSpeed,
                    bool invincible);
    void recordLines(const std::string& text);   // appended as it stands
    // The attack mode ends: "{", the lines joined by newlines, and "}" go to the file.
    void endRecord();

    const std::vector<std::string>& getLines() const { return lines_; }

    // The most lines kept for one attack: beyond it the oldest go, so that a long battle,
    // which logs four lines per unit per hit, cannot fill the device's memory.
    static constexpr size_t kMaxLines = 4000;

private:
    QVDebugLogManager() = default;
    void append(std::string line);

    std::vector<std::string> lines_;
};

} // namespace Quarvel
