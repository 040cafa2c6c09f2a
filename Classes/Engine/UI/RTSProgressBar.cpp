/*
 * Draws a progress value as one polygon scaled inside another. create() stores style and thickness
 * and then calls setup(), which builds both shapes from them. Afterwards updateSize() stretches
 * the frame and updateProgressUI() fits the bar to the frame's present width, so a change of size
 * always refreshes the bar as well.
 */
#include "Engine/UI/RTSProgressBar.h"

#include <cmath>

#include "Platform/Scene/Director.h"
#include "Foundation/QVPolygon.h"

namespace Quarvel {

namespace {
constexpr float kWidth = 100;      // the frame's own width; the bar's is 98 inside it
constexpr float kBarWidth = 98;
}

RTSProgressBar* RTSProgressBar::create(int style, int thickness) {
    auto* bar = new RTSProgressBar();
    bar->style = style;
    bar->thickness = thickness;
    // Until autorelease the new bar belongs to this method, so a failed setup has to delete it.
    if (!bar->setup()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool RTSProgressBar::setup() {
    QVPolygon::Colour colour{0, 1, 0, 1};
    if (style == RTS_PROGRESSBAR_STYLE_CYAN) colour = {0, 1, 1, 1};
    else if (style == RTS_PROGRESSBAR_STYLE_BLUE) colour = {0, 153.0f / 255.0f, 1, 1};
    const float t = static_cast<float>(thickness);

    background = QVPolygon::create();
    bar = QVPolygon::create();
    if (!background || !bar) return false;
    background->setFillColor({0, 0, 0, 0.8f});
    background->setAnchorPoint(platform::Vec2(0, 0));
    background->setIgnoreAnchorPointForPosition(false);
    background->setPointList(std::vector<platform::Vec3>{
        {0, 0, 0}, {0, 0, -(t + 2)}, {kWidth, 0, -(t + 2)}, {kWidth, 0, 0}});
    background->setContentSize(platform::Size(kWidth, t + 2));
    addChild(background);

    bar->setFillColor(colour);
    bar->setAnchorPoint(platform::Vec2(0, 0));
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setPointList(std::vector<platform::Vec3>{
        {1, 0, -1}, {1, 0, -(t + 1)}, {kBarWidth, 0, -(t + 1)}, {kBarWidth, 0, -1}});
    bar->setContentSize(platform::Size(kBarWidth, t));
    addChild(bar);

    bar->setRotation3D(platform::Vec3(static_cast<float>(platform::Director::shared().getAerialViewAngle()), 0, 0));
    return true;
}

void RTSProgressBar::updateProgressUI() {
    if (!background || !bar) return;
    const float width = background->getContentSize().width * background->getScaleX();
    // Equal limits would divide by zero, so they count as an empty bar. The share stays within 0
    // to 1 only while the current value lies between the limits.
    const float c = maxValue == minValue ? 0 : (currentValue - minValue) / (maxValue - minValue);
    if (style == RTS_PROGRESSBAR_STYLE_HEALTH) {
        QVPolygon::Colour colour{1, 1, 0, 1};
        // At half the bar is yellow, with red and green both 1. Above half red fades: a share of
        // 0.75 gives 127/255. Below half green fades: 0.25 gives 127/255 too.
        if (c >= 0.5f) colour.r = static_cast<float>(std::trunc(2 * (0.5 - (c - 0.5)) * 255) / 255);
        else colour.g = static_cast<float>(std::trunc(2.0 * c * 255) / 255);
        bar->setFillColor(colour);
    }
    // Takes one unit off each end of the frame: a frame 50 wide at full value gives 48/98.
    bar->setScaleX((width - 2) * c / kBarWidth);
}

void RTSProgressBar::updateSize(float radius) {
    if (!background) return;
    // The frame must be scaled first, because updateProgressUI() reads its width back; radius 25
    // gives a factor of 0.5.
    background->setScaleX(2 * radius / kWidth);
    updateProgressUI();
    setContentSize(platform::Size(2 * radius, static_cast<float>(thickness)));
}

} // namespace Quarvel
