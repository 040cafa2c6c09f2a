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
class Sprite;
}

namespace Quarvel {

class QVBarracksFactory;
class QVData;
class QVItem;

// One barracks of the quick refill: the hero who leads its army, its arm with the
// research level, and the housed units against the capacity with their bar.
class QVQuickAddUnitsCell : public QVTableViewItem {
public:
    static QVQuickAddUnitsCell* create();
    bool init() override;
    void onEnter() override;

    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // The arm shown, looked up in the tables now; null for a busy or empty barracks.
    QVItem* getUnitItem() const;
    // The barracks drawn, null when it is gone.
    QVBarracksFactory* getBarracks() const;
    bool isUnderConstruction() const;
    platform::Node* getMember(const std::string& name) const;
    // The green share of the army bar drawn last (its horizontal scale); null before.
    platform::Sprite* getArmyFill() const { return armyFill_; }

private:
    void drawHero(QVBarracksFactory* barracks);

    unsigned barracksId_ = 0;
    int unitItemId_ = 0;
    platform::Node* imgQuatity = nullptr;   // the bound members live in the layout root
    platform::Node* nodeImgHero = nullptr;
    platform::Node* lblLv = nullptr;
    platform::Node* nodeHeroStar = nullptr;
    platform::Node* lblUnitLv = nullptr;
    platform::Node* nodeImgUnit = nullptr;
    platform::Node* lblUnitNum = nullptr;
    platform::Node* nodeUnitNum = nullptr;
    platform::Node* imgInfo = nullptr;
    platform::Sprite* stars_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};   // children of "nodeHeroStar"
    platform::Sprite* armyFill_ = nullptr;   // a child of "nodeUnitNum"
};

// The quick refill of every short army: the barracks whose army misses units side by
// side, filled for resources (the confirmation dialog) or at once for credits.
class QVQuickAddInfoDlg : public QVAbstractDialog {
public:
    static QVQuickAddInfoDlg* shared();   // created on first use and kept
    static void purge();
    static QVQuickAddInfoDlg* create();
    ~QVQuickAddInfoDlg() override;

    // --- the army rule, shared with the confirmation ---
    // Producing, under construction or upgrading.
    static bool isUnderConstruction(const QVBarracksFactory* barracks);
    // The arm: the type of the housed units, else the arm recorded for the barracks;
    // null when neither.
    static QVItem* armOf(const QVBarracksFactory* barracks);
    static int housedOf(const QVBarracksFactory* barracks);
    // Units missing from a barracks that needs units (not busy, with an arm); else 0.
    static int missingOf(const QVBarracksFactory* barracks, QVItem** arm = nullptr);

    // Whether some barracks needs units, in the entity manager's order.
    bool isNeedAddUnits() const;
    void initInfo();
    void showTable();
    // Sums each short barracks' own price in credits and shows it.
    int getNeedCredits();
    // The barracks of a row, null beyond the list or when it is gone.
    QVBarracksFactory* getDataByIndex(int row) const;
    int getRowCount() const { return static_cast<int>(barracksIds_.size()); }
    const std::vector<unsigned>& getBarracksIds() const { return barracksIds_; }
    // The refill records {"type", "count", "lv", "id"} by running index.
    const std::map<int, QVData*>& getRecords() const { return records_; }
    int getCredits() const { return credits_; }
    void instatntConfirm();
    void instatntCallback(int, void*);

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    unsigned getOpenCount() const { return openCount_; }

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    void onDialogEnter() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;

    QVTableTemplate<QVQuickAddUnitsCell>* getTable() const { return table_; }
    // The card on screen for a row; null when none is.
    QVQuickAddUnitsCell* cellAt(int row) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVQuickAddInfoDlg() = default;
    void clearRecords();

    std::vector<unsigned> barracksIds_;   // the list, by row; entities are looked up when used
    std::map<int, QVData*> records_;      // each owned
    std::vector<unsigned> shortIds_;
    int credits_ = 0;
    unsigned openCount_ = 0;
    QVTableTemplate<QVQuickAddUnitsCell>* table_ = nullptr;   // retained, made at the first opening
    platform::Label* lblTitle = nullptr;   // each bound member retained by the binding
    platform::Node* nodeUnits = nullptr;
    platform::ControlButton* btnAddArmy = nullptr;
    platform::ControlButton* btnAddInstant = nullptr;
    platform::ControlButton* btnReturn = nullptr;
    platform::Label* lblNeedMoney = nullptr;
    platform::Label* lblTips = nullptr;
};

} // namespace Quarvel
