#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Sprite;
}

namespace Quarvel {

class QVLevelProgress;
class QVResourceBar;

// The top bar of the game screen. At home: the player's box with name, level and
// experience, the credits with their "+", the power indicator and the stocks and
// capacities of metal, oil and (from base-centre level 5) uranium with value bars. On a
// visited base: its stocks, what can be looted from it and, for a fort, its name and
// level. Resource changes count up, pulse and grow their bar; the power icons take the
// colour of the power ratio.
class QVHeaderUI : public QVUIElement {
public:
    static QVHeaderUI* shared();   // created on first use
    static void purge();
    ~QVHeaderUI() override;

    bool init() override;
    void onEnter() override;
    void initUIReadOver() override;
    void tick(float dt) override;
    void update() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // The loot line of a resource drops by DELTA (taking VALUE when not yet set) and animates.
    virtual void addLeftResEffect(float value, int delta, int type);
    // The game world charged or funded a resource at home: the counter runs from
    // value - delta to value over 2 s, the icon pulses and the bar follows.
    virtual void addResEffect(float value, int delta, int type);
    // Where a resource's icon sits on screen (credits: type 6; others: the player's box).
    virtual platform::Vec2 GetResIconPosition(int type);

    // The player's box on screen; empty when the layout has none.
    platform::Rect getHeadBackRect() const;
    // The player's box was tapped: in the own base the player info panel drops below it.
    void onUserBoxClick();
    // Shows the tips of started or finished upgrades and researches 0.6 s later.
    void showUpEffect();
    // The delayed step: each pending tip once, then its setting emptied.
    void showBuildTips();
    // A value bar in a row container: its background, its fill and the bar. Null without a container.
    QVResourceBar* createResourceBar(platform::Node* container, const std::string& image);

    // Whether the uranium row shows; the build mode sets it when the own base loads.
    void setThirdResource(bool shown) { thirdResource_ = shown; }
    bool getThirdResource() const { return thirdResource_; }

    // A member of the layout by name; null for a name it does not have.
    platform::Node* member(const std::string& name) const;
    QVResourceBar* getResourceBar(int row) const { return row >= 0 && row < 3 ? bars_[row] : nullptr; }
    QVLevelProgress* getExpProgress() const { return expProgress_; }
    float getRemainingLoot(int type) const { return type >= 0 && type < 3 ? remaining_[type] : 0; }
    const platform::Vec2& getMoneyHome() const { return moneyHome_; }

    // The touch row of the third resource; null until the layout is read. A plain setter
    // lets the coin flight be aimed without the layout.
    platform::Node* getNodeRes3() const;
    void setNodeRes3(platform::Node* node);

    // The colour of a power icon at the world's power ratio; a missing sprite is ignored.
    static void eleIconColor(platform::Node* sprite);
    static platform::Color3B powerColor(double ratio);

    static constexpr const char* kLayout = "kvti/HeaderUI.kvti";
    static constexpr int kMemberCount = 50;

private:
    void checkMemberTypes();
    void setLabel(const char* name, const std::string& text);
    void show(const char* name, bool visible);
    void updateExpProgress();
    void refreshLoot();
    void openResourcePanel(int index, float screenX);

    platform::Node* members_[kMemberCount] = {};
    QVResourceBar* bars_[3] = {};             // retained
    QVLevelProgress* expProgress_ = nullptr;  // retained
    platform::Node* nodeRes3_ = nullptr;      // retained; stands in for the layout's
    float remaining_[3] = {-1, -1, -1};
    platform::Vec2 moneyHome_;
    bool thirdResource_ = false;
    bool laidOut_ = false;
};

} // namespace Quarvel
