/*
 * Collects text lines in memory during an attack and writes them to one file at its end.
 * startRecord empties both the file and the list, the record methods all add through append, which
 * limits the list, and endRecord joins what is left. Lines logged before startRecord are lost.
 */
#include "Engine/QVDebugLogManager.h"

#include <utility>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVStringUtil.h"

namespace Quarvel {

namespace {
QVDebugLogManager* s_manager = nullptr;
}

const char* const QVDebugLogManager::FILE_NAME = "debuglog";

QVDebugLogManager* QVDebugLogManager::shared() {
    if (!s_manager) s_manager = new QVDebugLogManager();
    return s_manager;
}

void QVDebugLogManager::purge() {
    // Nulling the pointer along with the release lets the next shared() build a new manager with
    // no lines.
    platform::releaseAndNull(s_manager);
}

void QVDebugLogManager::clear() {
    lines_.clear();
}

void QVDebugLogManager::startRecord() {
    // Overwriting the file at once keeps an earlier attack's log from being taken for this one if
    // endRecord is never reached.
    QVLocalFile::shared()->save(FILE_NAME, "");
    lines_.clear();
}

void QVDebugLogManager::recordInfo(DEBUGLOG_TYPE type, IRTSUnit* unit, float attackPower, float attackPowerAdd,
                                   int hp, int defendAdd, int maxHp, int shield, float speed, float maxSpeed,
                                   bool invincible) {
    // A null unit, or one without a model, is still logged, with id 0.
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    recordInfo(type, "", model ? model->getId() : 0, attackPower, attackPowerAdd, hp, defendAdd, maxHp, shield, speed,
               maxSpeed, invincible);
}

void QVDebugLogManager::recordInfo(DEBUGLOG_TYPE type, const std::string& unitType, uint32_t unitId,
                                   float attackPower, float attackPowerAdd, int hp, int defendAdd, int maxHp,
                                   int shield, float speed, float maxSpeed, bool invincible) {
    // The arguments must match the placeholders in order and type: the floats are widened for %f
    // and the unsigned id is cast for %d. A type other than AFTER is written as "before:".
    append(QVStringUtil::format(
        "{%s  type:%s, id:%d, attackPower:%f, attackPowerAdd:%f, hp:%d, defendAdd:%d, maxHp:%d, hudun:%d, "
        "speed\xEF\xBC\x9A%f, maxSpeed\xEF\xBC\x9A%f, IsInvincible:%s},",
        type == DEBUGLOG_TYPE_AFTER ? "after:" : "before:", unitType.c_str(), static_cast<int>(unitId),
        static_cast<double>(attackPower), static_cast<double>(attackPowerAdd), hp, defendAdd, maxHp, shield,
        static_cast<double>(speed), static_cast<double>(maxSpeed), invincible ? "true" : "false"));
}

void QVDebugLogManager::recordLines(const std::string& text) {
    append(text);
}

// At 4000 lines the oldest 1000 are dropped before the new one goes in, which leaves 3001; the
// next trimming is then 999 lines away.
void QVDebugLogManager::append(std::string line) {
    // Dropping a block at a time keeps the trimming cheap per line.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 4);
    lines_.push_back(std::move(line));
}

// The lines stay in memory after the save, so they can still be read until clear or startRecord.
// With no lines the file holds "{}".
void QVDebugLogManager::endRecord() {
    std::string text = "{";
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines_[i];
    }
    text += "}";
    QVLocalFile::shared()->save(FILE_NAME, text);
}

} // namespace Quarvel
