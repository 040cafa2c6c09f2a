/*
 * Drives one battle unit through its frame and keeps its model values and guide line in step with
 * its orders and skill states. tick() lets the mover change the position first and then has
 * updateGuideline() draw from the new one. An order sets the line's age back to 0, and the age
 * decides how long the line is drawn. All units share one polygon, in which each has a segment
 * under its model's id, so a segment can only be removed while the unit has its model.
 */
#include "Engine/Unit/RTSUnit.h"

#include <set>

#include "Engine/CallUnit/RTSCallUnitBiz.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Display/RTSUnitDisplay.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/SkillState/IRTSSkillState.h"
#include "Engine/SkillState/RTSAdditionUtil.h"
#include "Engine/State/IRTSState.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVPolygon.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

QVPolygon* RTSUnit::s_moveGuideline = nullptr;

namespace {

constexpr int kSkillStateNoMove = 3;    // QV_ENGINE_SKILL_STATE: the mover is not ticked
constexpr int kSkillStateNoAct = 4;     // the behaviour is not ticked
constexpr int kSkillStateTargetLost = 12;
constexpr int kStateMove = 1;
constexpr int kStateIdle = 0;
constexpr int kUnitEventEnter = 1;      // RTS_UNIT_EVENT
constexpr float kGuidelineSeconds = 1;  // a guide line shows for one second of travel

const QVPolygon::Colour kGreen{0, 1, 0, 1};
const QVPolygon::Colour kRed{1, 0, 0, 1};

// Scatters a marker coordinate by 20 to 39 units either way.
float scatter(QVRandom& random, float value) {
    const bool down = random.nextInt(1, 100) < 51;
    const int by = random.nextInt(20, 40);
    return down ? value - static_cast<float>(by) : value + static_cast<float>(by);
}

} // namespace

RTSUnit::~RTSUnit() {
    // Done here because the segment is found through model_, which has to be still set.
    removeGuidelineSegment();
    guidelineAge_ = 0;
}

void RTSUnit::purgeMoveGuideline() {
    if (!s_moveGuideline) return;
    s_moveGuideline->removeFromParent();
    // Gives up the reference that retain() took at creation. With the pointer null, the next unit
    // that needs the line builds a new one.
    platform::releaseAndNull(s_moveGuideline);
}

void RTSUnit::removeGuidelineSegment() {
    if (s_moveGuideline && model_) s_moveGuideline->removeLineData(model_->getId());
}

void RTSUnit::setModel(IRTSUnitModel* model) {
    IRTSUnit::setModel(model);
    // Null when the display is of another kind, and reorder() then does nothing.
    unitDisplay_ = dynamic_cast<RTSUnitDisplay*>(display_);
}

void RTSUnit::order(const platform::Vec2& point, bool automatic) {
    IRTSUnit::order(point, automatic);
    guidelineAge_ = 0;
    attackMarker_ = false;
}

void RTSUnit::order(IRTSUnit* target, bool automatic) {
    IRTSUnit::order(target, automatic);
    guidelineAge_ = 0;
    if (!target || !target->getModel()) return;
    attackMarker_ = true;
    // The marker keeps the place the target had when the order came and does not follow it. Each
    // axis is scattered on its own: a target at (500, 300) with draws of 25 down and 31 up is
    // marked at (475, 331).
    attackMarkerPoint_ = target->getModel()->getPosition();
    // The marker is only drawn: it draws from its own generator, not the battle's.
    static QVRandom markerRandom("");
    attackMarkerPoint_.x = scatter(markerRandom, attackMarkerPoint_.x);
    attackMarkerPoint_.y = scatter(markerRandom, attackMarkerPoint_.y);
}

void RTSUnit::adjustHealth(float delta, bool showDebris) {
    IRTSUnit::adjustHealth(delta, showDebris);
    // Checked after the base call, so that a death caused by this very change already takes the
    // line away.
    if (model_ && !model_->isAlive() && s_moveGuideline) {
        guidelineAge_ = 0;
        removeGuidelineSegment();
    }
}

void RTSUnit::tick(float dt) {
    IRTSTick::tick(dt);
    // The weapon is chosen before the behaviour and the weapon step, so both work with the same
    // one in this frame.
    if (!weapons_.empty()) switchWeapon();
    if (state_ && !existSkillState(kSkillStateNoAct)) state_->tick(dt, this);
    // A held unit neither moves nor ages its guide line.
    if (mover_ && !existSkillState(kSkillStateNoMove)) {
        mover_->tick(dt);
        updateGuideline(dt);
    }
    if (weapon_) {
        const RTSConfig::RTSCfgWeapon* definition = weapon_->getModel() ? weapon_->getModel()->getConfig() : nullptr;
        // A weapon without a definition is ticked as well; only a definition with disableai set
        // holds it back.
        if (!definition || !definition->disableai()) weapon_->tick(dt);
    }
    // Comes after the checks above, so a skill state that starts or ends in this step affects
    // behaviour and mover from the next frame on.
    tickSkillStates(this);
    if (display_) display_->tick(dt);
    RTSCallUnitBiz::onTick(this);
}

void RTSUnit::updateGuideline(float dt) {
    if (!model_) return;
    IRTSMoveModel* moveModel = mover_ ? mover_->getModel() : nullptr;
    // When one of these conditions fails and the line exists, the branch at the end drops the
    // segment and sets the age to 0, so the unit's next manual move shows its line for the full
    // time again.
    if (isGround() && isBattle() && mover_ && !mover_->isAutomatic() && moveModel && !moveModel->stopped) {
        guidelineAge_ += dt;
        // With frames of 0.25 the fourth brings the age to 1.0 and still draws; the fifth brings
        // 1.25 and removes the segment. The age goes on growing while the same move lasts, so the
        // segment stays away until a new order or a stop resets it.
        if (guidelineAge_ > kGuidelineSeconds) {
            removeGuidelineSegment();
            return;
        }
        if (!s_moveGuideline) {
            s_moveGuideline = QVPolygon::create();
            // The static pointer needs its own reference, so that the polygon outlives its removal
            // from a layer.
            s_moveGuideline->retain();
            s_moveGuideline->setColor(kGreen);
            s_moveGuideline->setRenderMode(QVPolygon::LINES);
            s_moveGuideline->set3D(true);
            s_moveGuideline->setCameraAppliedToChildren(true);
        }
        IQVGameLayer* layer = IQVGameLayer::shared();
        // Tested each time, since the polygon may have lost its parent since the last frame.
        // Without a game layer its data is still updated and it is attached later.
        if (!s_moveGuideline->getParent() && layer) layer->getBelowBuildingEffectLayer(0)->addChild(s_moveGuideline);
        if (!s_moveGuideline->isVisible()) s_moveGuideline->setVisible(true);
        const platform::Vec2& p = model_->getPosition();
        // Map coordinates lie in the x-z plane: a unit at (120, 80) starts its line at (120, 0,
        // 80).
        const platform::Vec3 from(p.x, 0, p.y);
        if (attackMarker_) {
            s_moveGuideline->updateLineData(from, platform::Vec3(attackMarkerPoint_.x, 0, attackMarkerPoint_.y),
                                            model_->getId());
            s_moveGuideline->setColor(kRed);
        } else {
            s_moveGuideline->updateLineData(
                from, platform::Vec3(moveModel->getEndX(), moveModel->getEndY(), moveModel->getEndZ()),
                model_->getId());
            s_moveGuideline->setColor(kGreen);
        }
    } else if (s_moveGuideline) {
        guidelineAge_ = 0;
        removeGuidelineSegment();
    }
}

void RTSUnit::attach() {
    if (display_) {
        // Only the step from detached to attached sends the events, so a repeated attach() does
        // not announce the unit twice. The shield is emptied before them, so that one granted in
        // answer to an event is not wiped.
        if (!display_->isAttached()) {
            if (model_) model_->setLifeShield(0);
            RTSAbilityFactory::shared()->notifyEvent(kUnitEventEnter, this, nullptr);
            RTSAbilityPassive::shared()->notifyUnitLifeEvent(this);
        }
        display_->attach();
    }
    if (model_) model_->clearUnitEventCD();
}

void RTSUnit::detach() {
    if (display_) {
        if (model_) model_->setLifeShield(0);
        display_->dettach();
    }
    clearSkillStates();
}

void RTSUnit::targetGone() {
    // A unit whose weapon still has a target in range carries on, and so does one that is not in
    // the move state.
    if (weapon_ && weapon_->getModel() && weapon_->getModel()->getTarget() && weapon_->isTargetInAttackRange()) return;
    if (!state_ || state_->getState() != kStateMove) return;
    // Weapon and mover are told to stop before the state changes, so that idling does not begin
    // with the old pursuit still running.
    if (weapon_) weapon_->targetGone(true);
    if (mover_) mover_->stop();
    RTSStateMachine::shared()->changeState(this, kStateIdle, true);
}

void RTSUnit::reorder(int z) {
    if (!unitDisplay_) return;
    // A positive z is used as given. Otherwise the depth is raised by 100000, so that a sprite at
    // -250 gets 99750. Aircraft keep the order they have.
    RTSSprite* sprite = unitDisplay_->getDisplaySprite();
    // The depth follows the unit's position, which a record may have put anywhere.
    if (z <= 0) z = sprite ? platform::saturatingInt(sprite->getPositionZ() + 100000) : 100000;
    if (sprite && !isAir()) sprite->setLocalZOrder(z);
}

void RTSUnit::addSkillState(IRTSSkillState* state) {
    if (!model_ || !model_->isAlive() || !state) return;
    IRTSSkillStateManager::addSkillState(state);
    // Called once the list holds the state, so that the update can take it into account.
    RTSAdditionUtil::updateUnitModel(this, state->getSkillStateType());
}

void RTSUnit::removeSkillState(int type) {
    // The index moves on only when nothing was erased, because erasing shifts the next state into
    // its place. Removing type 7 from 5, 7, 7, 2 erases twice at index 1 and then finds the 2
    // there.
    for (size_t i = 0; i < skillStates.size();) {
        IRTSSkillState* state = skillStates[i];
        if (state->getSkillStateType() != type) {
            ++i;
            continue;
        }
        // The state leaves the list before its release, which may destroy it, so the list holds no
        // dead pointer.
        skillStates.erase(skillStates.begin() + static_cast<long>(i));
        state->release();
    }
    RTSAdditionUtil::updateUnitModel(this, type);
}

void RTSUnit::onSkillStateRemove(IRTSUnit* /*unit*/, IRTSSkillState* state) {
    if (!state) return;
    const int type = state->getSkillStateType();
    if (type == kSkillStateTargetLost) targetGone();
    RTSAdditionUtil::updateUnitModel(this, type);
}

void RTSUnit::clearSkillStates() {
    // The types are noted first because the states may be gone after the release. Each type is
    // updated once, in order of first appearance: states of types 5, 3, 5 lead to updates for 5
    // and 3.
    std::vector<int> types;
    std::set<int> seen;
    for (const IRTSSkillState* state : skillStates) {
        if (seen.insert(state->getSkillStateType()).second) types.push_back(state->getSkillStateType());
    }
    releaseSkillStates();
    for (int type : types) RTSAdditionUtil::updateUnitModel(this, type);
}

} // namespace Quarvel
