#pragma once

#include <vector>

#include "View/Dlg/QVSpeedUpDlg.h"

namespace Quarvel {

class QVData;

// Announces the repair of every damaged building after an attack, with the time it
// saves and its price. The repairs already run; the box buys nothing.
class QVRepairDlg : public QVSpeedUpDlg {
public:
    // The box for the entity manager's damage record ("buildingsDamaged", "timeSaving",
    // "cost"); null when it cannot be made.
    static QVRepairDlg* create(QVData* damage);
    ~QVRepairDlg() override;

    void onDialogEnter() override;
    void onBtnCredits() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    void onExit() override;

    QVData* getDamage() const { return damage_; }
    static const std::vector<QVRepairDlg*>& getOpened();
    static void clearOpened();

private:
    QVRepairDlg() = default;

    QVData* damage_ = nullptr;   // retained
};

} // namespace Quarvel
