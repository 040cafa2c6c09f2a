#pragma once

#include <string>

#include "Platform/Scene/Node.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVBuilding;

// The bubble over the gold mine that says friends have gifted credits; a tap on it opens
// the gold mine, or offers to build one.
class QVGoldMineMessageUI : public platform::Node {
public:
    // How far above the building the bubble floats.
    static constexpr float HEIGHT = 120;

    static QVGoldMineMessageUI* shared();
    static void purge();
    ~QVGoldMineMessageUI() override;

    virtual void onClick();
    virtual bool getShowParticle() const { return showParticle_; }
    virtual void setShowParticle(bool show) { showParticle_ = show; }
    virtual bool getFocusTo() const { return focusTo_; }
    virtual void setFocusTo(bool focus) { focusTo_ = focus; }
    virtual int getCount() const { return count_; }
    virtual void setCount(int count) { count_ = count; }

    void showBox();
    void hideBox();
    bool isShow() const;
    // A screen point (origin top left) on the visible bubble taps it.
    bool hitTest(const platform::Vec2& point);
    void initAnimal();
    void resetBoxPostion();

    int getKind() const { return kind_; }
    const std::string& getIcon() const { return icon_; }
    platform::Sprite* getBox() const { return box_; }
    // The building the bubble stands over: the first gold mine, else the base centre.
    static QVBuilding* anchorBuilding();

protected:
    QVGoldMineMessageUI(int kind, const char* icon) : kind_(kind), icon_(icon) {}

private:
    void place();

    int kind_;
    std::string icon_;
    platform::Sprite* box_ = nullptr;   // retained once made
    bool showParticle_ = true;
    bool focusTo_ = true;
    int count_ = 0;
};

// The bubble that says friends can be gifted; nothing taps it.
class QVGoldMineSendBoxUI : public QVGoldMineMessageUI {
public:
    static QVGoldMineSendBoxUI* shared();
    static void purge();

private:
    QVGoldMineSendBoxUI() : QVGoldMineMessageUI(2, "images/icon_shareMoney.png") {}
};

} // namespace Quarvel
