#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
}

namespace Quarvel {

class QVBaseObject;
class QVData;

// The popup over a tapped world-map fort: who holds it, whether it is captured or locked
// until the radar is upgraded, the loot a viewed base offers and the fort's production,
// and the button that goes on to view the base, goes home or upgrades the radar. The
// battle-log list opens it with a short battle summary instead.
class QVMapFloatingBox : public QVUIElement {
public:
    static constexpr int kTouchPriority = -601;

    static QVMapFloatingBox* shared();   // created on first use and kept
    static void purge();
    ~QVMapFloatingBox() override;
    void onEnter() override;

    // Shows the fort record (retained; a null record changes nothing) over its ground point.
    using QVUIElement::init;
    void init(QVData* record, const platform::Vec2& groundPosition);
    // A battle-log entry's summary at a screen point (a null record keeps the last one).
    void initWithReportCell(QVBaseObject* record, const platform::Vec2& screenPosition);
    void show();
    void hide();
    // Views (true) or attacks (false) the fort's base.
    void attack(bool isView);

    void showRewardResources(float x, float height);
    void showproduce(bool visible, bool captured, float x, float y);
    void showBattleInfoView();
    void showBattleInfo2View();
    void removeBattleInfoView();

    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // The buttons by name, for scripts and tests: "btnView", "btnGoHome", "btnRadar"; and
    // a report's summary: "lblReportTitle", "lblReportLevel" and "lblReportName" (the
    // attacker's), null when the box shows none.
    platform::Node* memberNamed(const std::string& name) const override;
    std::vector<std::string> boundMemberNames() const override;

    QVData* getRecord() const { return record_; }
    QVBaseObject* getReportRecord() const { return report_; }
    // What the box shows: its size (the loot panel's extra width not counted in the width
    // used for placement), the tip and name texts, the loot values and the arrow.
    int getBoxWidth() const { return width_; }
    int getBoxHeight() const { return height_; }
    int getExtraWidth() const { return extraWidth_; }
    bool isHangingBelow() const { return below_; }
    const std::string& getTipKey() const { return tipKey_; }
    const std::string& getNameText() const { return nameText_; }
    bool isLootShown() const { return lootShown_; }
    const int* getLoot() const { return loot_; }
    bool isUraniumShown() const { return uraniumShown_; }
    const platform::Vec2& getArrowPosition() const { return arrowPosition_; }
    bool isArrowFlippedX() const { return arrowFlippedX_; }
    bool isArrowFlippedY() const { return arrowFlippedY_; }
    const platform::Vec2& getStoredPosition() const { return storedPosition_; }
    const platform::Vec2& getGroundPosition() const { return groundPosition_; }
    // The pieces, null until first needed.
    platform::Node* getMainContainer() const { return main_; }
    platform::Node* getInfoContainer() const { return info_; }
    platform::Scale9Sprite* getBackground() const { return background_; }
    platform::Scale9Sprite* getInfoBackground() const { return infoBackground_; }
    platform::ControlButton* getViewButton() const { return viewButton_; }
    platform::ControlButton* getGoHomeButton() const { return goHomeButton_; }
    platform::ControlButton* getRadarButton() const { return radarButton_; }
    platform::Label* getTipLabel() const { return tipLabel_; }
    platform::Node* getLootPanel() const { return lootPanel_; }
    platform::Node* getProduceRow() const { return produceRow_; }

    // Places the box over a GL screen point: above it, or below it near the top; within
    // the window sideways, the arrow pointing at the point.
    void place(const platform::Vec2& screen);

private:
    QVMapFloatingBox() = default;
    void ensureMain();
    platform::ControlButton* blueButton(const char* titleKey);
    void registerButtons();
    void prepareInfoContainer();
    platform::Label* infoLabel(const std::string& text, float fontSize, const platform::Vec2& at);

    QVData* record_ = nullptr;          // retained
    QVBaseObject* report_ = nullptr;    // retained
    platform::Vec2 groundPosition_;
    platform::Vec2 storedPosition_;
    int width_ = 0;
    int height_ = 0;
    int extraWidth_ = 0;
    bool below_ = false;
    std::string tipKey_;
    std::string nameText_;
    bool lootShown_ = false;
    int loot_[3] = {0, 0, 0};
    bool uraniumShown_ = false;
    bool uraniumMade_ = false;
    platform::Vec2 arrowPosition_;
    bool arrowFlippedX_ = false;
    bool arrowFlippedY_ = false;
    // Children of the box, each made on first need and kept with it.
    platform::Node* main_ = nullptr;
    platform::Node* info_ = nullptr;
    platform::Scale9Sprite* background_ = nullptr;
    platform::Scale9Sprite* infoBackground_ = nullptr;
    platform::Sprite* arrow_ = nullptr;
    platform::ControlButton* goHomeButton_ = nullptr;
    platform::ControlButton* viewButton_ = nullptr;
    platform::ControlButton* radarButton_ = nullptr;
    platform::Label* tipLabel_ = nullptr;
    platform::Label* nameLabel_ = nullptr;
    platform::Node* lootPanel_ = nullptr;
    platform::Node* produceRow_ = nullptr;
    // The labels of the report summary, children of the info container while it shows.
    platform::Label* reportTitle_ = nullptr;
    platform::Label* reportLevel_ = nullptr;
    platform::Label* reportName_ = nullptr;
};

} // namespace Quarvel
