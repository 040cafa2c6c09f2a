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
class QVCoverFlow;
class RTSHero;

// One hero as a card of the assignment: icon, quality, level, stars and whether it leads
// this army, another one, or none.
class QVHeroSelectCell : public QVTableViewCell {
public:
    static QVHeroSelectCell* create();
    bool init() override;
    void onEnter() override;

    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    void setSelect(bool selected);

    int getRow() const { return row_; }
    int getState() const { return state_; }
    // The hero drawn, looked up now; null when none.
    RTSHero* getHero() const;
    platform::Node* getMember(const std::string& name) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    int row_ = -1;
    int state_ = 0;
    unsigned heroId_ = 0;
    unsigned barracksId_ = 0;
    platform::Node* nodeImg = nullptr;   // the bound members live in the layout root
    platform::Node* imgInfo = nullptr;
    platform::Node* lblLv = nullptr;
    platform::Node* lblState = nullptr;
    platform::Node* lblName = nullptr;
    platform::Node* nodeStar = nullptr;
    platform::Node* imgQuatity = nullptr;
    platform::Node* sprBgBottom = nullptr;
    platform::Node* imgSelectedBg = nullptr;
    platform::Sprite* stars_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};   // children of "nodeStar"
};

// The choice of the hero who leads a barracks' army: the heroes that may lead one as cards;
// the tapped one moves into the barracks' army and the one who led it before leaves it.
class QVHeroSelectDlg : public QVAbstractDialog {
public:
    // Row states: free (0), leading this army (1), of the leader's type (2), of a type that
    // leads another army (3).
    static constexpr int STATE_FREE = 0;
    static constexpr int STATE_SELECTED = 1;
    static constexpr int STATE_SAME_TYPE = 2;
    static constexpr int STATE_CONFIGURED = 3;
    // How the dialog was reached: 2 from the quick refill, which it opens again when it leaves.
    static constexpr int ENTER_DLG_QUICK_ADD = 2;

    static QVHeroSelectDlg* shared();   // created on first use and kept
    static void purge();
    static QVHeroSelectDlg* create();
    ~QVHeroSelectDlg() override;

    // The unit id of the hero leading the army, 0 for none.
    void setup(int heroId) { heroId_ = heroId; }
    int getSelectedHeroId() const { return heroId_; }
    // The target slot: the barracks (kept by its entity id); null when it is gone.
    void setBarracks(QVBarracksFactory* barracks);
    QVBarracksFactory* getBarracks() const;
    void setEnterDlgType(int type) { enterType_ = type; }
    int getEnterDlgType() const { return enterType_; }

    void initUnitList();
    void showTable();
    // The hero of a row; null when the row is not below the number of heroes.
    RTSHero* getDataByIndex(int row) const;
    int getTypeByIndex(int row) const;
    int getHeroCount() const { return static_cast<int>(heroIds_.size()); }
    void toggleSelected(RTSHero* hero);
    bool needPromptSelectHero() const;
    bool needPromptSelectHeroInCell(int row) const;
    int getPromptRow() const { return promptRow_; }
    void showParentDlg();
    void updateCoverFlow();
    void onBtnClose(platform::Ref*, int);
    void onBtnReturn(platform::Ref*, int);

    void openDialog(bool withOverlay) override;
    using QVUIDialog::openDialog;
    unsigned getOpenCount() const { return openCount_; }

    void initDialogSetting() override;
    platform::Node* createDialogContentElements() override;
    void initUIReadOver() override;
    void onDialogEnter() override;
    void onDialogExit() override;
    void tick(float dt) override;
    void onElementClick(platform::Node* node, platform::Touch* touch) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    platform::Node* memberNamed(const std::string& name) const override;

    QVTableTemplate<QVHeroSelectCell>* getTable() const { return table_; }
    // The card on screen for a row; null when none is.
    QVHeroSelectCell* cellAt(int row) const;
    QVCoverFlow* getCoverFlow() const { return coverFlow_; }

private:
    QVHeroSelectDlg();
    int rowOf(const RTSHero* hero) const;

    int heroId_ = 0;
    unsigned barracksId_ = 0;
    int enterType_ = 0;
    unsigned openCount_ = 0;
    std::vector<unsigned> heroIds_;   // hero unit ids by row
    std::map<int, int> states_;       // row -> state; free rows have none
    int promptRow_ = 0;
    QVCoverFlow* coverFlow_ = nullptr;                    // retained, made at the first opening
    QVTableTemplate<QVHeroSelectCell>* table_ = nullptr;   // retained, made at the first opening
    platform::Label* lblTitle = nullptr;   // each bound member retained by the binding
    platform::ControlButton* btnCloseButton = nullptr;
    platform::ControlButton* btnReturn = nullptr;
};

} // namespace Quarvel
