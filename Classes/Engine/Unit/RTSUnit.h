#pragma once

#include "Engine/Unit/IRTSUnit.h"

namespace Quarvel {

class QVPolygon;
class RTSUnitDisplay;

// The one concrete unit of the battle: soldiers, vehicles, workers, aircraft and the
// battle half of each building. Each frame it runs its behaviour, mover, weapon, skill
// states and display in a fixed order, and under a unit the player ordered it draws the
// move guide line for a second of travel.
class RTSUnit : public IRTSUnit {
public:
    RTSUnit() = default;
    ~RTSUnit() override;

    void addSkillState(IRTSSkillState* state) override;
    void removeSkillState(int type) override;
    void clearSkillStates() override;
    void onSkillStateRemove(IRTSUnit* unit, IRTSSkillState* state) override;
    void setModel(IRTSUnitModel* model) override;
    void order(const platform::Vec2& point, bool automatic) override;
    void order(IRTSUnit* target, bool automatic) override;
    void adjustHealth(float delta, bool showDebris) override;
    void reorder(int z) override;

    // One battle frame of the unit.
    void tick(float dt) override;
    using IRTSUnit::tick;
    // Puts the unit into the battle view, and takes it out.
    virtual void attach();
    virtual void detach();
    // The attack target is no longer valid: a moving unit out of range stops and idles.
    virtual void targetGone();

    bool hasAttackMarker() const { return attackMarker_; }
    const platform::Vec2& getAttackMarker() const { return attackMarkerPoint_; }
    float getGuidelineAge() const { return guidelineAge_; }
    // The move guide line shared by all units, null until first needed.
    static QVPolygon* getMoveGuideline() { return s_moveGuideline; }
    // Forgets the guide line (it leaves the game layer), for a restart.
    static void purgeMoveGuideline();

protected:
    // The guide-line part of the frame's move step.
    void updateGuideline(float dt);
    void removeGuidelineSegment();

    float guidelineAge_ = 0;
    bool attackMarker_ = false;
    platform::Vec2 attackMarkerPoint_;
    RTSUnitDisplay* unitDisplay_ = nullptr;   // the display, when it is a unit display

    static QVPolygon* s_moveGuideline;   // retained for the process
};

} // namespace Quarvel
