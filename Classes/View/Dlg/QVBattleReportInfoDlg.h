#pragma once

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class QVBaseObject;
class QVBattlefieldUnitModel;
class QVData;

// One unit of a report's unit strip: the hero's icon on its quality's slot, the unit's
// small icon and how many of them died.
class QVBattleReportUnitCell : public QVTableViewItem {
public:
    static constexpr const char* kLayoutFile = "kvti/zhandou/zhandou_unit_cell.kvti";
    static constexpr const char* kSlotImage = "images/icon/slot_an.png";
    static QVBattleReportUnitCell* create();
    bool init() override;
    void onUpdate() override;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    platform::Node* slots_[4] = {};
    platform::Sprite* unitIcon_ = nullptr;   // a child of "nodeUnitImg" once made
};

// One report of the detailed list: who attacked, what was lost, when, how the defence
// went, the attacker's units, and the replay, share and revenge buttons.
class QVBattleReportInfoCell : public QVTableViewItem {
public:
    static constexpr const char* kLayoutFile = "kvti/zhandou/zhandou_info_cell.kvti";
    static QVBattleReportInfoCell* create();
    ~QVBattleReportInfoCell() override;
    bool init() override;
    void onEnter() override;
    void onUpdate() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // A gateway answer that nothing asks for: keeps the answer's "log" in the row's record.
    void battleLogOnSuccess(QVData* answer);

    QVBaseObject* getReport() const { return report_; }
    QVTableTemplate<QVBattleReportUnitCell>* getUnitTable() const { return unitTable_; }
    QVBattlefieldUnitModel* getUnitModel() const { return unitModel_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    platform::Node* member(const char* name) const { return memberNamed(name); }

    QVVoObject* row_ = nullptr;                 // retained
    QVBaseObject* report_ = nullptr;            // owned, read from the row's record
    QVBattlefieldUnitModel* unitModel_ = nullptr;   // owned once made
    QVTableTemplate<QVBattleReportUnitCell>* unitTable_ = nullptr;   // retained once made
    platform::Node* slots_[24] = {};
};

// The detailed list of the battle report panel's reports; a row's replay button starts
// the replay of that battle.
class QVBattleReportInfoDlg : public QVUIDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/zhandou/zhandou_info.kvti";

    static QVBattleReportInfoDlg* shared();   // created on first use, kept for the process
    static QVBattleReportInfoDlg* create();
    static void purge();
    ~QVBattleReportInfoDlg() override;

    platform::Node* createDialog() override;
    void initUIReadOver() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void showTable();
    // The panel's list changed: the rows shown follow it.
    void refresh();
    QVTableTemplate<QVBattleReportInfoCell>* getTable() const { return table_; }

private:
    QVBattleReportInfoDlg();
    platform::Node* lblTitle_ = nullptr;
    platform::Node* btnReturn_ = nullptr;
    platform::Node* nodeZhandou_ = nullptr;
    QVTableTemplate<QVBattleReportInfoCell>* table_ = nullptr;   // retained once made
};

} // namespace Quarvel
