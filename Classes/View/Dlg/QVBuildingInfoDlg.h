#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVBuilding;

// The building dialog: a building's information or, in upgrade mode, its upgrade offer.
// So far it only keeps the building and the mode it was asked for and counts its openings;
// its screen comes with the dialog's own work.
class QVBuildingInfoDlg : public platform::Node {
public:
    static QVBuildingInfoDlg* shared();   // created and retained on first use
    static void purge();

    void setBuilding(QVBuilding* building) { building_ = building; }
    QVBuilding* getBuilding() const { return building_; }
    // True: information; false: the upgrade offer.
    void setMode(bool info) { infoMode_ = info; }
    bool getMode() const { return infoMode_; }
    void openDialog(bool withOverlay) {
        ++openCount_;
        overlay_ = withOverlay;
    }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVBuildingInfoDlg() = default;

    QVBuilding* building_ = nullptr;   // not owned: the entity manager's
    bool infoMode_ = true;
    bool overlay_ = false;
    unsigned openCount_ = 0;
};

} // namespace Quarvel
