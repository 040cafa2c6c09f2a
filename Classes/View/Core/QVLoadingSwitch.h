#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
class LayerColor;
class Node;
class Sprite;
}

namespace Quarvel {

// The two-halved curtain that closes over the screen while the game switches between its
// own base and another one: two black halves slide together and bounce, a circle turns
// in, the middle spins and "Loading..." pulses; opening, the halves hold a moment,
// bounce and slide apart, and the curtain takes itself away. It claims every touch while
// it is up.
class QVLoadingSwitch : public QVUIElement {
public:
    static QVLoadingSwitch* shared();   // created on first use, kept
    static void purge();

    bool init() override;
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) override;
    void initUIReadOver() override;

    // Closes the curtain; nothing while it is up.
    void showIn();
    // Opens it and takes it away at the end; nothing while it is not up.
    void showOut();
    void showMiddle();
    void hideMiddle();
    void showTitle();
    void hideTitle();
    // Takes the curtain away; in the view mode the other base is then shown whole.
    void removeLoading();

    const platform::Vec2& getCentre() const { return centre_; }
    platform::LayerColor* getUpperHalf() const { return upper_; }
    platform::LayerColor* getLowerHalf() const { return lower_; }
    platform::Label* getTitle() const { return lblTitle; }
    platform::Sprite* getLine() const { return imgLine; }
    platform::Node* getBackgroundUp() const { return nodeBgUp; }
    platform::Node* getBackgroundDown() const { return nodeBgDown; }
    platform::Node* getCircle() const { return nodeCircle; }
    platform::Node* getMiddle() const { return nodeMiddle; }
    platform::Sprite* getMiddleUp() const { return imgMidlleUp; }
    platform::Sprite* getMiddleDown() const { return imgMidlleDown; }

private:
    QVLoadingSwitch() = default;
    ~QVLoadingSwitch() override;

    platform::LayerColor* upper_ = nullptr;   // retained
    platform::LayerColor* lower_ = nullptr;   // retained
    platform::Vec2 centre_;
    platform::Label* lblTitle = nullptr;
    platform::Sprite* imgLine = nullptr;
    platform::Node* nodeBgUp = nullptr;
    platform::Node* nodeBgDown = nullptr;
    platform::Node* nodeCircle = nullptr;
    platform::Node* nodeMiddle = nullptr;
    platform::Sprite* imgMidlleUp = nullptr;
    platform::Sprite* imgMidlleDown = nullptr;
};

} // namespace Quarvel
