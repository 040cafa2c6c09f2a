#pragma once

#include "Game/IQVMode.h"

namespace Quarvel {

// A battle on the viewed or loaded base: the battle's outcome is saved.
class QVModeAttack : public IQVMode {
public:
    static QVModeAttack* shared();
    static void purge();

    int name() const override { return 3; }
    // Nothing once the server has closed the battle.
    void saveBase(bool now) override;
    void onBaseSaved(QVData* answer) override;

private:
    QVModeAttack() = default;
};

} // namespace Quarvel
