#pragma once

#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// Announces the repair of every damaged building after an attack, with its time and price.
class QVRepairDlg : public platform::Ref {
public:
    // The dialog for the entity manager's damage record.
    static QVRepairDlg* create(QVData* damage);
    ~QVRepairDlg() override;

    void openDialog(bool withOverlay);

    QVData* getDamage() const { return damage_; }
    bool getOverlay() const { return overlay_; }
    static const std::vector<QVRepairDlg*>& getOpened();
    static void clearOpened();

private:
    QVRepairDlg() = default;

    QVData* damage_ = nullptr;   // retained
    bool overlay_ = false;
};

} // namespace Quarvel
