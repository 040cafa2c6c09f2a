#pragma once

#include <map>
#include <string>
#include <vector>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/UI/v2/QVAbstractDialog.h"

namespace platform {
class ControlButton;
class Label;
}

namespace Quarvel {

class QVBarracksFactory;
class QVData;

// One barracks of the refill for resources: its arm, the units it misses, the arm's level.
class QVQuickAddArmyCell : public QVTableViewItem {
public:
    static QVQuickAddArmyCell* create();
    ~QVQuickAddArmyCell() override;
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;

    QVData* getEntry() const { return entry_; }
    platform::Node* getMember(const std::string& name) const;

private:
    QVData* entry_ = nullptr;   // retained
    platform::Node* nodeImg = nullptr;   // the bound members live in the layout root
    platform::Node* lblCount = nullptr;
    platform::Node* lblLv = nullptr;
};

// The quick refill for resources: what every short barracks misses, the resources it all
// costs, and on confirmation the missing units queued for normal production.
class QVQuickAddArmyDlg : public QVAbstractDialog {
public:
    static QVQuickAddArmyDlg* shared();   // created on first use and kept
    static void purge();
    static QVQuickAddArmyDlg* create();
    ~QVQuickAddArmyDlg() override;

    // The barracks of the overview, by their entity ids, in row order (a copy).
    void setData(const std::vector<unsigned>& barracksIds);
    const std::vector<unsigned>& getData() const { return barracksIds_; }
    void initInfo();
    void showTable();
    // The refill entry {"barrackId", "type", "count"} of a row; null beyond the entries.
    QVData* getDataByIndex(int row) const;
    int getEntryCount() const { return static_cast<int>(entries_.size()); }
    // True when the stocks cover the refill; otherwise the missing resources are offered.
    bool checkResources();
    void creatUnits();
    void creatUnits(int, void*) { creatUnits(); }
    void clearData();
    static bool isUnderConstruction(const QVBarracksFactory* barracks);
    const int* getTotals() const { return totals_; }

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    void onDialogEnter() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    QVTableTemplate<QVQuickAddArmyCell>* getTable() const { return table_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVQuickAddArmyDlg() = default;

    std::vector<unsigned> barracksIds_;
    std::map<int, QVData*> entries_;   // each owned
    int totals_[3] = {0, 0, 0};
    QVData* cost_ = nullptr;           // retained, made on first need
    QVTableTemplate<QVQuickAddArmyCell>* table_ = nullptr;   // retained, made at the first showing with entries
    platform::Node* nodeUnits = nullptr;   // each bound member retained by the binding
    platform::ControlButton* btnReturn = nullptr;
    platform::ControlButton* btnOK = nullptr;
    platform::Label* lblTitle = nullptr;
    platform::Label* lblTips = nullptr;
    platform::Label* lblMetal = nullptr;
    platform::Label* lblOil = nullptr;
    platform::Label* lblUranium = nullptr;
};

} // namespace Quarvel
