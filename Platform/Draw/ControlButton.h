#pragma once

#include <map>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {

// A tappable button with a title and a background for each of its states (normal,
// highlighted, disabled, selected), the buttons of every dialog and menu. A state
// without its own title, title colour, title label or background shows the normal
// state's. Headless: what the game sets is kept and laid out; nothing is drawn.
//
// Layout (after every change): the current state's title label gets the state's title
// and title colour, is shown at the centre with the title anchor as its anchor, and the
// other labels and backgrounds are hidden. The content size is, in each direction, the
// larger of the base size (the preferred size when set, else the current background's
// content size, else 0) and the title label's content size plus twice the margin
// (24 across, 12 up by default; nothing without a title label). The current background
// is centred.
class ControlButton : public Node {
public:
    enum State { NORMAL = 1, HIGH_LIGHTED = 2, DISABLED = 4, SELECTED = 8 };

    static ControlButton* create();   // an empty title in "Helvetica" 12, no background
    static ControlButton* create(Node* backgroundSprite);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(Node* titleLabel, Node* backgroundSprite);

    ~ControlButton() override;
    bool init() override;
    bool init(Node* titleLabel, Node* backgroundSprite);

    // --- titles ---
    void setTitleForState(const std::string& title, State state);
    std::string getTitleForState(State state) const;   // the normal state's when unset
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;   // white when unset everywhere
    void setTitleLabelForState(Node* label, State state);
    Node* getTitleLabelForState(State state) const;     // the normal state's when unset
    // Font name and size act on the state's title label (a shared normal one included).
    void setTitleTTFForState(const std::string& fontName, State state);
    std::string getTitleTTFForState(State state) const;
    void setTitleTTFSizeForState(float size, State state);
    float getTitleTTFSizeForState(State state) const;   // 0 without a text label
    Node* getTitleLabel() const { return getTitleLabelForState(getState()); }
    void setTitleAnchorPoint(const Vec2& anchor);
    const Vec2& getTitleAnchorPoint() const { return titleAnchorPoint_; }

    // --- background ---
    void setBackgroundSpriteForState(Node* sprite, State state);
    Node* getBackgroundSpriteForState(State state) const;   // the normal state's when unset
    Node* getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

    // --- size ---
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setMargins(int horizontal, int vertical);
    int getHorizontalMargin() const { return marginH_; }
    int getVerticalMargin() const { return marginV_; }

    // --- state ---
    State getState() const;   // disabled, else highlighted, else selected, else normal
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Kept for the game to read; the headless button does not animate the zoom.
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    // The button's own touch handling; screens that route taps themselves switch it off.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowsTouches(bool swallow) { swallowsTouches_ = swallow; }
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void needsLayout();

    // The handler of a tap (touch up inside), as a layout file names it; the button's
    // own touch handling would call it. Screens that route taps themselves ignore it.
    static constexpr int TOUCH_UP_INSIDE = 1 << 5;
    typedef void (Ref::*Handler)(Ref* sender, int controlEvent);
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, int events);
    void sendActionsForControlEvents(int events);
    Ref* getActionTarget() const { return actionTarget_; }
    Handler getActionHandler() const { return actionHandler_; }

private:
    void replaceNode(std::map<int, Node*>& table, Node* node, State state, int zOrder);
    bool isUsed(const Node* node) const;

    std::map<int, std::string> titles_;
    std::map<int, Color3B> titleColors_;
    std::map<int, Node*> titleLabels_;    // retained, and children
    std::map<int, Node*> backgrounds_;    // retained, and children
    Vec2 titleAnchorPoint_{0.5f, 0.5f};
    Size preferredSize_;
    int marginH_ = 24;
    int marginV_ = 12;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool zoomOnTouchDown_ = true;
    bool touchEnabled_ = true;
    bool swallowsTouches_ = true;
    bool initialised_ = false;
    Ref* actionTarget_ = nullptr;   // not retained: the owner outlives its buttons
    Handler actionHandler_ = nullptr;
    int actionEvents_ = 0;
};

} // namespace platform
