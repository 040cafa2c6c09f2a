/*
 * Holds the battle ground as a stack of retained sub-layers under one world root and lets the rest
 * of the game draw, scroll, zoom and hit-test on it. Scrolling moves the world root, while zooming
 * scales the layer itself, which setup places at the screen centre. The roots are built on first
 * need by makeRoots, so most entry points call it before touching a sub-layer. Clearing detaches
 * the sub-layers from the root and puts them back, emptied or with their content, which works
 * because this class holds its own reference to them. Markers are built once and afterwards shown
 * or hidden.
 */
#include "View/UI/QVGameLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Game/RTSGame.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/Move/RTSActionMoveTo.h"
#include "Foundation/RTSDirector.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVDevice.h"
#include "Game/QVTouchManager.h"
#include "Platform/Input/EventListenerTouchAllAtOnce.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Game/QVEntityManager.h"
#include "Game/QVInputManager.h"
#include "Game/QVPlaceMode.h"
#include "Foundation/QVTextureController.h"
#include "Foundation/IQVMap.h"
#include "Game/QVBuilding.h"
#include "Foundation/QVMapManager.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Sprite3D.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVDrawUtils.h"
#include "Foundation/QVPolygon.h"
#include "View/UI/QVMaskBlackLayer.h"

namespace Quarvel {

namespace {

// The ground of the map: 5500 x 5500 units around the centre.
constexpr float kMapSide = 5500;
// The zoom may go this far past the map's own maximum.
constexpr float kExtraZoom = 1.5f;
// Ground units per step of the building grid: 20 x the square root of 2.
constexpr float kGridStep = 28.284271f;
// floor(f x this) rounds of a quake: 2.5 per unit, a hair below so that 2 gives 4.
constexpr double kQuakeRoundsPerUnit = 2.4999999627470975;
// A quake round has four such moves, so one round lasts 0.2 seconds.
constexpr float kQuakeMoveSeconds = 0.05f;
// The ground hears the fingers after every screen element, which may swallow them.
constexpr int kTouchPriority = 10;
// The tags of the move cursor's parts.
constexpr int kCursorArrowFirst = 1;
// The arrow tags must stay consecutive: tag minus kCursorArrowFirst is the index, 0 to 3, into the
// arrows' start and end tables.
constexpr int kCursorArrowLast = 4;
// Must follow the last arrow directly, because showCurorMove loops from the first arrow to the
// circle to switch these five parts together. The cancel tag stays outside that range.
constexpr int kCursorCircle = 5;
constexpr int kCursorCancel = 6;
// Serves both as the arrows' travel time and as the wait before the cursor is hidden, so the
// arrows arrive just as it goes.
constexpr float kCursorSeconds = 0.5f;

const char kSceneryFolder[] = "3D/changjing/";

// The retain is the caller's own reference. It keeps the layer alive while it is off the tree, and
// the game layer's destructor gives it back.
platform::Layer* newSubLayer() {
    platform::Layer* layer = platform::Layer::create();
    layer->retain();
    layer->set3D(true);
    return layer;
}

// The texture file of a scenery piece; low-end devices take the low-resolution set.
std::string sceneryTexture(const std::string& texture) {
    // For example, "shan1" becomes "3D/changjing/shan1.pkm", or "3D/changjing/shan1_lowres.pkm" on
    // a low-end device. Loading in advance and building the scenery must both use this name, or
    // the preloaded texture is not found under its key.
    return kSceneryFolder + texture + (QVDevice::isLowEnd() ? "_lowres" : "") + ".pkm";
}

// The ground is the x-z plane, so the z of a 3D position is the y of a ground point and the height
// is dropped.
platform::Vec2 groundOf(const platform::Vec3& position) {
    return platform::Vec2(position.x, position.z);
}

// Puts a kept layer back into its parent at its z order, emptied unless asked otherwise.
void putBack(platform::Node* parent, platform::Node* layer, int z, bool empty) {
    // Some layers are made on demand and may not exist yet when the map is cleared.
    if (!layer) return;
    if (empty) layer->removeAllChildren();
    if (layer->getParent() != parent) {
        // Detaching without cleanup leaves the layer's actions in place. A layer that already
        // hangs under the right parent is not moved and keeps its z.
        if (layer->getParent()) layer->removeFromParentAndCleanup(false);
        parent->addChild(layer, z);
    }
}

} // namespace

// A flat list of pairs, model then texture, read two elements at a time. An entry without a
// partner at the end is ignored by the loops.
std::vector<std::string> QVGameLayer::ASYNC_LOAD_MAGES;

// Corners in ground coordinates, listed in order around the outline. The edge from the last corner
// back to the first is implied and is handled by isInDropArea.
const platform::Vec2 QVGameLayer::DROPABLE_POLYGON_VERTEX[8] = {
    {-1219, 388}, {-1236, 396}, {-1235, 679}, {-1221, 715}, {-654, 1298}, {-607, 1311}, {-329, 1311}, {-317, 1302},
};

QVGameLayer* QVGameLayer::create() {
    return platform::createAutoreleased<QVGameLayer>();
}

// Gives null when the shared layer is of another class or there is none, so callers have to check.
QVGameLayer* QVGameLayer::shared() {
    return dynamic_cast<QVGameLayer*>(IQVGameLayer::shared());
}

QVGameLayer::QVGameLayer() : mapSize_(kMapSide, kMapSide) {
    // The list is shared by every game layer: filled once, so a game layer made again
    // (after a restart) does not load the scenery twice.
    if (ASYNC_LOAD_MAGES.empty()) {
        // Six pairs. The "changjing" texture serves three of them: its own model, the ground and
        // the trees. The names "grass", "ground" and "trees" are treated specially in addScenery,
        // so renaming them here changes how they are built.
        ASYNC_LOAD_MAGES = {"changjing", "changjing", "kuangjing", "kuangjing", "shan1", "shan1",
                            "grass",     "grass",     "ground",    "changjing", "trees", "changjing"};
    }
}

bool QVGameLayer::init() {
    set3D(true);
    if (!platform::Layer::init()) return false;
    // The zoom is the layer's scale: it must pivot on the ground under the screen centre,
    // not on a point of the layer's upright content that stands above the ground.
    setAnchorPoint(platform::Vec2(0, 0));
    return true;
}

// Gives back the references taken by newSubLayer and assignRetained. The touch listener goes too,
// in case the layer dies without having left the stage; after onExit that last call finds no
// listener and changes nothing.
QVGameLayer::~QVGameLayer() {
    for (auto& entry : particleLayers_) entry.second.layer->release();
    for (platform::Layer** layer : {&worldRoot_, &probeRoot_, &groundLayer_, &bodiesLayer_, &debrisLayer_,
                                    &sceneryLayer_, &treeLayer_, &unitLayer_, &airLayer_, &fogMarkerLayer_,
                                    &cursorLayer_, &upperEffectLayer_, &belowEffectLayer_, &gridLayer_}) {
        platform::releaseAndNull(*layer);
    }
    platform::releaseAndNull(baseRange_);
    platform::releaseAndNull(dropArea_);
    platform::releaseAndNull(cursor_);
    platform::releaseAndNull(maskBlackLayer_);
    setTouchEnabled(false);
}

void QVGameLayer::onEnter() {
    platform::Layer::onEnter();
    // Touches that were down when the layer left the stage will never end.
    QVTouchManager::shared()->reset();
    setTouchEnabled(true);
}

void QVGameLayer::onExit() {
    setTouchEnabled(false);
    platform::Layer::onExit();
}

// The listener pointer doubles as the on/off state: enabling twice registers one listener, and
// disabling twice is harmless.
void QVGameLayer::setTouchEnabled(bool enabled) {
    platform::TouchDispatcher& dispatcher = platform::TouchDispatcher::shared();
    if (!enabled) {
        if (touchListener_) dispatcher.removeEventListener(touchListener_);
        platform::releaseAndNull(touchListener_);
        return;
    }
    if (touchListener_) return;
    // The fingers on the ground go through the touch registry to the input modes.
    touchListener_ = platform::EventListenerTouchAllAtOnce::create();
    touchListener_->retain();
    using Touches = std::vector<platform::Touch*>;
    // The handlers capture nothing and look up the touch manager at each event, so they hold no
    // pointer to this layer.
    touchListener_->onTouchesBegan = [](const Touches& t, platform::EventTouch* e) {
        QVTouchManager::shared()->ccTouchesBegan(t, e);
    };
    touchListener_->onTouchesMoved = [](const Touches& t, platform::EventTouch* e) {
        QVTouchManager::shared()->ccTouchesMoved(t, e);
    };
    touchListener_->onTouchesEnded = [](const Touches& t, platform::EventTouch* e) {
        QVTouchManager::shared()->ccTouchesEnd(t, e);
    };
    touchListener_->onTouchesCancelled = [](const Touches& t, platform::EventTouch* e) {
        QVTouchManager::shared()->ccTouchesCancelled(t, e);
    };
    // A listener with a fixed priority is not tied to a node's life or visibility, which is why
    // onExit and the destructor have to remove it explicitly.
    dispatcher.addEventListenerWithFixedPriority(touchListener_, kTouchPriority);
}

// --- set-up and clearing -------------------------------------------------------------

void QVGameLayer::makeRoots() {
    // The world root stands for the whole set: once it exists, the other roots do too, and
    // repeated calls cost nothing.
    if (worldRoot_) return;
    probeRoot_ = newSubLayer();
    worldRoot_ = newSubLayer();
    groundLayer_ = newSubLayer();
    bodiesLayer_ = newSubLayer();
    debrisLayer_ = newSubLayer();
    sceneryLayer_ = newSubLayer();
    treeLayer_ = newSubLayer();
    unitLayer_ = newSubLayer();
    airLayer_ = newSubLayer();
    fogMarkerLayer_ = newSubLayer();
    cursorLayer_ = newSubLayer();
    // A mask handed over through setMaskBlackLayer before the roots existed is kept; a default one
    // is made only when none was given.
    if (!maskBlackLayer_) platform::assignRetained(maskBlackLayer_, QVMaskBlackLayer::create());
    if (maskBlackLayer_) maskBlackLayer_->set3D(true);
    addChild(worldRoot_);
    // The probe is a sibling of the world root, so it shares the layer's position and zoom.
    // setPosition can move it to measure a place without moving the visible map.
    addChild(probeRoot_);
    worldRoot_->addChild(groundLayer_, Z_GROUND);
    worldRoot_->addChild(bodiesLayer_, Z_BODIES);
    worldRoot_->addChild(debrisLayer_, Z_DEBRIS);
    worldRoot_->addChild(sceneryLayer_, Z_SCENERY);
    worldRoot_->addChild(treeLayer_, Z_TREES);
    worldRoot_->addChild(unitLayer_, Z_UNITS);
    worldRoot_->addChild(airLayer_, Z_AIR);
    if (maskBlackLayer_) worldRoot_->addChild(maskBlackLayer_, Z_FOG);
    worldRoot_->addChild(fogMarkerLayer_, Z_FOG_MARKERS);
    worldRoot_->addChild(cursorLayer_, Z_CURSOR);
}

void QVGameLayer::setup() {
    // Guards the scenery above all: a second pass would add every model again on top of the first.
    if (setUp_) return;
    setUp_ = true;
    const platform::Director& director = platform::Director::shared();
    const platform::Size& visible = director.getVisibleSize();
    const platform::Vec2& origin = director.getVisibleOrigin();
    // The base class version is called on purpose, since this class's own setPosition scrolls the
    // map. With a visible size of 1136 x 640 and origin (0, 0), the layer stands at (568, 320),
    // the point about which it zooms.
    platform::Layer::setPosition(platform::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    makeRoots();
    addScenery();
}

void QVGameLayer::addScenery() {
    QVTextureController* textures = QVTextureController::shared();
    for (size_t i = 0; i + 1 < ASYNC_LOAD_MAGES.size(); i += 2) {
        const std::string& model = ASYNC_LOAD_MAGES[i];
        const std::string texture = sceneryTexture(ASYNC_LOAD_MAGES[i + 1]);
        if (model == "grass") {
            // One picture tiled over 8192 x 8192 units, laid flat on the ground.
            platform::Sprite* grass = textures->createSprite(texture);
            // A piece that cannot be loaded is left out and the loop goes on with the rest; the
            // same holds for the models below.
            if (!grass) continue;
            grass->setTextureRect(platform::Rect(0, 0, 8192, 8192));
            if (platform::Texture2D* picture = grass->getTexture()) {
                platform::Texture2D::TexParams params;
                // The rectangle set above is larger than the picture, so its texture coordinates
                // run past the edge. Repeat wrapping turns that into tiles; clamping would smear
                // the border pixels.
                params.wrapS = params.wrapT = platform::Texture2D::REPEAT;
                picture->setTexParameters(params);
            }
            grass->set3D(true);
            grass->setRotation3D(platform::Vec3(-90, 0, 0));
            groundLayer_->addChild(grass);
        } else if (model == "trees") {
            // The trees are nine models, shu1.obj to shu9.obj, which share one texture.
            for (int tree = 1; tree <= 9; ++tree) {
                platform::Sprite3D* piece =
                    platform::Sprite3D::create(kSceneryFolder + ("shu" + std::to_string(tree)) + ".obj", texture);
                if (!piece) continue;
                piece->set3D(true);
                treeLayer_->addChild(piece);
            }
        } else {
            platform::Sprite3D* piece = platform::Sprite3D::create(kSceneryFolder + model + ".obj", texture);
            if (!piece) continue;
            piece->set3D(true);
            if (model == "ground") {
                // The ground model shares its layer with the grass, which is added at the default
                // z, so the 100 orders it after the grass.
                groundLayer_->addChild(piece, 100);
            } else {
                sceneryLayer_->addChild(piece);
            }
        }
    }
}

// Brings the map back to its state after setup: scenery, trees, ground and fog mask keep their
// content, the other sub-layers come back empty, and the markers come back hidden.
void QVGameLayer::clear() {
    setup();
    // Detaches every sub-layer at once. They survive through the references held here, and
    // whatever is not added back below leaves the map.
    worldRoot_->removeAllChildren();
    if (dropArea_) {
        dropArea_->setVisible(false);
        worldRoot_->addChild(dropArea_, Z_DROP_AREA);
    }
    if (gridLayer_) {
        gridLayer_->setVisible(false);
        worldRoot_->addChild(gridLayer_, Z_GRID);
    }
    if (baseRange_) {
        baseRange_->setVisible(false);
        worldRoot_->addChild(baseRange_, Z_GRID);
    }
    putBack(worldRoot_, sceneryLayer_, Z_SCENERY, false);
    putBack(worldRoot_, treeLayer_, Z_TREES, false);
    putBack(worldRoot_, groundLayer_, Z_GROUND, false);
    putBack(worldRoot_, bodiesLayer_, Z_BODIES, true);
    putBack(worldRoot_, unitLayer_, Z_UNITS, true);
    putBack(worldRoot_, cursorLayer_, Z_CURSOR, true);
    putBack(worldRoot_, debrisLayer_, Z_DEBRIS, true);
    // Has to come after the cursor layer was emptied, which took the cursor off it. Done earlier,
    // the cursor would be removed again with the layer's other children.
    if (cursor_) {
        // Ends a pending show sequence, whose last step would otherwise still hide the cursor
        // later, perhaps during a new order.
        cursor_->stopAllActions();
        animateCursorArrows(false);
        cursor_->setVisible(false);
        cursorLayer_->addChild(cursor_);
    }
    putBack(worldRoot_, upperEffectLayer_, Z_UPPER_BUILDING_EFFECTS, true);
    putBack(worldRoot_, belowEffectLayer_, Z_BELOW_BUILDING_EFFECTS, true);
    putBack(worldRoot_, airLayer_, Z_AIR, true);
    for (auto& entry : particleLayers_) putBack(worldRoot_, entry.second.layer, entry.second.z, true);
    putBack(worldRoot_, maskBlackLayer_, Z_FOG, false);
    putBack(worldRoot_, fogMarkerLayer_, Z_FOG_MARKERS, true);
    // Goes through the clamp of setScale, so a map whose minimum zoom is 1.2 starts at 1.2 rather
    // than 1.
    setScale(1.0f);
}

// --- background loading --------------------------------------------------------------

void QVGameLayer::loadImagesAsync() {
    imagesRequested_ = 0;
    imagesArrived_ = 0;
    // Numbers this call. Completions still under way from an earlier call carry the old number and
    // are not counted, so they cannot spoil the counters just reset.
    const unsigned round = ++imageRound_;
    platform::FileUtils& files = platform::FileUtils::shared();
    platform::TextureCache& cache = platform::TextureCache::shared();
    for (size_t i = 0; i + 1 < ASYNC_LOAD_MAGES.size(); i += 2) {
        const std::string texture = sceneryTexture(ASYNC_LOAD_MAGES[i + 1]);
        // Missing files and textures already in the cache are not requested, so the requested
        // count can be 0, which means there is nothing to wait for.
        if (!files.isFileExist(texture) || cache.getTextureForKey(texture)) continue;
        // Counted before the request is issued, so the arrived count cannot overtake it even if a
        // completion runs at once.
        ++imagesRequested_;
        // The layer lives until the completion has run or has been dropped unrun.
        retain();
        // The shared pointer owns the one retain above. Its deleter releases it when the last
        // copy, including the one inside the completion, is gone.
        std::shared_ptr<QVGameLayer> keep(this, [](QVGameLayer* layer) { layer->release(); });
        cache.addImageAsync(texture, [keep, round](platform::Texture2D*) {
            if (round == keep->imageRound_) ++keep->imagesArrived_;
        });
    }
}

// --- frame ---------------------------------------------------------------------------

void QVGameLayer::tick() {
    QVCallLog::note("QVGameLayer::tick");
    ++tickCount_;
    for (auto& entry : particleLayers_) {
        // A finished system may leave its layer while the layer is walked.
        std::vector<platform::Node*> children = entry.second.layer->getChildren();
        // The whole copy is retained before the first update, because updating one system may also
        // remove another that is still to be visited. Each release below matches one of these.
        for (platform::Node* child : children) child->retain();
        for (platform::Node* child : children) {
            if (auto* system = dynamic_cast<platform::ParticleSystem*>(child)) system->update(0);
            child->release();
        }
    }
}

// --- hit test ------------------------------------------------------------------------

QVBuilding* QVGameLayer::hitTest(const platform::Vec2& screen, bool ignored, bool collide, bool stopAtFirst) {
    // Only translates the screen point to the ground; choosing the building is left to
    // hitTestByGL.
    const platform::Vec2 ground = RTSDirector::getInstance()->convertToGL(screen, nullptr);
    return hitTestByGL(ground, ignored, collide, stopAtFirst);
}

// Among the buildings hit, the smallest footprint wins, and equal footprints are settled by the
// distance to the origin cell. Gives null when nothing is hit.
QVBuilding* QVGameLayer::hitTestByGL(const platform::Vec2& ground, bool, bool collide, bool stopAtFirst) {
    // The building being placed is on top of every other.
    if (auto* place = dynamic_cast<QVPlaceMode*>(QVInputManager::shared()->getCurrent())) {
        if (place->getType() == INPUT_MODE_PLACE && place->getBuilding() && place->getBuilding()->hitTest(ground)) {
            return place->getBuilding();
        }
    }
    const platform::Vec2 cell = RTSMapCoordinate::shared()->screen2CellByNewZero(ground);
    QVBuilding* winner = nullptr;
    float winnerDistance = 0;
    for (const auto& entry : QVEntityManager::shared()->getEntities()) {
        QVBuilding* building = entry.second;
        // Buildings that are off the map or dead stay in the entity list but must not catch taps.
        if (!building->isAttached() || !building->isAlive()) continue;
        const platform::Vec2 origin = building->getGridCellPosition();
        const int footprint = building->getFootprintSize();
        // Small buildings are easier to hit: 1 x 1 counts as 3 x 3, 2 x 2 as 4 x 4.
        float size = static_cast<float>(footprint);
        platform::Vec2 from = origin;
        if (footprint == 1 || footprint == 2) {
            size = footprint == 1 ? 3.0f : 4.0f;
            // Moving the start back by one cell centres the enlarged box. A 1 x 1 building at (10,
            // 10) is hit in cells 9 to 11 on both axes, a 2 x 2 one in cells 9 to 12.
            from = platform::Vec2(origin.x - 1, origin.y - 1);
        }
        // The upper bound is excluded, so two adjoining buildings of unwidened size do not both
        // claim the line between them.
        const bool inCells = from.x <= cell.x && cell.x < from.x + size && from.y <= cell.y && cell.y < from.y + size;
        if (!inCells && !(collide && building->hitTestCollide(ground))) continue;
        const float distance = get2PointsDistance(origin, cell);
        // Compares real footprints, not the enlarged sizes. Where the widened box of a 1 x 1
        // building overlaps a 3 x 3 one, the small one wins even if its origin is farther away;
        // otherwise it would be hard to pick.
        if (!winner || footprint < winner->getFootprintSize() ||
            (footprint == winner->getFootprintSize() && distance < winnerDistance)) {
            winner = building;
            winnerDistance = distance;
        }
        // Reached only after a hit. The answer is then the first match in the entity list's order,
        // not necessarily the smallest or nearest.
        if (stopAtFirst) break;
    }
    return winner;
}

// --- camera --------------------------------------------------------------------------

void QVGameLayer::setScale(float scale) {
    if (IQVMap* map = QVMapManager::shared()->currentMap()) {
        scale = std::max(scale, map->getScaleMin());
        scale = std::min(scale, map->getScaleMax() + kExtraZoom);
    }
    platform::Layer::setScale(scale);
}

// Scrolls the map, not the layer: the x and y given are ground coordinates and become x and z of
// the world root.
void QVGameLayer::setPosition(const platform::Vec2& position) {
    makeRoots();
    // The probe goes to the wanted place first, so the overhang can be measured there while the
    // visible map still stands at its old place.
    probeRoot_->setPosition3D(platform::Vec3(position.x, 0, position.y));
    const platform::Vec2 d =
        RTSDirector::getInstance()->overhangCorrection(probeRoot_, mapSize_.width, mapSize_.height);
    // The correction is added to the request. Asking for (900, 0) with a correction of (-100, 0)
    // puts the root at (800, 0, 0).
    worldRoot_->setPosition3D(platform::Vec3(position.x + d.x, 0, position.y + d.y));
}

// Reports the map's scroll position, to match setPosition. The layer's own place on the screen has
// to be asked from the base class.
platform::Vec3 QVGameLayer::getPosition3D() const {
    return worldRoot_ ? worldRoot_->getPosition3D() : platform::Layer::getPosition3D();
}

platform::Vec2 QVGameLayer::getPos() const {
    return groundOf(getPosition3D());
}

// Follows the world root as well, so points converted through this layer include the scroll.
platform::Mat4 QVGameLayer::getNodeToWorldTransform() const {
    return worldRoot_ ? worldRoot_->getNodeToWorldTransform() : platform::Layer::getNodeToWorldTransform();
}

void QVGameLayer::focus(const platform::Vec2& point, bool animated, float seconds) {
    makeRoots();
    const platform::Size& visible = platform::Director::shared().getVisibleSize();
    const platform::Vec2 centre =
        RTSDirector::getInstance()->convertToGL(platform::Vec2(visible.width / 2, visible.height / 2), nullptr);
    const platform::Vec2 at = getPos();
    // The map moves by the distance from the point to the screen centre. With the root at (100,
    // 0), the centre over (50, 50) and the point at (250, 50), the target is (-100, 0).
    const platform::Vec2 target(at.x + centre.x - point.x, at.y + centre.y - point.y);
    if (!animated) {
        // The immediate move sends neither trigger; "onToBegin" and "onToEnd" belong to the
        // animated one.
        setPosition(target);
        return;
    }
    RTSTriggers::notify("onToBegin");
    // The end notice is the last step of the sequence, so it is sent only if the move runs to its
    // end; stopping the root's actions drops it.
    worldRoot_->runAction(platform::Sequence::create(
        {RTSActionMoveTo::create(seconds, target), platform::CallFunc::create([this] { onFocusEnd(); })}));
}

void QVGameLayer::onFocusEnd() {
    RTSTriggers::notify("onToEnd");
}

// --- layers --------------------------------------------------------------------------

platform::Layer* QVGameLayer::effectLayer(platform::Layer*& layer, int z) {
    makeRoots();
    if (!layer) layer = newSubLayer();
    // Kept for the layer's life, and put back when something took it off.
    if (!layer->getParent()) worldRoot_->addChild(layer, z);
    return layer;
}

platform::Layer* QVGameLayer::getUpperBuildingEffectLayer() {
    return effectLayer(upperEffectLayer_, Z_UPPER_BUILDING_EFFECTS);
}

platform::Layer* QVGameLayer::getBelowBuildingEffectLayer(unsigned) {
    return effectLayer(belowEffectLayer_, Z_BELOW_BUILDING_EFFECTS);
}

platform::Layer* QVGameLayer::getParticleLayer(unsigned source, unsigned destination, bool below) {
    makeRoots();
    // Packs both numbers into one key: 770 and 771 give 770771. Different pairs stay apart as long
    // as the destination is below 1000.
    const int64_t key = static_cast<int64_t>(source) * 1000 + destination;
    auto found = particleLayers_.find(key);
    if (found == particleLayers_.end()) {
        // The z is stored beside the layer so that clear can put it back at the same depth.
        found = particleLayers_.emplace(key, ParticleLayer{newSubLayer(), below ? Z_BELOW_PARTICLES : Z_PARTICLES}).first;
    }
    if (!found->second.layer->getParent()) worldRoot_->addChild(found->second.layer, found->second.z);
    return found->second.layer;
}

void QVGameLayer::setMaskBlackLayer(QVMaskBlackLayer* layer) {
    if (layer == maskBlackLayer_) return;
    // The old mask has to be detached before the pointer is replaced, as afterwards nothing here
    // leads to it. It is left alone if it hangs under some other parent.
    if (maskBlackLayer_ && worldRoot_ && maskBlackLayer_->getParent() == worldRoot_) {
        maskBlackLayer_->removeFromParentAndCleanup(false);
    }
    platform::assignRetained(maskBlackLayer_, layer);
    // Before the roots exist the mask is only stored, and makeRoots attaches it. Passing null
    // leaves the map without a mask.
    if (maskBlackLayer_ && worldRoot_ && !maskBlackLayer_->getParent()) worldRoot_->addChild(maskBlackLayer_, Z_FOG);
}

platform::Mat4 QVGameLayer::getNodeToGameLayerTransform(const platform::Node* node) const {
    platform::Mat4 transform;
    // Climbs from the node and multiplies each parent's transform from the left, so the innermost
    // is applied first. Stopping below the world root leaves out scroll and zoom, and the result
    // is in the map's own coordinates.
    for (const platform::Node* n = node; n && n != worldRoot_ && n != this; n = n->getParent()) {
        transform = n->getNodeToParentTransform() * transform;
    }
    return transform;
}

float QVGameLayer::get2PointsDistance(const platform::Vec2& a, const platform::Vec2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool QVGameLayer::isInDropArea(const platform::Vec2& point) const {
    // Even-odd rule over the polygon's edges.
    bool inside = false;
    const size_t count = sizeof DROPABLE_POLYGON_VERTEX / sizeof DROPABLE_POLYGON_VERTEX[0];
    // j trails i by one corner and starts at the last, so the closing edge is tested too.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const platform::Vec2& a = DROPABLE_POLYGON_VERTEX[i];
        const platform::Vec2& b = DROPABLE_POLYGON_VERTEX[j];
        // The first test needs the edge's ends on different sides of the point's y, which also
        // rules out level edges and so a division by zero. For (-900, 800) two edges cross that
        // height, at x of about -1138 and -812; only the second lies to the right, so the point is
        // inside.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// --- markers -------------------------------------------------------------------------

void QVGameLayer::startDropAreaPulse() {
    // One pulse takes three seconds: one to fade down to 77 of 255, about 30 percent, and two to
    // come back.
    dropArea_->runAction(platform::RepeatForever::create(
        platform::Sequence::create({platform::FadeTo::create(1, 77), platform::FadeTo::create(2, 255)})));
}

void QVGameLayer::showDropableArea() {
    if (dropArea_) {
        dropArea_->setVisible(true);
        // A clear in between stopped the pulse with the world root's children.
        if (dropArea_->getNumberOfRunningActions() == 0) startDropAreaPulse();
        return;
    }
    makeRoots();
    platform::Sprite* area = QVTextureController::shared()->createSprite("images/drop_area.png");
    if (!area) return;
    platform::assignRetained(dropArea_, area);
    RTSDirector::getInstance()->setAerialView(dropArea_, 90);
    dropArea_->setScaleX(2.0f);
    dropArea_->setScaleZ(2.0f);
    dropArea_->setPosition3D(platform::Vec3(-800, 0, 800));
    worldRoot_->addChild(dropArea_, Z_DROP_AREA);
    startDropAreaPulse();
}

void QVGameLayer::hideDropableArea() {
    // Only hides the marker; its pulse keeps running, and showDropableArea then has no need to
    // start another.
    if (dropArea_) dropArea_->setVisible(false);
}

// Needs an existing cursor. Each arrow glides from a corner 30 units out to 15 units out, so the
// four close in on the ordered point; with run false they merely stop where they are.
void QVGameLayer::animateCursorArrows(bool run) {
    static const platform::Vec3 kFrom[4] = {{-30, 0, 30}, {30, 0, 30}, {30, 0, -30}, {-30, 0, -30}};
    static const platform::Vec2 kTo[4] = {{-15, 15}, {15, 15}, {15, -15}, {-15, -15}};
    for (int tag = kCursorArrowFirst; tag <= kCursorArrowLast; ++tag) {
        platform::Node* arrow = cursor_->getChildByTag(tag);
        if (!arrow) continue;
        arrow->stopAllActions();
        if (!run) continue;
        // Sets the arrow back to its outer corner, since the previous run left it at or on the way
        // to the inner one.
        arrow->setPosition3D(kFrom[tag - kCursorArrowFirst]);
        arrow->runAction(platform::MoveTo::create(kCursorSeconds, kTo[tag - kCursorArrowFirst]));
    }
}

void QVGameLayer::showCurorMove(const platform::Vec2& point, bool blocked) {
    makeRoots();
    if (!cursor_) {
        QVTextureController* textures = QVTextureController::shared();
        platform::assignRetained(cursor_, platform::Node::create());
        if (platform::Sprite* circle = textures->createSprite("images/icons2/icon_circle_move.png")) {
            cursor_->addChild(circle, 0, kCursorCircle);
        }
        for (int tag = kCursorArrowFirst; tag <= kCursorArrowLast; ++tag) {
            platform::Sprite* arrow = textures->createSprite("images/icons2/icon_arrow_move.png");
            if (!arrow) continue;
            arrow->set3D(true);   // its moves are on the cursor's ground
            // The four arrows get 0, 90, 180 and 270 degrees in tag order, one for each corner in
            // the tables of animateCursorArrows.
            arrow->setRotation(90.0f * (tag - kCursorArrowFirst));
            cursor_->addChild(arrow, 0, tag);
        }
        if (platform::Sprite* cancel = textures->createSprite("images/icons2/icon_quxiaobushu.png")) {
            cancel->setScale(1.5f);
            cursor_->addChild(cancel, 0, kCursorCancel);
        }
        RTSDirector::getInstance()->setAerialView(cursor_, 90);
    }
    if (cursor_->getParent() != cursorLayer_) {
        if (cursor_->getParent()) cursor_->removeFromParentAndCleanup(false);
        cursorLayer_->addChild(cursor_);
    }
    // A new order restarts the cursor: the last one's hiding must not cut this one short.
    cursor_->stopAllActions();
    // The arrows run their own actions, which stopping those of the cursor node does not reach.
    animateCursorArrows(false);
    RTSDirector::getInstance()->setPosition(cursor_, point, 0);
    cursor_->setOpacity(255);
    cursor_->setVisible(true);
    for (int tag = kCursorArrowFirst; tag <= kCursorCircle; ++tag) {
        // An order that is blocked shows only the red cancel sign, an accepted one only the circle
        // and arrows. Both are set each time because the same cursor is reused.
        if (platform::Node* part = cursor_->getChildByTag(tag)) part->setVisible(!blocked);
    }
    if (platform::Node* cancel = cursor_->getChildByTag(kCursorCancel)) {
        cancel->setVisible(blocked);
        if (blocked) cancel->setColor(platform::Color3B(255, 0, 0));
    }
    cursor_->runAction(platform::Sequence::create({
        platform::CallFunc::create([this] { animateCursorArrows(true); }),
        platform::DelayTime::create(kCursorSeconds),
        platform::CallFunc::create([this] {
            animateCursorArrows(false);
            cursor_->setVisible(false);
        }),
    }));
}

void QVGameLayer::makeGridLayer() {
    gridLayer_ = newSubLayer();
    QVPolygon* grid = QVPolygon::create();
    if (!grid) return;
    grid->setRenderMode(QVPolygon::CLOSED);
    grid->setColor(QVPolygon::Colour{0.8f, 0.8f, 0.8f, 1});
    grid->setLineSize(1);
    grid->set3D(true);
    platform::Size cells;
    // Without a current map the size stays 0 x 0, both loops below are skipped and the grid has no
    // points.
    if (RTSMap* map = RTSGame::shared()->getCurrentMap()) cells = map->getBuildingCellSize();
    const int w = static_cast<int>(cells.width), h = static_cast<int>(cells.height);
    std::vector<platform::Vec3> points;
    auto add = [&points](int x, int z) {
        points.emplace_back(static_cast<float>(x) * kGridStep, 0.0f, static_cast<float>(z) * kGridStep);
    };
    // Two families of zig-zags, one along each diagonal, draw the 45-degree grid lines.
    for (int u = -w, v = h; u <= 2 && v > 1; u += 2, v -= 2) {
        // Each pass adds five points, the last being the first of the next pass, so the line goes
        // on unbroken. With w = h = 4 the first pass gives (-4, 0), (0, 4), (1, 3), (-3, -1), (-2,
        // -2), and the second starts at (-2, -2).
        add(u, v - h);
        add(u + w, v);
        add(u + w + 1, v - 1);
        add(u + 1, v - h - 1);
        add(u + 2, v - h - 2);
    }
    for (int i = -w, j = -h; i < -1 && j < -1; i += 2, j += 2) {
        // The mirrored family: with w = h = 4 its first pass runs (-4, 0), (0, -4), (1, -3), (-3,
        // 1), (-2, 2).
        add(i, j + h);
        add(i + w, j);
        add(i + w + 1, j + 1);
        add(i + 1, j + h + 1);
        add(i + 2, j + h + 2);
    }
    grid->setPointList(points);
    gridLayer_->addChild(grid);
}

void QVGameLayer::showBaseRange() {
    makeRoots();
    // The range is drawn once and kept, so later calls only make it and the grid visible again,
    // even after a clear.
    if (baseRange_) {
        baseRange_->setVisible(true);
        if (gridLayer_) gridLayer_->setVisible(true);
        return;
    }
    if (!gridLayer_) makeGridLayer();
    if (!gridLayer_->getParent()) worldRoot_->addChild(gridLayer_, Z_GRID);
    gridLayer_->setVisible(true);
    platform::assignRetained(baseRange_, QVDrawUtils::drawBaseRange());
    // If the range could not be drawn the grid is still shown, and the next call tries again with
    // the grid already made.
    if (!baseRange_) return;
    baseRange_->set3D(true);
    worldRoot_->addChild(baseRange_, Z_GRID);
}

void QVGameLayer::hideBaseRange() {
    if (baseRange_) baseRange_->setVisible(false);
    if (gridLayer_) gridLayer_->setVisible(false);
}

// --- quake ---------------------------------------------------------------------------

void QVGameLayer::doQuakeEffect(float rounds, float amplitude) {
    // Very small or negative values are raised to 1, so a quake has at least two rounds and an
    // amplitude of at least one unit before scaling.
    if (rounds <= 0.99f) rounds = 1;
    if (amplitude <= 0.99f) amplitude = 1;
    const float c = amplitude * (worldRoot_ ? worldRoot_->getScale() : 1.0f);
    const platform::Vec2 p = groundOf(platform::Layer::getPosition3D());
    stopAllActions();
    // Rounds down after scaling: 1 gives 2, 2 gives 4 and 3 gives 7 repeats, so a value of 2
    // shakes for 0.8 seconds.
    const unsigned count = static_cast<unsigned>(std::floor(static_cast<double>(rounds) * kQuakeRoundsPerUnit));
    // The sideways swing is twice the other one: with c = 4 the targets are 4 to either side in x,
    // then 2 to either side in y.
    platform::Repeat* quake = platform::Repeat::create(
        platform::Sequence::create({platform::MoveTo::create(kQuakeMoveSeconds, platform::Vec2(p.x + c, p.y)),
                                    platform::MoveTo::create(kQuakeMoveSeconds, platform::Vec2(p.x - c, p.y)),
                                    platform::MoveTo::create(kQuakeMoveSeconds, platform::Vec2(p.x, p.y + c / 2)),
                                    platform::MoveTo::create(kQuakeMoveSeconds, platform::Vec2(p.x, p.y - c / 2))}),
        count);
    quake->setTag(QUAKE_ACTION_TAG);
    runAction(quake);
}

} // namespace Quarvel
