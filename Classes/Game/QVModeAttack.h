#pragma once

#include <string>

#include "Game/IQVMode.h"

namespace Quarvel {

// A battle on the viewed or loaded base: the battle's outcome is saved.
class QVModeAttack : public IQVMode {
public:
    static QVModeAttack* shared();
    static void purge();

    int name() const override { return 3; }
    // A base loaded straight into a battle: the army is spawned and the battle starts.
    void onBaseLoaded(QVData* answer) override;
    // The common export, the battle's loot within the free room and the attackers left.
    void exportData() override;
    // The battle's changes: damage to buildings, attackers gone, loot, the result.
    void diff(QVData* delta) override;
    // Nothing once the server has closed the battle.
    void saveBase(bool now) override;
    void onBaseSaved(QVData* answer) override;
    // The battle is over (the timer, the army): once per battle the result is reported,
    // shown and saved at once.
    void end() override;
    // The summary of the battle's statistics event: the attacker's user id, base id and
    // level, the defender's, and the seconds left.
    static std::string battleSummary();

private:
    QVModeAttack() = default;
};

} // namespace Quarvel
