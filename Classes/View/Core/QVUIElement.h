#pragma once

#include <string>

#include "View/Core/IQVTouchElement.h"
#include "View/Core/QVBaseKVTUI.h"

namespace platform {
class ControlButton;
class EventListenerTouchOneByOne;
class Label;
}

namespace Quarvel {

// The base of every screen element read from a layout file that takes touches: HUD
// pieces, menus and dialogs. While in the scene it listens to touches at its touch
// priority and gets the once-a-second tick.
class QVUIElement : public QVBaseKVTUI, public IQVTouchElement {
public:
    QVUIElement();
    ~QVUIElement() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void tick(float) {}
    virtual void update() {}
    virtual void* getUIByParam(void*) { return nullptr; }

    // The four touch callbacks of the element's listener.
    virtual bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::EventTouch* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::EventTouch* event);
    virtual void onTouchCancelled(platform::Touch* touch, platform::EventTouch* event);

    // A button that spends credits: its title by the cost, its price label coloured by
    // whether the player can pay.
    void setUpCreditCost(platform::ControlButton* button, platform::Label* label, const std::string& titleKey,
                         int cost, bool registerTouch);

    platform::EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

    // Every element in the scene, in the order they entered.
    static void notifyTick(float seconds);
    static void notifyUpdate();
    static void removeAllElements();
    static size_t getLiveElementCount();

protected:
    // Reads LAYOUT into the element with each of COUNT names bound to its slot. A name the
    // layout lacks leaves its slot null and is logged under the caller's function and line,
    // as the engine's binding would: such a layout is broken.
    void readWithMembers(const char* layout, const char* const* names, platform::Node** slots, int count,
                         const char* function, int line);
    // The node bound to NAME; null for a name not listed.
    static platform::Node* memberIn(const char* const* names, platform::Node* const* slots, int count,
                                    const std::string& name);
    // Sets the text of the node when it is a label.
    static void setLabelText(platform::Node* node, const std::string& text);
    // Layouts are drawn for 960 x 640: how much wider and taller the window is.
    static float windowExtraWidth();
    static float windowExtraHeight();
    // Moves a node (when there is one) by X, Y.
    static void shiftNode(platform::Node* node, float x, float y);

private:
    void update(float dt) override { platform::Layer::update(dt); }

    platform::EventListenerTouchOneByOne* listener_ = nullptr;   // retained while in the scene
};

} // namespace Quarvel
