#pragma once

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// The header bar of the base screens: the resource counters across the top. Its layout
// member "pNodeRes3", the node of the third resource, is absent until the layout is read;
// whether it shows decides where gained metal and oil fly.
class QVHeaderUI : public platform::Layer {
public:
    static QVHeaderUI* shared();   // created on first use
    static void purge();
    ~QVHeaderUI() override;

    // The layout member "pNodeRes3", retained; null until bound.
    platform::Node* getNodeRes3() const { return nodeRes3_; }
    void setNodeRes3(platform::Node* node);

    // The layout member "pUserBoxHit", the player box, retained; null until bound.
    platform::Node* getUserBoxHit() const { return userBoxHit_; }
    void setUserBoxHit(platform::Node* node);
    // The player box's bounding box; empty without one.
    platform::Rect getHeadBackRect() const;
    // The player box was tapped: in the own base the player info panel drops below it.
    void onUserBoxClick();

private:
    platform::Node* nodeRes3_ = nullptr;
    platform::Node* userBoxHit_ = nullptr;
};

} // namespace Quarvel
