#include "Model/QVAcademy.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVAcademy* instance = nullptr;
}

QVAcademy* QVAcademy::shared() {
    if (!instance) instance = new QVAcademy();
    return instance;
}

void QVAcademy::purge() {
    delete instance;
    instance = nullptr;
}

void QVAcademy::clear() {
    tickCount_ = 0;
    researching_ = false;
    levels_.clear();
    armyLevels_.clear();
    timesLeft_.clear();
    totalTimes_.clear();
}

int QVAcademy::getLevel(int type, bool army) const {
    const std::unordered_map<int, int>& table = army ? armyLevels_ : levels_;
    auto it = table.find(type);
    return it == table.end() ? 0 : it->second;
}

void QVAcademy::setLevel(int type, int level, bool army) {
    (army ? armyLevels_ : levels_)[type] = level;
}

void QVAcademy::tick(float) {
    QVCallLog::note("QVAcademy::tick");
    ++tickCount_;
}

int QVAcademy::getTime(int type) const {
    auto it = timesLeft_.find(type);
    return it == timesLeft_.end() ? 0 : it->second;
}

int QVAcademy::getTotalTime(int type) const {
    auto it = totalTimes_.find(type);
    return it == totalTimes_.end() ? 0 : it->second;
}

void QVAcademy::setResearchTime(int type, int secondsLeft, int totalSeconds) {
    timesLeft_[type] = secondsLeft;
    totalTimes_[type] = totalSeconds;
}

} // namespace Quarvel
