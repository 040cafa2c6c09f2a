#pragma once

#include <unordered_map>

namespace Quarvel {

// The research academy: the research levels of the player's units and of the attacking army.
class QVAcademy {
public:
    static QVAcademy* shared();   // created on first use
    static void purge();
    void clear();

    // Once a second.
    void tick(float dt);
    unsigned getTickCount() const { return tickCount_; }

    // The research level of a unit type: with the flag from the attacking army's table,
    // else from the player's research table; 0 for a type without an entry.
    int getLevel(int type, bool army) const;
    void setLevel(int type, int level, bool army);
    // The seconds left of the type's running research (0 when none) and the full time of
    // its next research (0 for a type without an entry).
    int getTime(int type) const;
    int getTotalTime(int type) const;
    void setResearchTime(int type, int secondsLeft, int totalSeconds);
    // Whether a research is running (the technology centre shows itself busy).
    bool isResearching() const { return researching_; }
    void setResearching(bool researching) { researching_ = researching; }

private:
    QVAcademy() = default;
    QVAcademy(const QVAcademy&) = delete;
    QVAcademy& operator=(const QVAcademy&) = delete;

    unsigned tickCount_ = 0;
    bool researching_ = false;
    std::unordered_map<int, int> levels_;       // the player's research
    std::unordered_map<int, int> armyLevels_;   // the attacking army's
    std::unordered_map<int, int> timesLeft_;     // seconds left by unit type
    std::unordered_map<int, int> totalTimes_;    // full research time by unit type
};

} // namespace Quarvel
