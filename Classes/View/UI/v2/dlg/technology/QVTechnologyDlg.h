#pragma once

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

class QVBuilding;
class QVData;
class QVItem;
class QVLabelElement;

// One research card: the item's portrait and research level, and either the cost and
// time of its next research or why it cannot be researched now. A tap opens the research
// dialog, its information button the unit information.
class QVTechnologyCell : public QVTableViewCell {
public:
    // The cost labels: time, metal, oil, uranium.
    static constexpr int kLabelCount = 4;

    static QVTechnologyCell* create();
    ~QVTechnologyCell() override;
    bool init() override;
    void onEnter() override;

    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // The item's "upgradeTime" at its present research level: the time of the next research.
    int getUpgradeTime() const;
    // Researches straight from the card: a refusal tip, the missing resources offered, or
    // the research started.
    void onBtnUnlockOrUpgrageClicked();
    void onBtnUpgradeCallBack();
    void onBtnUpgradeCallBack(int, void*) { onBtnUpgradeCallBack(); }

    int getRow() const { return row_; }
    // The card's item, looked up in the tables now; null when none is drawn.
    QVItem* getItem() const;
    int getLevel() const { return level_; }
    bool isLocked() const { return locked_; }
    // "r1", "r2", "r3" and "time" of the next research, as last shown.
    QVData* getCost() const { return cost_; }
    // Label 0 time, 1 metal, 2 oil, 3 uranium; null before the first unlocked drawing.
    QVLabelElement* getResourceLabel(int index) const {
        return index >= 0 && index < kLabelCount ? labels_[index] : nullptr;
    }
    platform::Node* getInfoTarget() const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    // The tip of a locked card: its reason, or the busy check's when it shows none.
    void showReason();
    void makeLabels();

    int row_ = -1;
    int itemId_ = 0;
    int level_ = 0;
    bool locked_ = true;
    QVData* cost_ = nullptr;   // retained, made once
    QVLabelElement* labels_[kLabelCount] = {nullptr, nullptr, nullptr, nullptr};   // retained, made once
    float imageY_ = 0;         // the portrait's height in the layout
    bool imageYRead_ = false;
    platform::Node* nodeImg = nullptr;   // the bound members live in the layout root
    platform::Node* lblCount = nullptr;
    platform::Node* imgInfo = nullptr;
    platform::Node* imgBg = nullptr;
    platform::Node* lblTishi = nullptr;
    platform::Node* nodeRes = nullptr;
    platform::Node* lock = nullptr;
};

// Everything the academy of the technology centre researches: the units, the two mines
// and the technologies as cards of a two-row table that scrolls sideways. While a
// research runs the title says so and every card is grey.
class QVTechnologyDlg : public QVAbstractDialog {
public:
    // The tutorial's research step; its data is the unit type to research.
    static constexpr int kPromptResearch = 110000;

    static QVTechnologyDlg* shared();   // created on first use and kept
    static void purge();
    static QVTechnologyDlg* create();
    ~QVTechnologyDlg() override;

    // The technology centre that opened the dialog, kept by its entity id; null when gone.
    void setBuilding(QVBuilding* building);
    QVBuilding* getBuilding() const;
    unsigned getOpenCount() const { return openCount_; }

    // The rows, read afresh at each opening: the item ids in configured order.
    void initUnitList();
    void showTable();
    // The row's item, looked up in the tables now; null at or beyond the row count.
    QVItem* getDataByIndex(int row) const;
    int getRowCount() const { return static_cast<int>(itemIds_.size()); }
    int getPromptRow() const { return promptRow_; }

    static bool needPromptRD();
    bool isNeedPromptRDInCell(int row) const;
    bool isNeedPromptRD(int type) const;

    void onBtnClose(platform::Ref*, int);
    void onBtnReturn(platform::Ref*, int);

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    void tick(float dt) override;
    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initUIReadOver() override;
    void initEvents() override {}
    void onDialogEnter() override;
    void onDialogExit() override {}
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

    QVTableTemplate<QVTechnologyCell>* getTable() const { return table_; }
    // The card on screen for a row; null when none is.
    QVTechnologyCell* cellAt(int row) const;
    // The bound title of its kind; null when the layout has none such.
    platform::Label* getTitleLabel() const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVTechnologyDlg();
    platform::ControlButton* cornerButton(const char* name) const;

    unsigned buildingId_ = 0;
    unsigned openCount_ = 0;
    std::vector<int> itemIds_;   // by row; ids, so that no item outlives new tables
    int promptRow_ = 0;
    QVTableTemplate<QVTechnologyCell>* table_ = nullptr;   // retained, made at the first showing
};

} // namespace Quarvel
