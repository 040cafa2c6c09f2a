#pragma once

#include "Engine/UI/IRTSProgressBar.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVPolygon;

enum RTS_PROGRESSBAR_STYLE {
    RTS_PROGRESSBAR_STYLE_HEALTH = 0,   // red through yellow to green
    RTS_PROGRESSBAR_STYLE_CYAN = 1,
    RTS_PROGRESSBAR_STYLE_BLUE = 2,
};

enum RTS_PROGRESSBAR_SIZE {
    RTS_PROGRESSBAR_SIZE_NORMAL = 5,
};

// A bar on the ground drawn with two polygons: a dark frame and the bar itself, which
// shrinks with the value and, in the health style, turns from green to red.
class RTSProgressBar : public platform::Node, public IRTSProgressBar {
public:
    static RTSProgressBar* create(int style, int thickness);
    RTSProgressBar() = default;
    virtual bool setup();
    // The bar becomes 2 x radius wide.
    void updateSize(float radius) override;
    void updateProgressUI() override;

    QVPolygon* getBackground() const { return background; }
    QVPolygon* getBar() const { return bar; }

private:
    QVPolygon* background = nullptr;   // children
    QVPolygon* bar = nullptr;
    int style = 0;
    int thickness = RTS_PROGRESSBAR_SIZE_NORMAL;
};

} // namespace Quarvel
