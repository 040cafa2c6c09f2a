#pragma once

#include <map>
#include <string>
#include <vector>

#include "Model/QVHeroModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Dlg/hero/QVHeroWindow.h"
#include "View/UI/v2/QVAbstractDialog.h"

namespace Quarvel {

class QVBarUI;
class QVData;
class RTSHero;

// A card of the hero picking list: the hero's icon in its quality frame, its level, the
// selection tick, and the banner of a hero that serves in an army.
class QVSelectHeroCell : public QVTableViewItem {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/select_hero_cell.kvti";
    static QVSelectHeroCell* create();
    QVSelectHeroCell();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void drawCell(int row) override;
    void onUpdate() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    platform::Node* getMember(const std::string& name) const;
    RTSHero* getHero() const;
    bool isSelected() const { return selected_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    unsigned heroId_ = 0;   // the row's hero, looked up when used
    bool selected_ = false;
    QVHeroMembers members_;
};

// Picks heroes for one target hero: mode 1 feeds them to it (the bar previews the
// experience and the level it would reach), mode 2 exchanges heroes of its grade for the
// copies an evolution needs.
class QVSelectHeroDlg : public QVAbstractDialog {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/selectHero.kvti";
    static constexpr int MODE_FEED = 1;
    static constexpr int MODE_REDEEM = 2;
    static constexpr int kTopLevel = 50;

    static QVSelectHeroDlg* shared();
    static void purge();
    static QVSelectHeroDlg* create();
    ~QVSelectHeroDlg() override;

    void showDialog(RTSHero* hero, int mode);
    void refreshDialog(RTSHero* hero, int mode);
    RTSHero* getDataByIndex(int row) const;
    bool getStatusByIndex(int unitId);
    void setSelected(RTSHero* hero, bool selected);
    void toggleSelected(RTSHero* hero, bool selected);
    void toggleSelectedAll();
    void toggleCancelAll();
    void changeBottomView();
    void initUnitList();
    void showTable();
    static bool sortCmp(RTSHero* a, RTSHero* b);
    void callback(QV_HERO_REP result, QVData* answer);

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initEvents() override;
    void onDialogEnter() override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;

    RTSHero* getTarget() const;
    int getMode() const { return mode_; }
    int getSum() const { return sum_; }
    int getRowCount() const { return static_cast<int>(rows_.size()); }
    QVBarUI* getBar() const { return bar_; }
    QVTableTemplate<QVSelectHeroCell>* getTable() const { return table_; }
    // The card shown for the row, null when it is not on the screen.
    QVSelectHeroCell* cellAt(int row) const;
    // The selected unit ids, in ascending order.
    std::vector<int> selectedIds() const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVSelectHeroDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }
    void submit();

    // Heroes are kept by unit id: a request takes the consumed ones off the battle at once.
    unsigned targetId_ = 0;
    int mode_ = MODE_FEED;
    std::map<int, unsigned> rows_;
    std::map<int, bool> selection_;
    int sum_ = 0;
    QVBarUI* bar_ = nullptr;                            // retained, made once
    QVTableTemplate<QVSelectHeroCell>* table_ = nullptr;   // retained, made once
    platform::Node* contentNode_ = nullptr;             // retained
};

} // namespace Quarvel
