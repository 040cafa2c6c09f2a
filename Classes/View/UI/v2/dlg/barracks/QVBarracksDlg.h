#pragma once

#include <string>
#include <utility>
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
class QVItem;

// One unit type as a card of the arm selection: its research level, how many of it fill
// the barracks with the time and resources that takes less the refund of the housed
// units, or why it cannot be chosen. Tapping the card turns it to its confirmation face.
class QVBarracksCell : public QVTableViewCell {
public:
    // What the card offers.
    static constexpr int STATE_CHOOSABLE = 0;
    static constexpr int STATE_PRESENT_ARM = 1;
    static constexpr int STATE_SHORT = 2;

    static QVBarracksCell* create();
    bool init() override;
    void onEnter() override;

    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    // Confirms the card by its state: a tip, the missing resources offered, or the change.
    void preCreatUnits();
    // Disbands and refunds the housed units, records the new arm and queues a full
    // barracks of it; also the missing-resources dialog's callback.
    void creatUnits();
    void creatUnits(int, void*) { creatUnits(); }
    bool isPromptThis() const;
    bool isNotPromptThis() const;

    int getRow() const { return row_; }
    QVItem* getUnitItem() const;
    int getResearchLevel() const { return researchLevel_; }
    int getCapacity() const { return capacity_; }
    int getState() const { return state_; }
    bool isGreyed() const { return greyed_; }
    // The three totals the card shows: capacity x cost less the refund, at least 0.
    const int* getTotals() const { return totals_; }
    platform::Node* getMember(const std::string& name) const;
    // The names of the members the layout binds, in the layout's order.
    static const std::vector<const char*>& memberNames();

private:
    void computeTotals(QVBarracksFactory* barracks, QVItem* item);

    int row_ = -1;
    int itemId_ = 0;
    int researchLevel_ = 0;
    int capacity_ = 0;
    int state_ = STATE_CHOOSABLE;
    bool greyed_ = false;
    int totals_[3] = {0, 0, 0};
    std::vector<std::pair<std::string, platform::Node*>> bound_;   // not owned: in the layout root
};

// The arm selection of one barracks: every unit type as a card in a two-row table that
// scrolls sideways.
class QVBarracksDlg : public QVAbstractDialog {
public:
    static QVBarracksDlg* shared();   // created on first use and kept
    static void purge();
    static QVBarracksDlg* create();
    ~QVBarracksDlg() override;

    // The unit item of a row, looked up now; null past the list.
    QVItem* getDataByIndex(int index) const;
    int getUnitCount() const { return static_cast<int>(unitIds_.size()); }
    // The unit types of groups 1 to 3 by their order, read at each opening.
    void initUnitList();
    void showTable();
    // The barracks whose arm is chosen (kept by its entity id); null when it is gone.
    void setBarracks(QVBarracksFactory* barracks);
    QVBarracksFactory* getBarracks() const;
    void onBtnClose(platform::Ref*, int);
    void onBtnReturn(platform::Ref*, int);

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initUIReadOver() override;
    void onDialogEnter() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

    QVTableTemplate<QVBarracksCell>* getTable() const { return table_; }
    // The card on screen for a row; null when none is.
    QVBarracksCell* cellAt(int row) const;
    // The bound members of their kind; null when the layout has none such.
    platform::Label* getTitleLabel() const;
    platform::ControlButton* getCloseBtn() const;
    platform::ControlButton* getReturnBtn() const;
    // The members the layout binds.
    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVBarracksDlg();

    std::vector<int> unitIds_;   // item ids by row
    unsigned barracksId_ = 0;
    QVTableTemplate<QVBarracksCell>* table_ = nullptr;   // retained, created once
};

} // namespace Quarvel
