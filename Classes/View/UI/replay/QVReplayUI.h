#pragma once

#include <string>

#include "View/Core/QVUIElement.h"

namespace Quarvel {

// The header of a replayed battle: who fights, what can still be looted and what has
// been, the time left, destruction and stars, a go-home button and a speed button that
// cycles the playback through 1, 2 and 4 times. There is no pause.
class QVReplayUI : public QVUIElement {
public:
    static QVReplayUI* shared();   // created on first use
    static void purge();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void tick(float dt) override;
    void update() override;
    void updateDamageUI();
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // A member of the layout by name; null for a name it does not have.
    platform::Node* member(const std::string& name) const;
    int getSpeedIndex() const { return speedIndex_; }
    int getTimeLeft() const { return timeLeft_; }
    int getRemainingLoot(int type) const { return type >= 0 && type < 3 ? remaining_[type] : 0; }

    static constexpr const char* kLayout = "kvti/zhandou/zhanbaoMainUI.kvti";

private:
    void setLabel(const char* name, const std::string& text);
    void showUraniumRows();
    void feedLoot();

    static constexpr int kMemberCount = 39;
    platform::Node* members_[kMemberCount] = {};
    static constexpr int kSpeeds[3] = {1, 2, 4};
    int speedIndex_ = 0;
    int timeLeft_ = 0;
    int remaining_[3] = {-1, -1, -1};
};

} // namespace Quarvel
