#pragma once

#include <map>
#include <string>

#include "Platform/Draw/Layer.h"

namespace platform {
class Label;
}

namespace Quarvel {

class QVBuilding;
class QVMenuBtn;
class QVMenuInfoTemplete;

// The floating menu over a tapped building of the own base: a row of icon buttons and
// one or two text lines. One template per building type decides which buttons and lines
// the building gets in its state and what each button does.
class QVMenuInfoUI : public platform::Layer {
public:
    static QVMenuInfoUI* shared();   // created on first use
    static void purge();
    ~QVMenuInfoUI() override;

    bool init() override;
    // Only in build mode: the template's buttons and lines, placed over the building.
    virtual void showMenu(QVBuilding* building);
    // Shows the menu again for its building after a change.
    virtual void update();
    using platform::Layer::update;   // the frame update stays beside it
    // With clear the building is forgotten first; then the menu leaves its parent.
    virtual void hideMenu(bool clear);
    // Forgets the building shown.
    void clear();
    void setBuilding(QVBuilding* building);
    QVBuilding* getBuilding() const { return building_; }
    void setTypeKey(int key) { typeKey_ = key; }
    int getTypeKey() const { return typeKey_; }
    // True while the menu is attached to a parent.
    bool isShow() const { return getParent() != nullptr; }
    // The template of the building's type (or the type key), made once; null for key 0.
    QVMenuInfoTemplete* getTemplete();
    // Raises the text lines for the zoom of the game layer.
    void supertick();

    platform::Node* getSprContainer() const { return sprContainer_; }
    platform::Node* getBtnContinar() const { return btnContainer_; }
    platform::Node* getLblContinar() const { return lblContainer_; }
    float getStaticHeight() const { return staticHeight_; }
    float getBarracksHeight() const { return barracksHeight_; }
    float getNormalHeight() const { return normalHeight_; }
    // The zoom factor of the lines at a game-layer scale.
    static float zoomFactor(float layerScale);

    unsigned getClearCount() const { return clearCount_; }
    unsigned getHideCount() const { return hideCount_; }

private:
    platform::Node* sprContainer_ = nullptr;   // retained children
    platform::Node* btnContainer_ = nullptr;
    platform::Node* lblContainer_ = nullptr;
    QVBuilding* building_ = nullptr;           // retained
    int typeKey_ = 0;
    std::map<int, QVMenuInfoTemplete*> templates_;   // retained
    float staticHeight_ = 0;
    float barracksHeight_ = 0;
    float normalHeight_ = 0;
    unsigned clearCount_ = 0;
    unsigned hideCount_ = 0;
};

// What every template does: fills the menu's containers and lays them out.
class QVMenuInfoTemplete : public platform::Node {
public:
    ~QVMenuInfoTemplete() override;
    virtual void update(QVMenuInfoUI* menu);
    using platform::Node::update;   // the frame update stays beside it
    virtual void setupBtns() {}
    // Empties the menu's containers; the buttons stay the template's.
    virtual void reset();
    virtual void resetPos();
    virtual void addBtnToMenu(platform::Node* node);
    virtual void addLblToMenu(platform::Node* node);

    QVMenuInfoUI* getMenu() const { return menu_; }

protected:
    // A button made once and kept: 94 x 91 with its background, icon and code.
    QVMenuBtn* makeBtn(QVMenuBtn*& slot, const char* icon, const char* background, int code);

    QVMenuInfoUI* menu_ = nullptr;   // not owned: the menu outlives its templates' use
};

// The buttons of a plain building: information, upgrade, cancel, speed up, repair all.
class QVBuildingTemplete : public QVMenuInfoTemplete {
public:
    static QVBuildingTemplete* create();
    ~QVBuildingTemplete() override;
    QVBuilding* getBuilding() const;
    void update(QVMenuInfoUI* menu) override;
    void setupBtns() override;
    virtual void setupBtnsIsUpgrade();
    virtual void setupBtnsIsHurt();
    virtual void setupLbls();
    virtual bool getIsUpgrade();
    virtual bool getIsHurt();
    virtual bool getIsNormal();
    virtual bool getIsBuilding();
    void addBtnSpeedup();
    void addLbl(const std::string& text, bool big);
    void onMenuClick(int code);
    void onCancelUpgrade(void* data);
    QVMenuBtn* getSpeedupBtn() const { return speedup_; }
    QVMenuBtn* getUpgradeBtn() const { return upgrade_; }
    // The speed-up price of the building's current wait.
    static int speedupPrice(QVBuilding* building);

protected:
    void refreshSpeedupPrice(QVMenuBtn* button, int price);

    QVMenuBtn* info_ = nullptr;      // retained
    QVMenuBtn* upgrade_ = nullptr;
    QVMenuBtn* cancel_ = nullptr;
    QVMenuBtn* speedup_ = nullptr;
    QVMenuBtn* repair_ = nullptr;
};

class QVBaseCenterTemplete : public QVBuildingTemplete {
public:
    static QVBaseCenterTemplete* create();
};

// The union centre: the alliance button.
class QVUnionCenterTemplete : public QVBuildingTemplete {
public:
    static QVUnionCenterTemplete* create();
    ~QVUnionCenterTemplete() override;
    void setupBtns() override;
    void onUnionClick(int code);
    QVMenuBtn* getUnionBtn() const { return union_; }

private:
    QVMenuBtn* union_ = nullptr;   // retained
};

// The hero altar: the enter button, which opens the altar.
class QVHeroAltarTemplete : public QVBuildingTemplete {
public:
    static QVHeroAltarTemplete* create();
    ~QVHeroAltarTemplete() override;
    void setupBtns() override;
    void onEnterClick(int code);
    QVMenuBtn* getEnterBtn() const { return enter_; }

private:
    QVMenuBtn* enter_ = nullptr;   // retained
};

// The green mine: the enter button to the friends' gold mine of the social network.
class QVGreenMineTemplete : public QVBuildingTemplete {
public:
    static QVGreenMineTemplete* create();
    ~QVGreenMineTemplete() override;
    void setupBtns() override;
    void onEnterClick(int code);
    QVMenuBtn* getEnterBtn() const { return enter_; }

private:
    QVMenuBtn* enter_ = nullptr;   // retained
};

// The technology centre: research; while a research runs, cancel and speed it up too.
class QVTechnologyCenterTemplete : public QVBuildingTemplete {
public:
    static QVTechnologyCenterTemplete* create();
    ~QVTechnologyCenterTemplete() override;
    void setupBtns() override;
    void onTechnologyClick(int code);
    void onBtnCancelClicked();
    void onBtnCancelCallBack(void* data);
    void onBtnCreditsClicked();
    QVMenuBtn* getResearchBtn() const { return research_; }
    QVMenuBtn* getResearchSpeedupBtn() const { return researchSpeedup_; }

private:
    QVMenuBtn* research_ = nullptr;   // retained
    QVMenuBtn* cancelResearch_ = nullptr;
    QVMenuBtn* researchSpeedup_ = nullptr;
};

class QVFactoryTemplete : public QVBuildingTemplete {
public:
    static QVFactoryTemplete* create();
};

// Metal and oil factories: the collect button and a line of what they hold and make.
class QVResourceTemplete : public QVFactoryTemplete {
public:
    static QVResourceTemplete* create();
    ~QVResourceTemplete() override;
    void setupBtns() override;
    void setupLbls() override;
    void onCollectClick(int code);
    QVMenuBtn* getCollectBtn() const { return collect_; }

private:
    QVMenuBtn* collect_ = nullptr;   // retained
};

// Map stores: no buttons; a line of what they hold while they hold something.
class QVMapResStoreTemplete : public QVFactoryTemplete {
public:
    static QVMapResStoreTemplete* create();
    void update(QVMenuInfoUI* menu) override;
    void setupLbls() override;
};

// Debris: the clear button only, locked below the required base-centre level.
class QVDebrisTemplete : public QVBuildingTemplete {
public:
    static QVDebrisTemplete* create();
    ~QVDebrisTemplete() override;
    void setupBtns() override;
    void setupBtnsIsUpgrade() override { setupBtns(); }
    void setupBtnsIsHurt() override { setupBtns(); }
    void onClearClick(int code);
    // The missing resources were bought: the click again.
    void getResourceCallback(int result, void* data);
    QVMenuBtn* getClearBtn() const { return clear_; }
    bool isLocked() const { return locked_; }

private:
    QVMenuBtn* clear_ = nullptr;   // retained
    bool locked_ = false;
};

// Buildings that produce units: the produce button, which opens the production dialog.
class QVWeaponTemplete : public QVFactoryTemplete {
public:
    ~QVWeaponTemplete() override;
    void addBtnProduce();
    virtual bool getIsProduce();
    void onProduceClick(int code);
    QVMenuBtn* getProduceBtn() const { return produce_; }

protected:
    QVMenuBtn* produce_ = nullptr;   // retained
};

// The barracks: while it trains, cancel and speed up its production instead; a downed
// hero of its army can be revived.
class QVBarracksTemplete : public QVWeaponTemplete {
public:
    static QVBarracksTemplete* create();
    ~QVBarracksTemplete() override;
    void setupBtns() override;
    void setupBtnsIsUpgrade() override;
    void setupBtnsIsHurt() override;
    void addBtnRevive();
    void onBarracksClick(int code);
    void onReviveHero(void* data);
    // The speed-up price of the production.
    int productionPrice();

private:
    QVMenuBtn* cancelProduction_ = nullptr;   // retained
    QVMenuBtn* speedupProduction_ = nullptr;
    QVMenuBtn* revive_ = nullptr;
};

} // namespace Quarvel
