#pragma once

#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVBuilding;
class QVItem;
class QVWeaponFactory;

// Offers to finish a wait for credits: a building's construction, upgrade or repair, the
// running research of a unit type, or the whole production of a unit factory.
class QVSpeedUpDlg : public platform::Ref {
public:
    enum Kind { PRODUCTION, BUILDING, RESEARCH };

    static QVSpeedUpDlg* create(int productionType, QVWeaponFactory* factory);
    static QVSpeedUpDlg* create(QVBuilding* building);
    static QVSpeedUpDlg* create(QVItem* researchItem);

    void openDialog(bool withOverlay);
    // Confirms at once on the player's behalf when that was chosen for today; answers
    // whether the dialog stays.
    bool skipDlg();

    Kind getKind() const { return kind_; }
    int getProductionType() const { return productionType_; }
    QVBuilding* getBuilding() const { return building_; }
    QVItem* getResearchItem() const { return item_; }
    bool getOverlay() const { return overlay_; }
    unsigned getSkipAsked() const { return skipAsked_; }
    // The dialogs opened so far in the process, oldest first; kept until clearOpened().
    static const std::vector<QVSpeedUpDlg*>& getOpened();
    static void clearOpened();

private:
    QVSpeedUpDlg() = default;

    Kind kind_ = BUILDING;
    int productionType_ = 0;
    QVBuilding* building_ = nullptr;   // not retained: buildings outlive their dialogs
    QVItem* item_ = nullptr;           // a configuration item, kept by the tables
    bool overlay_ = false;
    unsigned skipAsked_ = 0;
};

} // namespace Quarvel
