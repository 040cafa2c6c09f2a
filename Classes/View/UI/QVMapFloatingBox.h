#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace Quarvel {

class QVData;

// The popup over a tapped world-map fort: who holds it and the way on to view it.
class QVMapFloatingBox : public QVUIElement {
public:
    static QVMapFloatingBox* shared();   // created on first use and kept
    static void purge();
    ~QVMapFloatingBox() override;

    // Shows the fort record (retained; a null record changes nothing) over its ground point.
    using QVUIElement::init;
    void init(QVData* record, const platform::Vec2& groundPosition);
    void show();
    void hide();
    // Views (true) or attacks (false) the fort's base.
    void attack(bool isView);

    QVData* getRecord() const { return record_; }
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

    // Places the box over a GL screen point: above it, or below it near the top; within
    // the window sideways, the arrow pointing at the point.
    void place(const platform::Vec2& screen);

private:
    QVMapFloatingBox() = default;
    QVData* record_ = nullptr;   // retained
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
    platform::Vec2 arrowPosition_;
    bool arrowFlippedX_ = false;
    bool arrowFlippedY_ = false;
};

} // namespace Quarvel
