// How a building is shown on the ground map: its display state, the nodes around it
// (icons, progress, foot, footprint, arrows, build animation, training icon, bank text),
// the damage it takes in a battle and the touch area it answers.
#include "Foundation/IQVGameLayer.h"
#include "Game/QVBuilding.h"

#include <algorithm>
#include <cmath>

#include "Foundation/RTSSprite.h"
#include "Engine/Effect/QVEffects.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/RTSAudio.h"
#include "Foundation/RTSDirector.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/State/RTSTrigonometricUtil.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/IQVUIFacade.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVMovieClip.h"
#include "Foundation/QVRandom.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Foundation/QVTextureController.h"
#include "Game/IQVModeScreens.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/Director.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
constexpr float kHalfDiagonal = 0.70710677f;
constexpr float kFireDepth = 0.70710678f;
// The smallest step of a float at 1. Life below it counts as gone when attach picks the layer, so
// a rounding remainder does not keep a ruin among the standing units.
constexpr float kDeadLife = 1.1920929e-7f;
constexpr int kFrontOrder = 100000;
constexpr int kBarracks = 56;
constexpr int kModeBuild = 1;
constexpr int kModeView = 2;
constexpr int kDeathEffect = 723;
constexpr int kFireEffect = 90004;
constexpr int kEffectLayerAbove = 2;
constexpr float kRefreshDelay = 0.1f;
constexpr float kResourceEffectDelay = 1.0f;
constexpr float kBlinkInterval = 0.05f;
// At 0.05 seconds a step this lasts 5000 seconds, so in practice the blink runs until stopBlink or
// dettach ends it.
constexpr int kBlinkRepeats = 100000;
constexpr int kBlinkStart = 250;
constexpr int kProgressItem = 501;
constexpr int kArrowCount = 4;
// Added to the building's id to form the tag of its ring on the shared effect layer, so the ring
// can be found there again.
constexpr int kAttackRingTagBase = 3000;
constexpr int kResourceMetal = 0;
constexpr int kResourceOil = 1;
constexpr int kResourceUranium = 2;
constexpr int kDamageResourceAmount = 100000;
// An upper bound for the climb: showBankEffect stops its own timer as soon as the text has reached
// its height.
constexpr int kBankTextMoves = 1000;
constexpr float kBankTextInterval = 0.016f;
constexpr int kBankTextStep = 7;
constexpr int kTrainingIconTag = 4;
constexpr int kTrainingLabelTag = 5;
constexpr int kConfirmTag = 1000;
constexpr int kConfirmGreyTag = 1001;
constexpr int kCancelTag = 1002;
const platform::Color3B kYellow(0xff, 0xff, 0x00);

int currentMode() {
    return QVModeManager::shared()->getCurrentModeName();
}

bool isBuildMode() {
    return currentMode() == kModeBuild;
}

bool inBattle() {
    const int mode = currentMode();
    return mode == 3 || mode == 4;
}

IQVGameLayer* gameLayer() {
    return IQVGameLayer::shared();
}

// The ground layer shared by foot nodes, footprints, arrows and attack rings. It is null without a
// game layer, so the callers check it before they build anything.
platform::Layer* belowEffects() {
    IQVGameLayer* layer = gameLayer();
    return layer ? layer->getBelowBuildingEffectLayer(0) : nullptr;
}

struct IconPicture {
    int icon;
    const char* image;
    const char* background;   // null: a single sprite
};
// The icon numbers must match BUILDING::STATE_ICON, because makeIconNode compares them directly. A
// state icon without a row here gets no node.
const IconPicture kIconPictures[] = {
    {1, "icon_coin.png", "icon_resource_bg.png"},       {2, "icon_oil.png", "icon_resource_bg.png"},
    {3, "icon_uranium.png", "icon_resource_bg.png"},    {4, "icon_coin.png", "icon_resource_full_bg.png"},
    {5, "icon_oil.png", "icon_resource_full_bg.png"},   {6, "icon_uranium.png", "icon_resource_full_bg.png"},
    {8, "1.png", nullptr},                              {14, "storeHouse_full.png", nullptr},
    {16, "icon_low_power.png", nullptr},                {17, "icon_award.png", "icon_resource_bg.png"},
};

// A sprite of a cached frame, or null with a log line when the sheet lacks it.
platform::Sprite* frameSprite(const std::string& name) {
    platform::Sprite* sprite = QVTextureController::shared()->createSpriteWiteFrameName(name);
    if (!sprite) platform::log("building icon: no frame %s", name.c_str());
    return sprite;
}

// A display node of the "static" state of an item, or null.
platform::Node* staticDisplay(int itemId) {
    QVItem* item = QVConfigs::shared()->getItem(itemId);
    return item ? item->getDisplay("static", false) : nullptr;
}

// Looks at the node itself and its direct children, not deeper. A clip wrapped in a further node
// is not found, and the callers then leave the frame alone.
QVMovieClip* clipOf(platform::Node* node) {
    if (!node) return nullptr;
    if (auto* clip = dynamic_cast<QVMovieClip*>(node)) return clip;
    for (platform::Node* child : node->getChildren()) {
        if (auto* clip = dynamic_cast<QVMovieClip*>(child)) return clip;
    }
    return nullptr;
}
} // namespace

// --- display state and placement --------------------------------------------------------

std::string QVBuilding::getState() {
    if (!item_) return "static";
    const float life = getLife();
    const int maxLife = static_cast<int>(getMaxLife());
    const int level = static_cast<int>(getLevel());
    // An empty name counts as absent, so the steps below can test a name that was never set.
    auto has = [this](const std::string& name) { return !name.empty() && item_->getState(name) != nullptr; };
    std::string name;
    // Below half life a damaged picture is wanted, and the picture of the level goes before the
    // general one. With a maximum of 300, a life of 149 takes this way and 150 does not.
    if (life < 0.5f * static_cast<float>(maxLife)) {
        if (life > 0) {
            name = "level_damaged_" + std::to_string(level);
            if (!has(name)) name = "damaged";
        }
        // A building knocked down in a battle keeps its picture until the battle is over.
        if (!(life != 0 && !isBuildMode()) && !has(name)) {
            name = "level_destroyed_" + std::to_string(level);
            if (!has(name)) name = "destroyed";
        }
    }
    // The undamaged picture serves healthy buildings and is also the fallback when the item has no
    // picture for the damage.
    if (!has(name) || life >= 0.5f * static_cast<float>(maxLife)) {
        const std::string levelState = "level_state_" + std::to_string(level);
        if (has(levelState)) return levelState;
        for (const char* plain : {"static", "top"}) {
            if (has(plain)) return plain;
        }
        // The nearest lower level lends its picture. At level 5, with states for levels 1 and 4
        // alone, the result is "level_state_4". If nothing matches, the name returned may be empty
        // or name a state the item lacks, which is why the readers of the state check for null.
        for (int n = level; n >= 1; --n) {
            const std::string lower = "level_state_" + std::to_string(n);
            if (has(lower)) return lower;
        }
    }
    return name;
}

platform::Node* QVBuilding::getAnimLayer() {
    auto* sprite = dynamic_cast<RTSSprite*>(displayNode_);
    return sprite ? sprite->getAnimation() : nullptr;
}

// This and the next two read the state now on display (displayStateName_), not the one getState
// would choose. Between a change of life and the next update the two can differ. Without an item
// or state they return 0.
int QVBuilding::stateHeight() const {
    const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
    return state ? state->frameH : 0;
}

int QVBuilding::stateBottom() const {
    const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
    return state ? state->offsetY : 0;
}

int QVBuilding::iconHeight() const {
    const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
    return state && item_ ? item_->getHeadBarOffset(state) : 0;
}

// For nodes that live on the display and are not retained here. The reference parameter clears the
// caller's member too, so no pointer is left to a node its parent has released.
void QVBuilding::removeNode(platform::Node*& node) {
    if (!node) return;
    node->removeFromParent();
    node = nullptr;
}

// --- on and off the scene -----------------------------------------------------------------

void QVBuilding::attach() {
    // A second call does nothing, which keeps the foot, the display and the fires from being added
    // twice. Hiding does not outlast a detach: the flag starts again at false.
    if (attached_) return;
    hidden_ = false;
    initFootNode();
    if (!displayNode_) getDisplay();
    attached_ = true;
    // A display that already has a parent keeps it; only a loose one is given a layer.
    if (displayNode_ && !displayNode_->getParent()) {
        if (IQVGameLayer* layer = gameLayer()) {
            platform::Layer* parent = nullptr;
            // Outside build mode a ruin goes under the building effects, so it does not cover what
            // is drawn for the living units.
            if (getLife() < kDeadLife && !isBuildMode()) {
                parent = layer->getBelowBuildingEffectLayer(0);
            } else {
                parent = isDebris() ? layer->getDebrisLayer() : layer->getUnitLayer();
            }
            if (parent) parent->addChild(displayNode_);
        }
    }
    // These three types burn with one fire in build mode. dettach clears the fires, so attaching
    // again does not add to them.
    if (isBuildMode() && (type_ == 1010 || type_ == 1102 || type_ == 1103)) addOnFireParticle();
    reorder(-1);
    // Asks through the virtual isHidden, so a type class with its own rule has its answer applied
    // to the display and the foot.
    setHidden(isHidden());
}

// Takes down what attach and the later calls put up. Nodes retained here (foot, fires, footprint,
// arrows) are removed and released; those living on the display are only removed. The arrows and
// the footprint go too, so a building that changes its state while selected loses these marks.
void QVBuilding::dettach() {
    if (footNode_) {
        footNode_->removeFromParent();
        platform::releaseAndNull(footNode_);
    }
    removeTrainingIcon();
    removeNode(iconNode_);
    stateIcon_ = BUILDING::STATE_ICON_NONE;
    removeNode(progressNode_);
    removeNode(bankText_);
    for (platform::Node* fire : fireParticles_) {
        fire->removeFromParent();
        fire->release();
    }
    fireParticles_.clear();
    if (footprintDisplay_) {
        footprintDisplay_->removeFromParent();
        platform::releaseAndNull(footprintDisplay_);
    }
    for (platform::Node* arrow : arrows_) {
        arrow->removeFromParent();
        arrow->release();
    }
    arrows_.clear();
    for (platform::Node*& effect : buildAnimation_) effect = nullptr;
    buildAnimationShown_ = false;
    // The entity part stops the delayed calls aimed at the building.
    blinkCall_ = 0;
    // The ids must go back to 0 together with the calls. A stale blink id would make startBlink
    // return at once and keep setIconVisible from showing an icon after the next attach.
    pendingRefresh_ = 0;
    pendingResourceEffect_ = 0;
    bankCall_ = 0;
    QVEntity::dettach();
}

void QVBuilding::setHidden(bool hidden) {
    hidden_ = hidden;
    if (displayNode_) displayNode_->setVisible(!hidden);
    if (footNode_) footNode_->setVisible(!hidden);
}

// The foot, the footprint and the arrows lie on the ground layer and not under the display node,
// so each has to be moved along by hand. The first two stand at the footprint's centre, half a
// diagonal beyond the given point.
void QVBuilding::moveDisplay(const platform::Vec2& point) {
    QVEntity::moveDisplay(point);
    const float depth = kHalfDiagonal * static_cast<float>(item_ ? item_->sizeX : 0);
    if (footprintDisplay_) footprintDisplay_->setPosition3D(platform::Vec3(point.x, 0, point.y + depth));
    if (footNode_) footNode_->setPosition3D(platform::Vec3(point.x, 0, point.y + depth));
    if (!arrows_.empty()) {
        // A quarter of the footprint's diagonal, with 40 units to a cell. The middles of the four
        // sides then lie at x -b or b and at depth b or 3b, and each arrow stands 25 further out
        // on both axes. For 3 cells b is 42.4: the first pair is at x -67.4 and 67.4, depth 17.4,
        // the second pair at depth 152.3.
        const float b = kHalfDiagonal * 20 * static_cast<float>(getFootprintSize());
        const platform::Vec3 places[kArrowCount] = {
            {-(b + 25), 0, b - 25}, {b + 25, 0, b - 25}, {-(b + 25), 0, 3 * b + 25}, {b + 25, 0, 3 * b + 25}};
        // The places follow the order in which showDirectionArrows makes the arrows: left and
        // right at the small depth, then left and right at the large one.
        for (size_t i = 0; i < arrows_.size() && i < kArrowCount; ++i) {
            arrows_[i]->setPosition3D(platform::Vec3(point.x + places[i].x, 0, point.y + places[i].z));
        }
    }
    updateBuildAnimationPosition();
}

// --- view refresh, life bar and progress ------------------------------------------------

void QVBuilding::update(unsigned, void*) {
    // Cleared first, because this call is the pending one: a hit from now on may order a new
    // refresh.
    pendingRefresh_ = 0;
    if (attached_ && getState() != displayStateName_) {
        // The new name is stored before the building is attached again, since the heights of the
        // icons and bars are read through it. Leaving and entering the scene replaces everything
        // that hung on the old picture.
        displayStateName_ = getState();
        dettach();
        attach();
    }
    QVEntity::update();
    // Runs after the entity's own refresh because it depends on whether the life bar is visible.
    refreshProgress();
}

// While the arrows are shown the progress stays as showDirectionArrows left it, hidden. The first
// refresh after they are gone brings it back.
void QVBuilding::refreshProgress() {
    if (isDirectionArrowShowed()) return;
    const int remaining = countdownBuild_ + countdownUpgrade_;
    if (!isBuildMode() || !isAlive() || remaining <= 0 || !displayNode_) {
        if (progressNode_) progressNode_->setVisible(false);
        return;
    }
    // The life bar takes precedence: the two are not shown together.
    if (headBar_ && headBar_->isVisible()) {
        if (progressNode_) progressNode_->setVisible(false);
        const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
        headBar_->setPosition(platform::Vec2(0, static_cast<float>(item_ ? item_->getHeadBarOffset(state) : 0)));
        return;
    }
    // Built on first use and kept on the display, with the bar under tag 1 and the clock text
    // under tag 2. The later refreshes find them by these tags.
    if (!progressNode_) {
        progressNode_ = platform::Node::create();
        progressNode_->setPosition(platform::Vec2(0, 0.5f * static_cast<float>(stateHeight()) - 20));
        if (platform::Node* bar = staticDisplay(kProgressItem)) {
            // The clip would otherwise play by itself; its frame is to follow the countdown.
            if (QVMovieClip* clip = clipOf(bar)) clip->stop();
            bar->setScale(2.8f * QVGlobals::shared()->getUIScale());
            progressNode_->addChild(bar, 0, 1);
        }
        platform::Label* label = platform::Label::create();
        label->setPosition(platform::Vec2(0, 20));
        label->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        label->setScale(1.38f);
        progressNode_->addChild(label, 0, 2);
        displayNode_->addChild(progressNode_);
    }
    progressNode_->setVisible(true);
    if (QVMovieClip* clip = clipOf(progressNode_->getChildByTag(1))) {
        const int frames = clip->getAnimFrameCount();
        const int total = getTotalTime();
        // The frame grows as the time runs out. With 20 frames, a total of 100 and 25 seconds
        // left, 5 frames are still to come and frame 15 is shown. At the start it is frame 0, and
        // with 1 second left it is 19. The clamp covers a remaining time above the total.
        const int frame = total == 0 ? 0 : frames - static_cast<int>(std::ceil(static_cast<double>(remaining) * frames / total));
        clip->gotoAndStop(std::max(0, std::min(frame, frames - 1)));
    }
    if (platform::Node* label = progressNode_->getChildByTag(2)) {
        const std::string text = QVCommUtil::getClockTimeString2(remaining, 3);
        QVCommUtil::setText(label, text, 0, 20);
        if (auto* shown = dynamic_cast<platform::Label*>(label)) shown->setColor(kYellow);
        label->setVisible(!text.empty());
    }
}

// --- battle damage --------------------------------------------------------------------------

void QVBuilding::damaged(float, bool) {
    // Works from the life as it stands; neither the amount nor the effect flag is used, so the
    // life has to be lowered before this part can show it.
    const float maxLife = getMaxLife();
    const float life = getLife();
    // A building without life to lose burns as a whole ruin, never a division by zero.
    const int fires = maxLife > 0 ? static_cast<int>(std::ceil(3 * (maxLife - life) / maxLife)) : 3;
    const bool trap = model_ && model_->isTrap();
    if (inBattle() && !trap) {
        while (static_cast<int>(fireParticles_.size()) < fires) {
            const size_t before = fireParticles_.size();
            addOnFireParticle();
            if (fireParticles_.size() == before) break;   // no fire picture
        }
    }
    // The building still counting as alive marks the blow that ends it. Further hits on a dead one
    // skip this block, so the blast and the quake are not repeated.
    if (life <= 0 && isAlive()) {
        repairing_ = false;
        if (type_ == kBarracks) {
            // The old foot has to go first, because initFootNode does nothing while there is one.
            // With the life gone it then picks the plain picture of the footprint's size instead
            // of the level's base.
            if (footNode_) {
                footNode_->removeFromParent();
                platform::releaseAndNull(footNode_);
            }
            initFootNode();
        }
        if (!trap && displayNode_) {
            RTSEffects::shared()->spawn(kDeathEffect, displayNode_->getPosition3D(), kEffectLayerAbove);
        }
        QVEntityManager::shared()->removeDestroyedBuilding(id_);
        if (IQVGameLayer* layer = gameLayer()) layer->doQuakeEffect(1.5f, 5);
        IQVModeScreens::shared()->update();
        QVEntityManager::shared()->update(nullptr);
    }
    // Many hits in a short time share one call. While a refresh is waiting, no second one is
    // ordered, so the display is rebuilt at most once per 0.1 seconds and the resource burst comes
    // at most once a second. Asking exist as well covers an id whose call is no longer there.
    QVDelayCall* calls = QVDelayCall::shared();
    if (pendingRefresh_ == 0 || !calls->exist(pendingRefresh_)) {
        pendingRefresh_ = calls->delayCall(this, [this](uint32_t id, void* user) { update(id, user); }, kRefreshDelay, 1);
    }
    if (pendingResourceEffect_ == 0 || !calls->exist(pendingResourceEffect_)) {
        pendingResourceEffect_ = calls->delayCall(
            this, [this](uint32_t, void*) { showDamageResourceEffect(); }, kResourceEffectDelay, 1);
    }
}

void QVBuilding::showDamageResourceEffect() {
    pendingResourceEffect_ = 0;
    // The burst comes a second after the hit, and the building may have fallen or the mode changed
    // in the meantime.
    if (!isAlive() || isBuildMode()) return;
    int kind = -1;
    switch (type_) {
    case 1:
    case 3: kind = kResourceMetal; break;
    case 2:
    case 4: kind = kResourceOil; break;
    case 7: kind = kResourceUranium; break;
    case 14: {
        // Uranium joins the draw for this type only when the shown resources contain some;
        // otherwise the upper bound leaves it out.
        const bool uranium = QVGameWorld::shared()->getShownResources().r3 > 0;
        kind = QVGlobals::shared()->random->nextInt(0, uranium ? 3 : 2);
        break;
    }
    default: return;
    }
    QVEffects::shared()->spawnResourcesEffect(kind, this, kDamageResourceAmount);
}

void QVBuilding::addOnFireParticle() {
    // Each further fire lies farther out. With a size of 120 the first three are 20, 40 and 60
    // units from the footprint's centre. The random number is scaled by pi, so a draw between 0
    // and 1 keeps them on the side of larger z.
    const float s = static_cast<float>(item_ ? item_->sizeX : 0);
    const float angle = static_cast<float>(QVGlobals::shared()->random->nextDouble()) * 3.14159265f;
    const float radius = 0.5f * s * static_cast<float>(fireParticles_.size() + 1) / 3;
    const platform::Vec3 at(displayPosition_.x + radius * std::cos(angle), 0,
                            displayPosition_.y + kFireDepth * s + radius * std::sin(angle));
    RTSSprite* fire = RTSEffects::shared()->spawn(kFireEffect, at, kEffectLayerAbove);
    if (!fire) return;
    // Our own reference keeps the pointer valid even if the effect leaves the scene by itself;
    // dettach gives it back.
    fire->retain();
    fireParticles_.push_back(fire);
}

// --- touch ------------------------------------------------------------------------------------

bool QVBuilding::getCollideArea(platform::Vec2 out[3]) {
    if (!displayNode_) return false;
    // At position (0, 0) with a size of 120, the two ground corners are (-84.85, 84.85) and
    // (84.85, 84.85), level with the footprint's centre.
    const float s = static_cast<float>(item_ ? item_->sizeX : 0);
    const float depth = displayPosition_.y + kHalfDiagonal * s;
    out[0] = platform::Vec2(displayPosition_.x - kHalfDiagonal * s, depth);
    out[1] = platform::Vec2(displayPosition_.x + kHalfDiagonal * s, depth);
    const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
    const float head = static_cast<float>(item_ ? item_->getHeadBarOffset(state) : 0);
    RTSDirector* director = RTSDirector::getInstance();
    // The head is a point in the display node's own space. It is taken to the game layer and from
    // there down to the ground, so the triangle covers the ground that the upright picture hides.
    // The ground plane is x and z, hence top.z as the second coordinate.
    const platform::Vec3 top = director->convertToGroundPoint(director->convertToGameLayerSpace(displayNode_, platform::Vec2(0, head)));
    out[2] = platform::Vec2(top.x, top.z);
    return true;
}

bool QVBuilding::hitTestCollide(const platform::Vec2& ground) {
    platform::Vec2 area[3];
    if (!getCollideArea(area)) return false;
    return RTSTrigonometricUtil::isPointInsidePolygon(area, 3, ground);
}

bool QVBuilding::hitTest(const platform::Vec2& ground) {
    const platform::Vec2 cell = RTSMapCoordinate::shared()->screen2CellByNewZero(ground);
    const platform::Vec2 origin = getGridCellPosition();
    const float size = static_cast<float>(getFootprintSize());
    // The far edge is excluded: an origin of 10 and a size of 3 cover the cells 10, 11 and 12, and
    // 13 belongs to the neighbour. The cheaper grid test goes first; the triangle then catches
    // taps on the part of the picture that rises above the footprint.
    if (cell.x >= origin.x && cell.x < origin.x + size && cell.y >= origin.y && cell.y < origin.y + size) {
        return true;
    }
    return hitTestCollide(ground);
}

void QVBuilding::onClick() {
    IQVModeScreens* ui = IQVModeScreens::shared();
    QVEntityManager* manager = QVEntityManager::shared();
    // A tap on the building whose menu is already open closes it again and undoes the selection.
    if (ui->getMenuBuilding() == this) {
        ui->hideMenu();
        hideDirectionArrows();
        setBaseInfoVisible(false);
        if (isBuildMode()) QVInputManager::shared()->exitCurrentMode();
        return;
    }
    const bool trap = model_ && model_->isTrap();
    // In a battle or on a visit, debris, traps and map stores do not answer; returning here also
    // leaves the present selection untouched.
    if (!isBuildMode() && (isDebris() || trap || isMapSotre())) return;
    // The old selection is cleared before the new one is shown. The other way round, clearing
    // would also take away the marks just put on this building.
    manager->setAllBaseInfoVisible(false);
    manager->deselectAllBuilding();
    if (isBuildMode()) {
        showDirectionArrows();
        setBaseInfoVisible(true);
    }
    if (currentMode() == kModeView) {
        // A ruin ends the tap here, after the previous selection has already been cleared.
        if (!isAlive()) return;
        IQVUIFacade::shared()->showBriefIntroduction(this);
    }
    showRange(true);
    // showDirectionArrows has normally started the blink already, and this call then does nothing.
    // It matters for buildings that get no arrows, such as debris.
    if (isBuildMode()) startBlink();
    ui->showMenu(this);
    if (!isHidden()) RTSAudio::shared()->notify(std::to_string(type_), static_cast<RTSConfig::RTS_AUDIO_EVENT>(1));
}

// --- icons ----------------------------------------------------------------------------------

platform::Node* QVBuilding::makeIconNode(BUILDING::STATE_ICON icon) {
    // A null result is normal: it means no row for the icon or a picture that could not be loaded.
    // With two pictures both are needed, so an icon never appears as a bare background.
    const IconPicture* picture = nullptr;
    for (const IconPicture& entry : kIconPictures) {
        if (entry.icon == icon) picture = &entry;
    }
    if (!picture) return nullptr;
    const float h = static_cast<float>(iconHeight());
    if (!picture->background) {
        platform::Sprite* sprite = frameSprite(picture->image);
        if (sprite) sprite->setPosition(platform::Vec2(0, -h));
        return sprite;
    }
    platform::Sprite* background = frameSprite(picture->background);
    platform::Sprite* image = frameSprite(picture->image);
    if (!background || !image) return nullptr;
    // The image is a child of the background and so is placed relative to it. With a height of 100
    // a single sprite sits at y -100 and a background at -116.
    image->setPosition(platform::Vec2(-3, 5));
    image->setScale(0.9f * QVGlobals::shared()->getUIScale());
    background->addChild(image);
    background->setPosition(platform::Vec2(0, -1.16f * h));
    return background;
}

// Removes or replaces the icon only in build mode and while nothing blinks. Otherwise, and also
// during a repair or while the manager allows no icons, the call ends at the last line: the node
// is hidden but kept with its state, even if show is true.
void QVBuilding::setIconVisible(BUILDING::STATE_ICON icon, bool show) {
    if (isBuildMode() && blinkCall_ == 0) {
        if (!show) {
            removeNode(iconNode_);
            stateIcon_ = BUILDING::STATE_ICON_NONE;
            return;
        }
        if (!repairing_ && QVEntityManager::shared()->canShowIcon()) {
            // A new node is made for a different icon or when there is none yet. Asking for no
            // icon while a node exists keeps that node and shows it again.
            if ((icon != BUILDING::STATE_ICON_NONE && icon != stateIcon_) || !iconNode_) {
                removeNode(iconNode_);
                stateIcon_ = icon;
                iconNode_ = makeIconNode(icon);
                if (iconNode_ && displayNode_) displayNode_->addChild(iconNode_);
            }
            if (iconNode_) iconNode_->setVisible(true);
            return;
        }
    }
    if (iconNode_ && iconNode_->isVisible()) iconNode_->setVisible(false);
}

// An icon that was merely hidden comes back as it was; getStateIcon is asked only when there is no
// node. Setting stateIcon_ first is no obstacle, since a missing node alone makes setIconVisible
// build one.
void QVBuilding::showIcon() {
    if (!iconNode_) {
        const BUILDING::STATE_ICON icon = getStateIcon();
        if (icon == BUILDING::STATE_ICON_NONE) return;
        stateIcon_ = icon;
    }
    setIconVisible(stateIcon_, true);
}

void QVBuilding::hideIcon() {
    if (iconNode_) iconNode_->setVisible(false);
}

// --- blink and selection -------------------------------------------------------------------

void QVBuilding::startBlink() {
    // Safe to repeat: a running blink goes on without a jump. The icon is hidden after blinkCall_
    // is set, and from then on setIconVisible does not show one until the blink has stopped.
    if (blinkCall_ != 0) return;
    blinkValue_ = kBlinkStart;
    blinkCall_ = QVDelayCall::shared()->delayCall(this, [this](uint32_t, void*) { blinkStep(); }, kBlinkInterval,
                                                  kBlinkRepeats);
    hideIcon();
}

void QVBuilding::blinkStep() {
    // The value runs from -250 upwards and its absolute value is the shade. The steps are -230,
    // -210 and so on to -90, then 80, 100 and on to 260, which setOpacity cuts to 255. The next
    // step starts over. One round takes 18 steps, about 0.9 seconds.
    if (blinkValue_ >= kBlinkStart) blinkValue_ = -kBlinkStart;
    // The shade falls to 90, jumps to 80 and climbs back to full light.
    if (blinkValue_ >= -90 && blinkValue_ < -20) {
        blinkValue_ = 80;
    } else {
        blinkValue_ += 20;
    }
    setOpacity(255, std::abs(blinkValue_));
}

void QVBuilding::stopBlink() {
    if (blinkCall_ != 0) QVDelayCall::shared()->stop(blinkCall_);
    // Must be cleared before showIcon, because setIconVisible refuses to show icons while a blink
    // id is set.
    blinkCall_ = 0;
    showIcon();
    // Restores full light whatever shade the last step left. This also runs when no blink was
    // active, so it overrides an opacity set by others.
    setOpacity(255, 255);
}

void QVBuilding::setOpacity(int alpha, int shade) {
    alpha = std::max(0, std::min(255, alpha));
    shade = std::max(0, std::min(255, shade));
    const platform::Color3B colour(static_cast<uint8_t>(shade), static_cast<uint8_t>(shade), static_cast<uint8_t>(shade));
    auto paint = [&](platform::Node* node) {
        if (!node) return;
        node->setOpacity(static_cast<uint8_t>(alpha));
        node->setColor(colour);
    };
    paint(displayNode_);
    // In the "top" state the picture on the display is only the upper part of the building, and
    // the foot has to change its shade with it.
    if (displayStateName_ == "top") paint(footNode_);
}

void QVBuilding::showAttackIcon() {
    if (!attached_) return;
    platform::Layer* layer = belowEffects();
    if (!layer) return;
    const int tag = static_cast<int>(id_) + kAttackRingTagBase;
    // The ring is kept on the layer and used again for later taps or attacks; the tag finds one
    // that this object has no pointer to.
    if (!attackRing_) attackRing_ = layer->getChildByTag(tag);
    if (!attackRing_) {
        attackRing_ = platform::Node::create();
        const float rotations[kArrowCount] = {0, 270, 90, 180};
        for (int i = 0; i < kArrowCount; ++i) {
            platform::Sprite* corner = QVTextureController::shared()->createSprite("images/icon/icon_build_circle.png");
            if (!corner) continue;
            // One picture of a corner serves for the whole ring: anchored at its lower right and
            // turned by quarter turns, the four copies meet at the centre. Tags 1 to 4 let the
            // later steps find them.
            corner->setAnchorPoint(platform::Vec2(1, 0));
            corner->setRotation(rotations[i]);
            attackRing_->addChild(corner, 0, i + 1);
        }
        layer->addChild(attackRing_, 0, tag);
    }
    // An earlier run ends at scale 0.6 and opacity 30, or somewhere between when cut short, so
    // each run starts from fresh values.
    for (int i = 1; i <= kArrowCount; ++i) {
        if (platform::Node* corner = attackRing_->getChildByTag(i)) {
            corner->setScale(1);
            corner->setOpacity(200);
        }
    }
    const float s = static_cast<float>(item_ ? item_->sizeX : 0);
    attackRing_->setPosition3D(platform::Vec3(x_, 0, y_ + kHalfDiagonal * s));
    attackRing_->setVisible(true);
    RTSDirector::getInstance()->setAerialView(attackRing_, 90);
    platform::Node* ring = attackRing_;
    // Three scalings of a sixth of a second last as long as the half second of fading, so both end
    // together before the ring is hidden. Each corner hides it at its end; the repeats change
    // nothing.
    const float step = 1.0f / 6;
    for (int i = 1; i <= kArrowCount; ++i) {
        platform::Node* corner = attackRing_->getChildByTag(i);
        if (!corner) continue;
        corner->stopAllActions();
        corner->runAction(platform::Sequence::create(
            {platform::Spawn::create({platform::Sequence::create({platform::ScaleTo::create(step, 0.6f),
                                                                  platform::ScaleTo::create(step, 1),
                                                                  platform::ScaleTo::create(step, 0.6f)}),
                                      platform::FadeTo::create(0.5f, 30)}),
             platform::CallFunc::create([ring]() { ring->setVisible(false); })}));
    }
}

// The first arrow speaks for the four, since they are shown and hidden together.
bool QVBuilding::isDirectionArrowShowed() const {
    return !arrows_.empty() && arrows_.front()->isVisible();
}

void QVBuilding::showDirectionArrows() {
    if (isDebris() || isMapSotre()) return;
    platform::Layer* layer = belowEffects();
    // Made once and then only shown and hidden; dettach releases them. They are complete or
    // absent: a missing picture gives back those already made.
    if (arrows_.empty() && layer) {
        const char* frames[kArrowCount] = {"01.png", "01.png", "03.png", "03.png"};
        for (int i = 0; i < kArrowCount; ++i) {
            platform::Sprite* arrow = frameSprite(frames[i]);
            if (!arrow) {
                // Without the arrow pictures there is nothing to point with.
                for (platform::Node* made : arrows_) {
                    made->removeFromParent();
                    made->release();
                }
                arrows_.clear();
                return;
            }
            // Two pictures serve for four arrows; those with odd index, on the right, are
            // mirrored.
            arrow->setFlippedX(i % 2 == 1);
            arrow->setVisible(false);
            arrow->retain();
            layer->addChild(arrow);
            arrows_.push_back(arrow);
        }
        // Moving the display to where it already stands is what gives the new arrows their places.
        moveDisplay(displayPosition_);
    }
    if (arrows_.empty() || isDirectionArrowShowed()) return;
    // The bars and the training icon make room for the arrows. refreshProgress checks for the
    // arrows and so does not bring the progress back too early.
    if (headBar_) headBar_->setVisible(false);
    if (progressNode_) progressNode_->setVisible(false);
    if (trainingIcon_) trainingIcon_->setVisible(false);
    for (platform::Node* arrow : arrows_) arrow->setVisible(true);
    startBlink();
}

// The blink and the range marker are ended even when the building never had arrows.
void QVBuilding::hideDirectionArrows() {
    for (platform::Node* arrow : arrows_) arrow->setVisible(false);
    stopBlink();
    showRange(false);
}

// --- base information, footprint and foot ----------------------------------------------------

void QVBuilding::setBaseInfoVisible(bool show) {
    if (isMapSotre() || !displayNode_) return;
    // During the placing the footprint has to stay, so that the player sees where the building may
    // stand; clearing the selection elsewhere does not remove it.
    if (placing_ && !show) return;
    // The footprint takes the place of the foot, so one is hidden while the other is shown. Type
    // 56 keeps its foot, and a hidden building does not get its foot back here.
    if (type_ != kBarracks && footNode_) footNode_->setVisible(!show && !hidden_);
    if (!show) {
        if (footprintDisplay_) footprintDisplay_->setVisible(false);
        stopBlink();
        return;
    }
    const int size = item_ ? item_->sizeX : 0;
    if (!footprintDisplay_) {
        // There are pictures for three sizes: with cells of 40 units these are footprints of 3, 4
        // and 5 cells.
        if (size != 120 && size != 160 && size != 200) return;
        platform::Layer* layer = belowEffects();
        if (!layer) return;
        platform::Layer* footprint = platform::Layer::create();
        const std::string base = "images/" + std::to_string(size);
        platform::Sprite* free = QVTextureController::shared()->createSprite(base + ".png");
        platform::Sprite* blocked = QVTextureController::shared()->createSprite(base + "_r.png");
        // Both pictures lie on top of each other under fixed tags, and showBlocked only switches
        // between them.
        if (free) footprint->addChild(free, 0, 1);
        if (blocked) {
            blocked->setVisible(false);
            footprint->addChild(blocked, 0, 2);
        }
        // Lays the picture flat on the ground and turns it by 45 degrees, in line with the diamond
        // that the footprint forms there. The foot node uses the same turn.
        footprint->setRotation3D(platform::Vec3(-90, 45, 0));
        footprint->setPosition3D(platform::Vec3(displayPosition_.x, 0, displayPosition_.y + kHalfDiagonal * size));
        footprint->setVisible(false);
        platform::assignRetained(footprintDisplay_, static_cast<platform::Node*>(footprint));
        layer->addChild(footprintDisplay_);
    }
    // A footprint that reappears starts with the normal picture. One already visible keeps its
    // colour, so a repeated call does not wipe out the red of a blocked place.
    if (!footprintDisplay_->isVisible()) showBlocked(false);
    footprintDisplay_->setVisible(true);
}

void QVBuilding::showBlocked(bool blocked) {
    if (!footprintDisplay_) return;
    if (platform::Node* free = footprintDisplay_->getChildByTag(1)) free->setVisible(!blocked);
    if (platform::Node* red = footprintDisplay_->getChildByTag(2)) red->setVisible(blocked);
}

platform::Node* QVBuilding::getFootprintDisplay() {
    // Creating it also shows it. The result can still be null, for instance for a size without a
    // picture, so callers must check.
    if (!footprintDisplay_) setBaseInfoVisible(true);
    return footprintDisplay_;
}

void QVBuilding::initFootNode() {
    // An existing foot is kept, so whoever wants a different one must remove it first. A building
    // with id 0 gets none.
    if (footNode_ || id_ == 0) return;
    if ((isDebris() || isMapSotre()) && type_ != kBarracks) return;
    QVLoginUser* user = QVLoginUser::shared();
    if (user && user->isInTutorial() && QVGameWorld::shared()->getLevel() == 0) return;
    platform::Layer* layer = belowEffects();
    if (!layer || !item_) return;
    const int size = item_->sizeX;
    platform::Node* foot = nullptr;
    if (getLife() > 0) {
        // While there is life the item's own base is used: that of the level, else the general
        // one. Everything else falls through to the plain picture below, for a size of 120
        // "images/120x120.png".
        const int level = static_cast<int>(getLevel());
        std::string state = "level_base_" + std::to_string(level);
        if (!item_->getState(state)) state = "base";
        if (item_->getState(state)) {
            foot = item_->getDisplay(state, false);
            if (foot && type_ == kBarracks) foot->setScale(0.8f * QVGlobals::shared()->getUIScale());
        }
    }
    if (!foot) {
        // A footprint of at most one cell gets no ground picture.
        if (size <= 40) return;
        const std::string file = "images/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (!platform::FileUtils::shared().isFileExist(file)) {
            // A base shows many buildings of one size: the missing picture is named once.
            if (platform::TextureCache::shared().isFirstMissing(file)) {
                platform::log("no file:%s", file.c_str());
            }
            return;
        }
        foot = QVTextureController::shared()->createSprite(file);
        if (!foot) return;
    }
    // The holder carries the turn onto the ground, so the foot inside keeps its own scale and
    // anchor.
    platform::Layer* holder = platform::Layer::create();
    holder->addChild(foot);
    holder->setRotation3D(platform::Vec3(-90, 45, 0));
    holder->setPosition3D(platform::Vec3(displayPosition_.x, 0, displayPosition_.y + kHalfDiagonal * size));
    platform::assignRetained(footNode_, static_cast<platform::Node*>(holder));
    layer->addChild(footNode_);
}

// --- build animation, training icon and bank text ------------------------------------------

void QVBuilding::showBuildAnimation() {
    // Call it freely: while the animation is shown, nothing is added a second time.
    if ((model_ && model_->isTrap()) || !displayNode_ || buildAnimationShown_) return;
    const int ids[3] = {729, 730, 731};
    // Small footprints get the two side clips; the third, in the middle, is added from 4 cells on.
    const int count = getFootprintSize() > 3 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        platform::Node* effect = QVEffects::shared()->createMovieClip(ids[i], -1);
        if (!effect) continue;
        displayNode_->addChild(effect);
        buildAnimation_[i] = effect;
    }
    // Set even if a clip could not be made, so the attempt is not repeated until
    // hideBuildAnimation or dettach clears the flag.
    buildAnimationShown_ = true;
    updateBuildAnimationPosition();
}

void QVBuilding::updateBuildAnimationPosition() {
    const float w = static_cast<float>(getFootprintSize());
    const bool barracks = type_ == kBarracks;
    // In display units, relative to the display node. With a footprint of 4 the clips stand at
    // (-128, 0), (128, 0) and (0, -80). Type 56 has fixed heights instead.
    const platform::Vec2 places[3] = {
        barracks ? platform::Vec2(-32 * w, -100) : platform::Vec2(-32 * w, 0),
        barracks ? platform::Vec2(32 * w, -100) : platform::Vec2(32 * w, 0),
        barracks ? platform::Vec2(0, -200) : platform::Vec2(0, -20 * w)};
    for (int i = 0; i < 3; ++i) {
        if (buildAnimation_[i]) buildAnimation_[i]->setPosition(places[i]);
    }
}

void QVBuilding::hideBuildAnimation() {
    for (platform::Node*& effect : buildAnimation_) removeNode(effect);
    buildAnimationShown_ = false;
}

void QVBuilding::showTrainingIcon(int unitType, const std::string&, bool) {
    QVItem* unitItem = QVConfigs::shared()->getItem(unitType);
    // Taken together with the next test, the icon needs a settled world, a known unit type, a
    // display, build mode and a functioning building, with neither the life bar nor the progress
    // visible. If one of these fails, an icon already there is removed and not just hidden. The
    // text and the flag are not used.
    const bool show = QVGameWorld::shared()->isSettled() && unitItem && displayNode_ &&
                      !(isBuildMode() && canFunction() &&
                        ((headBar_ && headBar_->isVisible()) || (progressNode_ && progressNode_->isVisible())));
    if (!show || !(isBuildMode() && canFunction())) {
        removeTrainingIcon();
        return;
    }
    const float scale = QVGlobals::shared()->getUIScale();
    if (!trainingIcon_) {
        trainingIcon_ = platform::Node::create();
        if (platform::Node* ring = staticDisplay(kProgressItem)) {
            ring->setScale(2 * scale);
            trainingIcon_->addChild(ring);
        }
        if (platform::Sprite* background = frameSprite("unit_icon_bg.png")) {
            background->setScale(1.4f * scale);
            trainingIcon_->addChild(background);
        }
        trainingIcon_->setPosition(platform::Vec2(-20, 0.5f * static_cast<float>(stateHeight()) - 5));
        displayNode_->addChild(trainingIcon_);
    }
    // The node's own tag remembers the unit type on show, so the picture is exchanged only when
    // the type changes. It is set even if the picture is missing, which keeps the search and its
    // log line from recurring at each refresh.
    if (trainingIcon_->getTag() != unitType) {
        trainingIcon_->removeChildByTag(kTrainingIconTag);
        if (platform::Sprite* image = frameSprite("icon_busy_" + std::to_string(unitType) + ".png")) {
            image->setScale(0.8f * scale);
            trainingIcon_->addChild(image, 0, kTrainingIconTag);
        }
        trainingIcon_->setTag(unitType);
    }
    trainingIcon_->setVisible(true);
}

void QVBuilding::showTrainingBadge(int unitType, int left, int total) {
    showTrainingIcon(unitType, "icon", true);
    // showTrainingIcon may have refused and removed the icon, in which case there is nothing to
    // write on.
    if (!trainingIcon_ || !trainingIcon_->isVisible()) return;
    platform::Node* label = trainingIcon_->getChildByTag(kTrainingLabelTag);
    if (!label) {
        platform::Label* made = platform::Label::create();
        made->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        made->setScale(1.2f);
        made->setColor(kYellow);
        trainingIcon_->addChild(made, 0, kTrainingLabelTag);
        label = made;
    }
    QVCommUtil::setText(label, QVCommUtil::getClockTimeString2(left, 3), 0, 20);
    if (auto* shown = dynamic_cast<platform::Label*>(label)) shown->setColor(kYellow);
    if (QVMovieClip* clip = clipOf(trainingIcon_)) {
        const int frames = clip->getAnimFrameCount();
        // As with the building's progress: 20 frames, a total of 60 and 15 seconds left give frame
        // 15. A total of 0 or less shows the first frame instead of dividing by it.
        const int frame = total <= 0 ? 0 : frames - static_cast<int>(std::ceil(static_cast<double>(frames) * left / total));
        clip->gotoAndStop(std::max(0, std::min(frame, frames - 1)));
    }
}

void QVBuilding::removeTrainingIcon() {
    removeNode(trainingIcon_);
}

void QVBuilding::resouceEffect(int resource, int amount) {
    QVEffects::shared()->spawnResourcesEffect(resource, this, amount);
}

void QVBuilding::showBankEffect(int amount, int resource) {
    if (amount < 1 || !displayNode_) return;
    resouceEffect(resource, amount);
    const QVItem::STATE_DATA* state = item_ ? item_->getState(displayStateName_) : nullptr;
    const float rise = static_cast<float>(item_ ? item_->getHeadBarOffset(state) : 0);
    // The label is kept and used again for later amounts; dettach drops it with the display.
    if (!bankText_) {
        platform::Label* label = platform::Label::create();
        label->setColor(kYellow);
        bankText_ = label;
        displayNode_->addChild(bankText_, kFrontOrder);
    }
    QVCommUtil::setText(bankText_, "+" + std::to_string(amount), 0, 20);
    // The text starts below the display's origin and climbs 7 units a step. With a rise of 100 it
    // begins at -30 and passes the top on step 19, after about 0.3 seconds.
    bankText_->setPosition(platform::Vec2(0, -0.3f * rise));
    bankText_->setVisible(true);
    // A new amount restarts the climb. Without stopping the earlier timer two would move the same
    // label, at double speed.
    if (bankCall_ != 0) QVDelayCall::shared()->stop(bankCall_);
    bankCall_ = QVDelayCall::shared()->delayCall(
        this,
        [this, rise](uint32_t id, void*) {
            if (!bankText_) return;
            const platform::Vec2 at = bankText_->getPosition();
            bankText_->setPosition(platform::Vec2(at.x, at.y + kBankTextStep));
            if (at.y + kBankTextStep >= rise) {
                // The timer ends itself by the id it is called with; clearing bankCall_ keeps the
                // next call from stopping an id that is already finished.
                QVDelayCall::shared()->stop(id);
                bankCall_ = 0;
                bankText_->setVisible(false);
            }
        },
        kBankTextInterval, kBankTextMoves);
}

void QVBuilding::addConfirmIcons() {
    if (!displayNode_) return;
    // 30 units above the picture: with a height of 200 and a bottom of 20 this is 210.
    const float top = static_cast<float>(stateHeight() - stateBottom() + 30);
    const float scale = QVGlobals::shared()->getUIScale();
    QVTextureController* textures = QVTextureController::shared();
    struct Icon {
        const char* file;
        float x;
        int tag;
        bool grey;
    };
    // The normal and the grey confirm icon share one place and differ by tag, so switching between
    // a free and a blocked spot needs no new sprite.
    const Icon icons[] = {{"images/icon/icon_build_no.png", -80, kCancelTag, false},
                          {"images/icon/icon_build_yes.png", 80, kConfirmTag, false},
                          {"images/icon/icon_build_yes.png", 80, kConfirmGreyTag, true}};
    for (const Icon& icon : icons) {
        platform::Sprite* sprite = textures->createSprite(icon.file);
        if (!sprite) {
            // A missing picture is logged once and skipped; the other icons are still added.
            if (platform::TextureCache::shared().isFirstMissing(icon.file)) {
                platform::log("no file:%s", icon.file);
            }
            continue;
        }
        sprite->setPosition(platform::Vec2(icon.x, top));
        if (icon.grey) {
            textures->setSpriteGrey(sprite, true);
            QVCommUtil::adjustUIScale(sprite, 2 / scale, 1.8f / scale);
        } else {
            QVCommUtil::adjustUIScale(sprite, 1, 1);
        }
        displayNode_->addChild(sprite, kFrontOrder, icon.tag);
    }
}

} // namespace Quarvel
