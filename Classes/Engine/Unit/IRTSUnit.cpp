/*
 * Carries a battle unit from its model to its death. Setting the model builds the mover, display
 * and weapons around it and enters the idle behaviour; orders then pass a point or a target to the
 * mover and the weapon in hand and let the shared state machine switch the behaviour. Changes of
 * life run through one method, which applies shield and limits and carries out the death. Nearly
 * every method reads the model, so most of them first check that there is one. Launch and hit
 * points come from model data, and the hash methods feed the same state into the battle hash.
 */
#include "Engine/Unit/IRTSUnit.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Display/RTSDisplayFactory.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/IRTSBattleWorld.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSMoveUtil.h"
#include "Engine/Move/RTSMoverFactory.h"
#include "Engine/Move/RTSPathing.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSBattleHash.h"
#include "Engine/SkillState/IRTSSkillState.h"
#include "Engine/State/IRTSState.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/IRTSBuilding.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Engine/Weapon/RTSWeaponFactory.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Scene/ActionInterval.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVMovieClip.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {

constexpr float kEpsilon = 1.1920929e-7f;   // a life below it is death
// These plain numbers stand in for the enums named beside them, so they must be changed together
// with those enums.
constexpr int kSkillStateInvincible = 7;    // QV_ENGINE_SKILL_STATE
constexpr int kStateIdle = 0;               // RTS_ENGINE_UNIT_STATE
constexpr int kStateMove = 1;
constexpr int kStateAttack = 5;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioMove = RTSConfig::RTS_AUDIO_EVENT_MOVE;
constexpr RTSConfig::RTS_AUDIO_EVENT kAudioDie = RTSConfig::RTS_AUDIO_EVENT_DIE;
constexpr int kUnitEventDie = 2;            // RTS_UNIT_EVENT
constexpr int kModeAttack = 3;              // GAME_MODE

// True when at least one bit of the mask is set: attributes 6 with mask 2 gives 2, so true. A
// missing model or configuration counts as not having the attribute.
bool typeHas(const IRTSUnitModel* model, uint32_t attribute) {
    return model && model->getConfig() && (model->getConfig()->attributes() & attribute) != 0;
}

} // namespace

IRTSUnit::~IRTSUnit() {
    // A path answer must not reach a unit that is gone.
    RTSPathing::forgetUnit(this);
    // The weapon in hand is normally one of the list, so deleting both would free it twice. Once
    // the list has an entry only the list is deleted, which means a weapon in hand must then be a
    // member of it.
    if (weapons_.empty()) {
        delete weapon_;
    } else {
        for (IRTSWeapon* weapon : weapons_) delete weapon;
    }
    weapon_ = nullptr;
    weapons_.clear();
    delete mover_;
    mover_ = nullptr;
    // A display lent by a base building is only forgotten here, because the building still owns
    // it.
    if (displayOwned_) delete display_;
    display_ = nullptr;
    delete model_;
    model_ = nullptr;
}

void IRTSUnit::setModel(IRTSUnitModel* model) {
    // Passing the current model again keeps it and rebuilds the parts around it; without this test
    // the model would be deleted and then used.
    if (model != model_) {
        // Filed by the old model: the index files the unit again.
        RTSUnitGrid::touch(this);
        delete model_;
        model_ = model;
    }
    // Without a type there is nothing to build from, so the unit keeps whatever mover, display and
    // weapons it had.
    if (!model_ || !model_->getConfig()) return;
    delete mover_;
    mover_ = RTSMoverFactory::shared()->createMover(this);
    // A new mover: the index files the unit again.
    RTSUnitGrid::touch(this);
    if (displayOwned_) delete display_;
    display_ = RTSDisplayFactory::shared()->createDisplay(this);
    // From here on the display is the unit's own, so the destructor and the next call delete it.
    displayOwned_ = display_ != nullptr;
    RTSWeaponFactory::shared()->createWeapons(this);
    // Idle is entered last, when the mover, display and weapons it may work with are in place.
    RTSStateMachine::shared()->changeState(this, kStateIdle, false);
}

void IRTSUnit::resetTick() {
    IRTSTick::resetTick();
    // What happened before the battle (a visit's walk in, stamped on the device's clock)
    // cools none of the battle's events down: its replay has no such time.
    if (model_) model_->clearUnitEventCD();
    if (mover_) {
        mover_->resetTick();
        IRTSMoveModel* moveModel = mover_->getModel();
        // Ordinary units jump to the end of their move, so that a recording and its replay start
        // from the same positions. Structures and heroes stay where they are. The second ground
        // coordinate is y in the flat position and z in the 3D one.
        if (moveModel && model_ && !isStructure() && !isHeroic()) {
            model_->setPosition(platform::Vec2(moveModel->getEndX(), moveModel->getEndZ()));
            model_->setPosition3D(platform::Vec3(moveModel->getEndX(), 0, moveModel->getEndZ()));
            if (display_) display_->setPosition3D(platform::Vec3(moveModel->getEndX(), 0, moveModel->getEndZ()));
        }
    }
    // Every weapon a unit carries, not only the one in hand.
    if (weapon_) weapon_->resetTick();
    // The weapon in hand was reset just above and is skipped here, so that it is not reset twice.
    for (IRTSWeapon* weapon : weapons_) {
        if (weapon != weapon_) weapon->resetTick();
    }
}

void IRTSUnit::setState(IRTSState* state) {
    if (!state) return;
    // The old behaviour is deactivated while getState still returns it, and the previous state is
    // recorded before the new one activates, so that activation can read both. Passing the current
    // state again deactivates and reactivates it, and it becomes its own predecessor.
    if (state_) state_->deactivate(this);
    previousState_ = state_;
    state_ = state;
    state_->activate(this);
}

void IRTSUnit::order(const platform::Vec2& point, bool automatic) {
    if (!mover_ || !model_ || !model_->getConfig()) return;
    if (model_->getConfig()->mover().type() == RTS_MOVER_TYPE_NONE) return;
    // Each unit gets its own place around the ordered point, so a group given one point does not
    // pile up on it.
    const platform::Vec2 end = RTSMoveUtil::regroup(point, this);
    // The mover's target is cleared before the move starts, so the unit heads for the point and no
    // longer follows an earlier target.
    if (mover_->getModel()) mover_->getModel()->setTarget(nullptr);
    mover_->moveTo(end, automatic);
    if (weapon_) weapon_->targetGone(false);
    RTSStateMachine::shared()->changeState(this, kStateMove, true);
    RTSAudio::shared()->notify(model_->getType(), kAudioMove);
}

void IRTSUnit::order(IRTSUnit* target, bool automatic) {
    if (!weapon_ || !weapon_->getModel() || !model_) return;
    const RTSCfgWeapon* definition = weapon_->getModel()->getConfig();
    // A weapon without a configuration gives zero for all three filters; the check of the target
    // still runs with the owner's side.
    const uint32_t required = definition ? definition->targetstaticattributerequiredfilter() : 0;
    const uint32_t excluded = definition ? definition->targetstaticattributeexcludedfilter() : 0;
    const uint32_t dynamic = definition ? definition->targetdynamicattributefilter() : 0;
    if (!RTSUnitAttributesUtil::doVerify(ownerPlayer_, target, required, excluded, dynamic)) return;
    // The old target is let go before the new one is set; the other way round, letting go could
    // undo the new order. The distance is updated after that because it is measured to the new
    // target.
    weapon_->targetGone(false);
    weapon_->getModel()->setTarget(target);
    weapon_->updateTargetDistance();
    // A unit that cannot move, or has no mover, skips the approach but still enters the attack
    // behaviour and fights from where it stands.
    if (mover_ && model_->getConfig() && model_->getConfig()->mover().type() != RTS_MOVER_TYPE_NONE) {
        if (mover_->getModel()) mover_->getModel()->setTarget(nullptr);
        mover_->moveTo(target, automatic);
    }
    RTSStateMachine::shared()->changeState(this, kStateAttack, true);
    RTSAudio::shared()->notify(model_->getType(), kAudioMove);
}

RTSConfig::RTS_MOVER_TYPE IRTSUnit::getMoverType() const {
    const RTSConfig::RTSCfgUnit* type = model_ ? model_->getConfig() : nullptr;
    // A type without a mover record answers with the default value of the message's type field,
    // which is what an empty record would give.
    return type && type->has_mover() ? type->mover().type() : RTSConfig::RTSCfgMover().type();
}

void IRTSUnit::adjustEnergy(int delta) {
    if (!model_) return;
    // Works in whole points and keeps the result between 0 and the maximum. With energy 7 of 10, a
    // delta of 5 becomes 3 and a delta of -9 becomes -7.
    const int e = static_cast<int>(model_->getEnergy());
    const int m = static_cast<int>(model_->getMaxEnergy());
    int d = delta < -e ? -e : delta;
    if (e + d > m) d = m - e;
    if (d != 0) model_->setEnergy(model_->getEnergy() + static_cast<float>(d));
}

// Dead units are ignored, so neither healing nor further damage reaches a unit after its death.
void IRTSUnit::adjustHealth(float delta, bool showDebris) {
    if (!model_ || !model_->isAlive()) return;
    const float life = model_->getLife();
    const float maxLife = model_->getMaxLife();
    const int shield = static_cast<int>(model_->getLifeShield());
    if (shield > 0 && delta < 0) {
        // The shield counts in whole points. With a shield of 30, a hit of -50 empties it and
        // leaves -20 for the life; a hit of -10 lowers it to 20 and leaves nothing.
        if (delta <= -shield) {
            model_->setLifeShield(0);
            delta += static_cast<float>(shield);
        } else {
            model_->setLifeShield(static_cast<float>(static_cast<int>(shield + delta)));
            delta = 0;
        }
    }
    // Damage is cut to the life that is left, so life ends at exactly 0: life 30 with a hit of -50
    // changes by -30. Healing stops at the maximum without its fraction: life 90, maximum 100.6
    // and a heal of 20 give a change of 10.
    float change = delta < -life ? -life : delta;
    if (change > 0 && life + change > static_cast<float>(static_cast<int>(maxLife))) {
        change = static_cast<float>(static_cast<int>(maxLife)) - life;
    }
    // A hit taken wholly by the shield, or a heal at full life, ends here: no life event is sent
    // and no building redraws.
    if (change == 0) return;
    model_->setLife(life + change);
    RTSAbilityPassive::shared()->notifyUnitLifeEvent(this);

    // The alive flag is still up here, so listeners of the die event see a unit with no life that
    // still counts as alive and still has its skill states.
    const bool died = model_->isAlive() && model_->getLife() < kEpsilon;
    if (died) {
        RTSAbilityFactory::shared()->notifyEvent(kUnitEventDie, this, nullptr);
        setSelected(false);
        if (showDebris && typeHas(model_, RTS_UNIT_STATIC_ATTRIBUTES_BIOLOGICAL)) {
            QVGiblets::create(model_->getPosition(), 15, 5);
        }
        if (display_ && !isStructure()) display_->changeState("destroyed");
        // Only mobile units are saved, logged as deaths and heard as a lost soldier; a structure
        // shows its end through the damage redraw below.
        if (!isStructure()) {
            IRTSBattleWorld::shared()->save(false);
            IRTSBattleWorld::shared()->logUnitDeath(this);
            RTSAttack::shared()->logDeath(this);
            RTSAudio::shared()->play("snd_soldier_lost");
        }
        clearSkillStates();
    }
    // A base building redraws its damage.
    if (IRTSBuilding* building = dynamic_cast<IRTSBuilding*>(this)) building->damaged(0, false);
    // Life is read again after the event and the redraw have run. The flag falls only now, and
    // that is what turns later calls away at the top of this method.
    if (model_->isAlive() && model_->getLife() < kEpsilon) {
        model_->setAlive(false);
        RTSAudio::shared()->notify(model_->getConfig() ? model_->getConfig()->id() : model_->getType(), kAudioDie);
        // A unit type that counts for pathing changes the path costs when it dies, so they are
        // reset. The attack positions kept for its id are dropped as well, since nobody needs to
        // stand around it any more.
        if (RTSUnitAttributesUtil::isPathable(model_->getType())) RTSPathing::shared()->resetCosts();
        if (isStructure()) {
            RTSMoveUtil::clearAttackPositionCache(model_->getId());
        } else {
            RTSMoveUtil::clearUnitAttackPosition(model_->getId());
        }
    }
}

bool IRTSUnit::hitTest(const platform::Vec2& point) {
    // Structures never answer here; a base building is touched through its own triangle on the
    // ground.
    if (isStructure() || !display_ || !model_) return false;
    RTSSprite* sprite = display_->getDisplaySprite();
    if (!sprite) return false;
    platform::Node* child = sprite->getChildByTag(1);
    // The clip may hang under the sprite itself or under its body, so both are searched.
    if (!child && sprite->getBody()) child = sprite->getBody()->getChildByTag(1);
    const QVMovieClip* clip = dynamic_cast<const QVMovieClip*>(child);
    const platform::SpriteFrame* frame = clip ? clip->getCurrentSpriteFrame() : nullptr;
    if (!frame) return false;
    const float w = frame->getRect().size.width + 10;
    const float h = frame->getRect().size.height + 10;
    platform::Vec2 p = model_->getPosition();
    if (isAir()) p.y += static_cast<float>(display_->getFlightHeight());
    // The box is the current frame plus 10 each way. A ground unit at (100, 100) with a 40 by 60
    // frame gets a box of 50 by 70 from (75, 82.5), a quarter of it below its feet. An air unit's
    // box is centred on its raised point.
    const double k = isAir() ? 0.5 : 0.25;
    const platform::Rect area(static_cast<float>(p.x - w * 0.5), static_cast<float>(p.y - h * k), w, h);
    return area.containsPoint(point);
}

platform::Vec3 IRTSUnit::getLaunchPoint3D() const {
    if (!model_) return platform::Vec3();
    const platform::Vec2 p = model_->getPosition();
    float reachX = 0, reachZ = 0, height = 0;
    const RTSConfig::RTSCfgUnit* type = model_->getConfig();
    if (type && type->has_display()) {
        // Without a display record or an item for its id, reach and height stay 0 and the shot
        // starts at the unit's own ground point, raised only for air units.
        if (const QVItem* item = QVConfigs::shared()->getItem(std::atoi(type->display().displayid().c_str()))) {
            reachX = static_cast<float>(item->itemData.radiusX);
            reachZ = static_cast<float>(item->itemData.radiusY);
            height = static_cast<float>(item->itemData.shootY);
        }
    }
    if (isAir()) height += static_cast<float>(kFlightHeight);
    const IRTSMoveModel* move = mover_ ? mover_->getModel() : nullptr;
    // The factor turns degrees into radians; without a move model the heading is 0, along +x.
    const float a = (move ? move->getAngle() : 0.0f) * 0.017453292f;
    // The reaches along x and z differ, so the muzzle runs on an ellipse as the unit turns: at 0
    // degrees it is moved by reachX alone, at 90 degrees by reachZ alone. The flat y becomes z,
    // and y holds the height.
    return platform::Vec3(p.x + std::cos(a) * reachX, height, p.y + std::sin(a) * reachZ);
}

platform::Vec3 IRTSUnit::getHitPoint3D(const platform::Vec2& from) const {
    if (!model_) return platform::Vec3();
    const platform::Vec2 c = model_->getPosition();
    if (!isStructure()) return platform::Vec3(c.x, 0, c.y + (isAir() ? static_cast<float>(kFlightHeight) : 0.0f));
    double a = std::atan2(c.y - from.y, c.x - from.x);
    // Adding half a turn to negative angles keeps the sine from being negative, so the offset
    // never points towards -z. For a structure at (100, 0) hit from (0, 100), -45 degrees becomes
    // 135, and a depth of 10 gives about (92.9, 7.1).
    if (a < 0) a += 3.14159265358979323846;
    QVRandom* random = QVGlobals::shared()->battleRandom;
    const int size = static_cast<int>(std::trunc(static_cast<float>(model_->getAttackableSize())));
    // Each call for a structure takes a number from the battle generator, so an extra or missing
    // call shifts the later draws and a replay drifts from its battle. Without a generator the
    // shot hits the centre.
    const int r = random ? random->nextInt(size) : 0;
    return platform::Vec3(static_cast<float>(c.x + r * std::cos(a)), 0, static_cast<float>(c.y + r * std::sin(a)));
}

void IRTSUnit::onClick() {
    if (display_ && display_->getDisplaySprite()) {
        RTSSprite* sprite = display_->getDisplaySprite();
        // Running actions are stopped first, so quick taps do not stack; the sequence ends at
        // scale 1 whatever size it started from.
        sprite->stopAllActions();
        sprite->runAction(platform::Sequence::create(
            {platform::ScaleTo::create(0.1f, 1.1f), platform::ScaleTo::create(0.1f, 1.0f)}));
    }
    if (IRTSBattleWorld::shared()->getCurrentModeName() == kModeAttack && model_) {
        // A tap selects the tapped unit's whole group.
        RTSUnitManager::shared()->setSelect(true, model_->getContainer());
    }
}

void IRTSUnit::setSelected(bool selected) {
    if (model_) model_->setSelected(selected);
}

bool IRTSUnit::isSelected() const {
    return model_ && model_->isSelected();
}

bool IRTSUnit::isCallUnit() const {
    return model_ && model_->isCallUnit();
}

bool IRTSUnit::isNotMoveUnit() const {
    // False without a type as well, so false alone does not prove that the unit can move.
    if (!model_ || !model_->getConfig()) return false;
    return model_->getConfig()->mover().speed() < 1;
}

bool IRTSUnit::isAir() const {
    return model_ && model_->isAir();
}

bool IRTSUnit::isGround() const {
    return model_ && model_->isGround();
}

bool IRTSUnit::isStructure() const {
    return model_ && model_->isStructure();
}

bool IRTSUnit::isHeroic() const {
    return model_ && model_->isHeroic();
}

bool IRTSUnit::isWorker() const {
    return model_ && model_->isWorker();
}

bool IRTSUnit::isNoSave() const {
    return model_ && model_->isNoSave();
}

bool IRTSUnit::isBattle() const {
    return model_ && model_->isCombat();
}

bool IRTSUnit::isInvincible() const {
    if (!model_) return false;
    // Either the model's own flag or a running skill state of the invincible type is enough.
    return model_->isInvincible() || existSkillState(kSkillStateInvincible);
}

float IRTSUnit::caculatePointDistance(const platform::Vec2& point) const {
    // Without a model the answer is 0, the same as for a unit standing on the point.
    if (!model_) return 0;
    const float dx = model_->getPosition().x - point.x;
    const float dy = model_->getPosition().y - point.y;
    return std::sqrt(dx * dx + dy * dy);
}

int IRTSUnit::getWeaponCount() const {
    if (!weapons_.empty()) return static_cast<int>(weapons_.size());
    return weapon_ ? 1 : 0;
}

// The unit owns the weapon from here on and deletes it in its destructor. The weapon in hand does
// not change until it is set or switched.
void IRTSUnit::addWeapon(IRTSWeapon* weapon) {
    if (weapon) weapons_.push_back(weapon);
}

void IRTSUnit::switchWeapon() {
    if (weapons_.empty() || !model_) return;
    IRTSWeapon* chosen = nullptr;
    for (IRTSWeapon* weapon : weapons_) {
        const RTSCfgWeapon* definition = weapon && weapon->getModel() ? weapon->getModel()->getConfig() : nullptr;
        if (!definition || definition->disableai() || !definition->has_firecost()) continue;
        // Energy loses its fraction before the comparison, so 9.8 does not pay a cost of 10. The
        // first match wins, which makes the list order the order of preference.
        if (definition->firecost().type() == RTS_WEAPON_FIRE_COST_TYPE_ENERGY &&
            static_cast<uint32_t>(static_cast<int>(model_->getEnergy())) >= definition->firecost().amount()) {
            chosen = weapon;
            break;
        }
    }
    if (!chosen) chosen = weapons_.front();
    if (!chosen || chosen == weapon_) return;
    IRTSWeaponModel* chosenModel = chosen->getModel();
    if (!chosenModel) return;
    const RTSCfgWeapon* definition = chosenModel->getConfig();
    const int projectiles = definition ? static_cast<int>(definition->projectilecount()) : 0;
    // Each call takes one off the reload count and leaves the weapon in hand as it is. From a
    // count of 3, two calls bring it to 1 and the third gets past this test, if nothing else
    // changes the count. The first weapon of the list is exempt.
    if (chosen != weapons_.front() && chosenModel->getFireCount() >= projectiles && chosenModel->getReloadCD() > 1) {
        // A spent special weapon reloads while the unit keeps its ordinary weapon.
        chosenModel->setReloadCD(chosenModel->getReloadCD() - 1);
        if (chosenModel->getReloadCD() <= 0) chosenModel->setFireCount(0);
        return;
    }
    // The target moves over with the switch, so the unit keeps fighting the same enemy; the
    // distance is then updated for the new weapon, which has not measured it yet.
    if (weapon_ && weapon_->getModel()) {
        chosenModel->setTargetPt(weapon_->getModel()->getTargetPt());
        chosenModel->setTarget(weapon_->getModel()->getTarget());
    }
    chosen->updateTargetDistance();
    weapon_ = chosen;
}

void IRTSUnit::hashState(RTSBattleHash& hash) const {
    // The scope names the unit by the hash's own id for it, so that the same unit can be matched
    // between two runs.
    RTSBattleHash::Scope scope(hash, "unit", hash.idOf(this));
    hashPieces(hash);
}

void IRTSUnit::hashPieces(RTSBattleHash& hash) const {
    hash.begin("unit");
    hash.add("tick", tickCount);
    hash.add("secondElapsed", secondElapsed);
    hash.add("elapsedSeconds", elapsedSeconds);
    RTSGame* game = RTSGame::shared();
    // The owner goes in as a side, not as a pointer, which would differ from run to run: 2 for the
    // attacker, 1 for the defender, 0 for neither.
    hash.add("owner", ownerPlayer_ == game->getAttackPlayer() ? 2 : ownerPlayer_ == game->getDefensePlayer() ? 1 : 0);
    hash.add("state", state_ ? state_->getState() : -1);
    hash.add("previousState", previousState_ ? previousState_->getState() : -1);
    // On the field or taken off it (a building at the battle's end): what ticks and what
    // may be approached follow from it.
    hash.add("attached", display_ && display_->isAttached());
    // The weapon in hand is noted by its place in the list; -1 means the list is empty or does not
    // hold it.
    int current = -1;
    for (size_t i = 0; i < weapons_.size(); ++i) {
        if (weapons_[i] == weapon_) current = static_cast<int>(i);
    }
    hash.add("weapons", static_cast<int32_t>(weapons_.size()));
    hash.add("currentWeapon", current);
    hash.add("skillStates", static_cast<int32_t>(skillStates.size()));
    if (state_) state_->hashState(hash);
    if (model_) model_->hashState(hash);
    if (mover_) mover_->hashState(hash);
    // Follows the ownership rule of the destructor: a lone weapon is hashed by itself, otherwise
    // the list is, so the weapon in hand is not fed in twice.
    if (weapons_.empty()) {
        if (weapon_) weapon_->hashState(hash);
    } else {
        for (const IRTSWeapon* weapon : weapons_) weapon->hashState(hash);
    }
    for (const IRTSSkillState* state : skillStates) state->hashState(hash);
}

} // namespace Quarvel
