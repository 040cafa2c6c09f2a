#pragma once

#include <map>
#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVData;
class QVBattleViewUnitCell;

// The window that closes an attack outside the tutorial: won or lost, the stars, the
// destruction, the loot taken from the base centre and the attacker's lost units; its
// one way out leads back to the own base.
class QVAttackResultDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/QVAttackResultDlg.kvti";
    static constexpr const char* kStarEmpty = "kvtResources/kvtpng_star_bg.png";
    static constexpr const char* kStarFull = "kvtResources/kvtpng_star.png";

    static QVAttackResultDlg* shared();   // created on first use
    static QVAttackResultDlg* create();
    static void purge();
    ~QVAttackResultDlg() override;

    platform::Node* createDialog() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // The record of a lost-unit row ("type", "unittype", "count"), or null.
    QVData* getDataByIndex(int row) const;
    // Holds the record for the row (null empties it).
    void setDataByIndex(int row, QVData* record);
    void clearRows();
    size_t getRowCount() const { return rows_.size(); }
    // Rebuilds the lost-unit rows from the attack session's death counts and shows them.
    void showUnitTable();
    QVTableTemplate<QVBattleViewUnitCell>* getUnitTable() const { return table_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVAttackResultDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void showLoot(int stars);

    std::map<int, QVData*> rows_;   // each retained
    QVTableTemplate<QVBattleViewUnitCell>* table_ = nullptr;   // retained once made
};

} // namespace Quarvel
