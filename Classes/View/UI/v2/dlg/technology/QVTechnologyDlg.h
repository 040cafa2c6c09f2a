#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVBuilding;

// The technology dialog: what the technology centre's academy can research.
class QVTechnologyDlg : public platform::Ref {
public:
    static QVTechnologyDlg* shared();   // created on first use
    static void purge();
    ~QVTechnologyDlg() override;

    // The technology centre the dialog researches in.
    void setBuilding(QVBuilding* building);
    QVBuilding* getBuilding() const { return building_; }
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVTechnologyDlg() = default;

    QVBuilding* building_ = nullptr;   // retained
    unsigned openCount_ = 0;
};

} // namespace Quarvel
