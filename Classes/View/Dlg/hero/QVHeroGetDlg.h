#pragma once

#include <map>
#include <string>

#include "View/Core/QVTableTemplate.h"
#include "View/Core/QVTableViewCell.h"
#include "View/Core/QVUIElement.h"
#include "View/Dlg/hero/QVHeroWindow.h"

namespace Quarvel {

class RTSHero;

// A card of the draw results: the hero's portrait on a background of its quality colour,
// turned over from its back when it enters; a tap opens the hero information.
class QVHeroGetCell : public QVTableViewCell {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/yingxiongCell.kvti";
    static QVHeroGetCell* create();
    QVHeroGetCell();
    bool init() override;
    void onEnter() override;
    void drawCell(int row) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // The flip from the card's back to its front.
    void initImgBg();

    platform::Node* getMember(const std::string& name) const;
    RTSHero* getHero() const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    unsigned heroId_ = 0;   // the row's hero, looked up when used
    QVHeroMembers members_;
};

// The light that plays over the draw results.
class QVEffectHeroGet : public QVUIElement {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/hero_compose.kvti";
    static QVEffectHeroGet* create();
    bool init() override;
};

namespace HEROGETDLG {
// The card picture and grid of the results: 1 and 2 a single card, 3 the ten draws.
enum Variant { NONE = 0, ONE = 1, TWO = 2, TEN = 3 };
}

// The results of a ten-draw answer: the card flies in, the window shakes, the light plays
// and the drawn heroes show in a grid of cards.
class QVHeroGetDlg : public QVHeroWindow {
public:
    static constexpr const char* kLayoutFile = "kvti/jiangjun/chouyingxiong.kvti";
    static constexpr int kCellWidth = 157;
    static constexpr int kCellHeight = 151;

    static QVHeroGetDlg* shared();
    static void purge();
    static QVHeroGetDlg* create();
    ~QVHeroGetDlg() override;

    void initUIReadOver() override;
    void onEnter() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void setUI(HEROGETDLG::Variant variant) { variant_ = variant; }
    HEROGETDLG::Variant getUI() const { return variant_; }
    RTSHero* getDataByIndex(int row) const;
    int getRowCount() const { return static_cast<int>(rows_.size()); }
    void initImgFlyAnimation();
    void dialogMove();
    void addEffect1();
    void addEffect2();
    void showTable();
    void showBtn();
    void effectOver(platform::Node* node);

    QVTableTemplate<QVHeroGetCell>* getTable() const { return table_; }
    QVHeroGetCell* cellAt(int row) const;
    // How many light effects play now.
    int getEffectCount() const { return effects_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVHeroGetDlg();
    void addEffect(float fade);

    HEROGETDLG::Variant variant_ = HEROGETDLG::NONE;
    std::map<int, unsigned> rows_;   // row to the hero's unit id
    QVTableTemplate<QVHeroGetCell>* table_ = nullptr;   // retained, made once
    int effects_ = 0;
};

} // namespace Quarvel
