#pragma once

#include <string>
#include <vector>

#include "Model/QVHeroModel.h"
#include "View/Core/QVUIElement.h"
#include "View/Dlg/hero/QVHeroWindow.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVData;
class QVTouchBlocker;
class RTSHero;

// The popup that reveals the card of a free or single draw: the card flies in and flips
// to show the hero, the experience card or the resources a duplicate was turned into;
// quality effects play and the frame flashes. The player looks at the hero, closes the
// popup or draws again for credits.
class QVHeroDrawDlg : public QVUIElement {
public:
    enum DRAW_TYPE { DRAW_NONE = 0, DRAW_FREE = 1, DRAW_ONE = 2 };
    static constexpr const char* kLayoutFile = "kvti/jiangjun/drawHero.kvti";
    static constexpr int kEffect = 90002;

    static QVHeroDrawDlg* shared();
    static void purge();
    static QVHeroDrawDlg* create();
    ~QVHeroDrawDlg() override;

    bool init() override;
    void onEnter() override;
    void tick(float seconds) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void setDrawType(DRAW_TYPE type) { drawType_ = type; }
    DRAW_TYPE getDrawType() const { return drawType_; }
    void setStrInfo(const std::string& label, const std::string& amount);
    void show();
    void hide();
    void drawAgain();
    void drawAgainCallBack(QV_HERO_REP result, QVData* answer);
    void initUnitList();
    void showAnimation();
    void showHeroAnimation();
    void showTeXiao();
    void showKuang();
    void showKuangFlashing();
    void showBtn();
    void resetHeroAnimation();

    RTSHero* getHero() const;
    int getQuality() const { return quality_; }
    // The effects spawned by the last reveal.
    int getEffectCount() const { return effects_; }

    static const char* const kMemberNames[];
    static const int kMemberCount;

private:
    QVHeroDrawDlg();
    platform::Node* member(const char* name) const { return memberNamed(name); }

    DRAW_TYPE drawType_ = DRAW_NONE;
    std::string label_;
    std::string amount_;
    bool hasResources_ = false;
    unsigned heroId_ = 0;
    int quality_ = 0;
    int effects_ = 0;
    platform::Vec2 flyRest_;
    QVTouchBlocker* blocker_ = nullptr;   // a child
};

} // namespace Quarvel
