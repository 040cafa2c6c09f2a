#pragma once

#include <string>

#include "View/Core/QVBaseKVTUI.h"

namespace platform {
class Label;
class LayerColor;
class Scale9Sprite;
}

namespace Quarvel {

// A labelled horizontal bar of the information dialogs that compares a current value
// with an upgraded one: a dark back, the added part and the current part over it.
class QVBarUI : public QVBaseKVTUI {
public:
    static QVBarUI* create();
    ~QVBarUI() override;

    bool init() override;
    void initUIReadOver() override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& memberName, platform::Node* node) override;

    // A ratio of 500 points wide (not above 0 or not a number: 0) and of 40 high.
    void setBarScale(float ratio, float heightRatio);
    void setBarScaleBySize(float width, float height);
    // The current and the added part as shares of the maximum, each kept within the back.
    void setUpProgressBar(float current, float added, float maximum, const std::string& text);
    void setAdd(int added);
    void setAdd(int oldValue, int newValue);
    void setAdd(const std::string& text);
    void setLBlDescPos(float dx, float dy);
    void setEnable(bool enabled);

    platform::Label* getLblTitle() const { return lblTitle; }
    platform::Label* getLblDesc() const { return lblDesc; }
    platform::Label* getLblAdd() const { return lblAdd; }
    platform::Node* getNodeBars() const { return nodeBars; }
    platform::Scale9Sprite* getNodeBorder() const { return nodeBorder; }
    platform::LayerColor* getBackLayer() const { return back_; }
    platform::LayerColor* getAddedLayer() const { return added_; }
    platform::LayerColor* getCurrentLayer() const { return current_; }
    float getBarScale() const { return barScale_; }
    bool isEnabled() const { return enabled_; }

    static constexpr const char* kLayout = "kvti/common/Bar.kvti";

private:
    QVBarUI() = default;

    platform::Label* lblTitle = nullptr;
    platform::Label* lblDesc = nullptr;
    platform::Label* lblAdd = nullptr;
    platform::Node* nodeBars = nullptr;
    platform::Scale9Sprite* nodeBorder = nullptr;
    platform::LayerColor* back_ = nullptr;      // children of nodeBars
    platform::LayerColor* added_ = nullptr;
    platform::LayerColor* current_ = nullptr;
    float barScale_ = 1;
    bool enabled_ = false;
};

} // namespace Quarvel
