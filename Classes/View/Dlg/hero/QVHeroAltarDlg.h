#pragma once

#include <map>
#include <string>
#include <vector>

#include "Model/QVHeroModel.h"
#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Dlg/hero/QVHeroWindow.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVData;
class RTSHero;

// A card of the altar's hero list: icon, name, level, quality colour, stars and whether
// the hero serves in an army.
class QVHeroAltarCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/hero_change_cell.kvti";
    static QVHeroAltarCell* create();
    QVHeroAltarCell();
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    platform::Node* getMember(const std::string& name) const;
    RTSHero* getHero() const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    unsigned heroId_ = 0;
    int state_ = 0;
    std::vector<platform::Sprite*> stars_;
    QVHeroMembers members_;
};

namespace HEROALTARDLG {
enum Page { LIST = 1, DRAW = 2 };
}

// The hero altar's window: the draw page (the free draw with its countdown, the single
// draw for credits, the ten draws that are not offered) and the list of the player's
// heroes, from which the hero information opens.
class QVHeroAltarDlg : public QVHeroWindow {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/jitan.kvti";
    static constexpr int kOnePrice = 250;
    static constexpr int kTenPrice = 2000;
    static constexpr int kPromptDraw = 100001;

    static QVHeroAltarDlg* shared();
    static void purge();
    static QVHeroAltarDlg* create();
    ~QVHeroAltarDlg() override;

    void initUIReadOver() override;
    void onEnter() override;
    void tick(float seconds) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void changeUI(HEROALTARDLG::Page page);
    void changeCdView();
    void initUnitList();
    void showTable();
    RTSHero* getDataByIndex(int row) const;
    int getTypeByIndex(int row) const;
    void getHeroCallback(QV_HERO_REP result, QVData* answer);
    void delayShowHeroCallBack();
    static bool needPromptGetHeros();
    bool isNeedPromptGetHerosInListTable() const;
    void comeBack(bool refresh, platform::Ref* target, platform::ControlButton::Handler selector);

    HEROALTARDLG::Page getPage() const { return page_; }
    int getCountdown() const { return countdown_; }
    int getLastDrawType() const { return lastDrawType_; }
    int getRowCount() const { return static_cast<int>(rows_.size()); }
    const std::string& getResourceLabel() const { return resourceLabel_; }
    const std::string& getResourceAmount() const { return resourceAmount_; }
    QVTableTemplate<QVHeroAltarCell>* getTable() const { return table_; }
    QVHeroAltarCell* cellAt(int row) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

    using platform::Node::draw;   // the node's drawing stays beside the hero draw below

private:
    QVHeroAltarDlg();
    void draw(HERO::HERO_LOTTERY_TYPE type);
    void fly(platform::Node* node);
    void showCountdown();

    HEROALTARDLG::Page page_ = HEROALTARDLG::DRAW;
    int countdown_ = -1;
    int lastDrawType_ = 0;
    platform::Vec2 restOne_;
    platform::Vec2 restFree_;
    std::string resourceLabel_;
    std::string resourceAmount_;
    std::map<int, unsigned> rows_;   // row to the hero's unit id
    std::map<int, int> states_;
    QVTableTemplate<QVHeroAltarCell>* table_ = nullptr;   // retained, made once
};

} // namespace Quarvel
