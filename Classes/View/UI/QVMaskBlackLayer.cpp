/*
 * Covers parts of the map with a tiled cloud, hides buildings under it and opens it again as
 * attacking units come near. setup starts from a full cloud, marks circles of points around fog
 * buildings as covered and opens the rest. update then opens points and shows hidden buildings
 * within sight of the attacker's combat units, and openFog does so for one given circle. The fog
 * is held in three places that have to change together: covered_ lists the closed points,
 * coveredFlags_ answers for one point, and the corners of the cells choose the tile pictures.
 */
#include "View/UI/QVMaskBlackLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Engine/Game/RTSGame.h"
#include "Foundation/RTSDirector.h"
#include "Engine/RTSMapCoordinate.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/TiledMap.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionRepeat.h"
#include "View/UI/QVGameLayer.h"
#include "config.pb.h"

namespace Quarvel {

namespace {

constexpr int kFogResearch = 201;
// The tile that reset lays on each square, equal to tiles_[0], the picture for a square with no
// open corner.
constexpr int kFullCloud = 1;
// What tiles_ gives for a square with its four corners open; gidFor turns it into 0, which in a
// tile map means no tile.
constexpr int kNoTileGid = 16;
constexpr float kPointCentre = 20;   // half a grid cell: a fog point's ground point is its cell's middle
// Ground units per grid cell. Fog radius and footprint are counted in cells, while model positions
// are ground units.
constexpr float kCellUnits = 40;

// False for a null unit, model or config. The test is for any shared bit, so a mask of several
// attributes would match a unit that has just one of them.
bool hasAttribute(IRTSUnit* unit, uint32_t attribute) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    return model && model->getConfig() && (model->getConfig()->attributes() & attribute) != 0;
}

// Null while there is no game layer, so callers test the result before adding or removing markers.
platform::Layer* markerLayer() {
    QVGameLayer* layer = QVGameLayer::shared();
    return layer ? layer->getFogMarkerLayer() : nullptr;
}

} // namespace

QVMaskTiledFourCell* QVMaskTiledFourCell::create() {
    return platform::createAutoreleased<QVMaskTiledFourCell>();
}

QVMaskBlackLayer* QVMaskBlackLayer::create() {
    return platform::createAutoreleased<QVMaskBlackLayer>();
}

// Gives back the retains taken in getCell, setBuildingVisible and init. layer_ is not released
// because it was never retained; it lives as long as map_.
QVMaskBlackLayer::~QVMaskBlackLayer() {
    for (QVMaskTiledFourCell* cell : cells_)
        if (cell) cell->release();
    for (auto& marker : markers_) marker.second->release();
    platform::releaseAndNull(map_);
}

bool QVMaskBlackLayer::init() {
    if (!platform::Layer::init()) return false;
    // Maps a corner total of 0 to 15 to a tile. Total 0 gives 1, total 6 gives 4 * 2 + 1 + 1 = 10,
    // and total 15 gives 4 * 3 + 3 + 1 = 16, the open square.
    for (int total = 0; total < 16; ++total) tiles_[total] = 4 * (total % 4) + total / 4 + 1;
    platform::TMXTiledMap* map = platform::TMXTiledMap::create(kMapFile);
    platform::TMXLayer* layer = map ? map->getLayer(kLayerName) : nullptr;
    if (!layer) {
        // Without its cloud the fog layer stays empty; the view and the attack go on.
        platform::log("QVMaskBlackLayer: %s: %s, the fog stays empty", kMapFile,
                      map ? "no layer cloudLayer" : "no usable tile map");
        return true;
    }
    platform::assignRetained(map_, map);
    layer_ = layer;
    width_ = static_cast<int>(map->getMapSize().width);
    height_ = static_cast<int>(map->getMapSize().height);
    RTSDirector::getInstance()->setAerialView(map_, RTSDirector::NO_ANGLE);
    map_->setRotation3D(platform::Vec3(-90, 45, 0));
    map_->setPosition3D(platform::Vec3(-30, 0, 1131.3708f));
    map_->setScaleX(0.312f);
    map_->setScaleZ(0.312f);
    addChild(map_);
    // Has to be sized before reset, which writes the flags by index.
    coveredFlags_.assign(static_cast<size_t>(width_ * height_), false);
    reset();
    return true;
}

// Cells are made on first request and retained, since create returns an autoreleased object. The
// key runs down the columns, unlike coveredFlags_, which runs along the rows; keys are distinct
// only while rows stay below width_.
QVMaskTiledFourCell* QVMaskBlackLayer::getCell(int column, int row) {
    const int key = width_ * column + row;
    if (key < 0) return nullptr;
    if (static_cast<size_t>(key) >= cells_.size()) cells_.resize(static_cast<size_t>(key) + 1, nullptr);
    QVMaskTiledFourCell*& cell = cells_[static_cast<size_t>(key)];
    if (!cell) {
        cell = QVMaskTiledFourCell::create();
        cell->retain();
    }
    return cell;
}

// Takes a tile column, not a point's x, which Open mirrors. Without a layer it answers 0, the same
// as for an open square.
int QVMaskBlackLayer::getTileGid(int column, int row) const {
    return layer_ ? static_cast<int>(layer_->getTileGIDAt(platform::Vec2(column, row))) : 0;
}

// Takes a fog point, not a tile square. Points off the map count as not covered, so callers may
// ask about them.
bool QVMaskBlackLayer::isCovered(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return coveredFlags_[static_cast<size_t>(x + y * width_)];
}

// Null also for a building that has been shown again, since its marker goes at that moment.
platform::Node* QVMaskBlackLayer::getMarker(QVBuilding* building) const {
    for (const auto& marker : markers_)
        if (marker.first == building) return marker.second;
    return nullptr;
}

// Returns to a full cloud with nothing listed as covered: at this stage the flags do not describe
// the tiles, and setup brings them into line by covering some points and opening the others.
void QVMaskBlackLayer::reset() {
    covered_.clear();
    hidden_.clear();
    for (auto& marker : markers_) marker.second->release();
    markers_.clear();
    for (int column = 0; column < width_; ++column) {
        for (int row = 0; row < height_; ++row) {
            QVMaskTiledFourCell* cell = getCell(column, row);
            cell->iLeftTop = cell->iLeftBottom = cell->iRightTop = cell->iRightBottom = 0;
            if (layer_) layer_->setTileGID(kFullCloud, platform::Vec2(column, row));
            // The flags are indexed by point elsewhere; using the tile column here is harmless
            // because each one gets the same value.
            coveredFlags_[static_cast<size_t>(column + row * width_)] = false;
        }
    }
    if (platform::Layer* markers = markerLayer()) markers->removeAllChildren();
}

// Looks up the tile for a corner total, clamped to 0 to 15 so that the table is never overrun,
// then swaps it on the border. In row 0, for example, an open right-bottom corner alone has total
// 4, tile 2, and becomes 15; both bottom corners open give total 12, tile 4, and the square is
// emptied.
int QVMaskBlackLayer::gidFor(int column, int row, int total) const {
    int g = tiles_[std::max(0, std::min(15, total))];
    // The map's first column and row have no neighbour beyond them: their edge tiles
    // take the pictures that close the cloud at the border.
    if (column > 0 && row == 0) {
        if (g == 2 || g == 6) g = 15;
        else if (g == 3) g = 11;
        else if (g == 4) g = 0;
    } else if (column == 0 && row > 0) {
        if (g == 5) g = 15;
        else if (g == 6) g = 0;
        else if (g == 2) g = 12;
    } else if (column == 0 && row == 0) {
        if (g == 1) g = 12;
        else if (g == 2) g = 0;
    }
    return g == kNoTileGid ? 0 : g;
}

// Stores one corner and redraws its square. The value is assigned, not added, so opening the same
// point twice changes nothing. Squares off the map are ignored, which lets Open work at the border
// without checks of its own.
void QVMaskBlackLayer::setCorner(int column, int row, int QVMaskTiledFourCell::*corner, int value) {
    if (column < 0 || column >= width_ || row < 0 || row >= height_) return;
    QVMaskTiledFourCell* cell = getCell(column, row);
    cell->*corner = value;
    if (layer_) {
        layer_->setTileGID(static_cast<uint32_t>(gidFor(column, row, cell->getiTotalNum())),
                           platform::Vec2(column, row));
    }
}

// A point is where four squares meet, so opening it clears one corner in each. The values 1, 2, 4
// and 8 keep every combination of corners distinct. Tile columns run against x: with a width of
// 40, point (10, 5) gives column 29 and touches squares (29, 5), (30, 5), (29, 6) and (30, 6).
// Point x = 0 gives column 39, and its two squares in column 40 are dropped by setCorner.
void QVMaskBlackLayer::Open(const platform::Vec2& point) {
    const int column = width_ - static_cast<int>(point.x) - 1;
    const int row = static_cast<int>(point.y);
    setCorner(column, row, &QVMaskTiledFourCell::iRightBottom, 4);
    setCorner(column + 1, row, &QVMaskTiledFourCell::iLeftBottom, 8);
    setCorner(column, row + 1, &QVMaskTiledFourCell::iRightTop, 1);
    setCorner(column + 1, row + 1, &QVMaskTiledFourCell::iLeftTop, 2);
}

// Does no range or duplicate check; setup tests both before calling. The list and the flag are set
// together, because dropUncovered trusts the flags to prune the list.
void QVMaskBlackLayer::cover(int x, int y) {
    covered_.emplace_back(static_cast<float>(x), static_cast<float>(y));
    coveredFlags_[static_cast<size_t>(x + y * width_)] = true;
}

// Callers clear the flags of the opened points first; this then removes those points from the list
// in one pass, keeping the order of the rest.
void QVMaskBlackLayer::dropUncovered() {
    covered_.erase(std::remove_if(covered_.begin(), covered_.end(),
                                  [this](const platform::Vec2& p) {
                                      return !isCovered(static_cast<int>(p.x), static_cast<int>(p.y));
                                  }),
                   covered_.end());
}

platform::Vec2 QVMaskBlackLayer::groundOf(const platform::Vec2& point) {
    return RTSMapCoordinate::shared()->cell2ScreenByNewZero(point) + platform::Vec2(kPointCentre, kPointCentre);
}

// Side length in cells. The radius is cut to a whole number before doubling, so the result is
// even; it is 0 without a model or config.
int QVMaskBlackLayer::footprintOf(IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    return model && model->getConfig() ? 2 * static_cast<int>(model->getConfig()->radius()) : 0;
}

// These buildings are the centres of the fog and get the red marker. An id that does not start
// with a number reads as 0 and does not match.
bool QVMaskBlackLayer::isFogBuilding(IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    if (!model || !model->getConfig()) return false;
    const int id = std::atoi(model->getConfig()->id().c_str());
    return id == 14 || id == 6;
}

// Radius in cells beyond the building's footprint. -1 means no fog at all, while 0 still covers a
// circle over the footprint itself. Levels start at 1 and the "range" values at index 0, hence
// level - 1.
int QVMaskBlackLayer::getFogRadius() {
    const int level = QVAcademy::shared()->getLevel(kFogResearch, false);
    if (level <= 0) return -1;
    QVItem* item = QVConfigs::shared()->getItem(kFogResearch);
    return item ? item->get("range", level - 1) : -1;
}

void QVMaskBlackLayer::setup() {
    ++setupCount_;
    reset();
    int radius = getFogRadius();
    std::vector<IRTSUnit*> fogBuildings;
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    if (radius >= 0 && width_ > 0) {
        for (IRTSUnit* unit : units) {
            if (!hasAttribute(unit, RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE) || !isFogBuilding(unit)) continue;
            auto* building = dynamic_cast<QVBuilding*>(unit);
            if (!building) continue;
            setBuildingVisible(building, false);
            hidden_.push_back(building);
            fogBuildings.push_back(unit);
            const platform::Vec2 origin =
                RTSMapCoordinate::shared()->screen2CellByNewZero(unit->getModel()->getPosition());
            const int n = footprintOf(unit);
            // The square to scan is the footprint with the radius added on both sides. With origin
            // 20, radius 2 and footprint 4 it has side 8, runs from 18 to 25 and has its centre at
            // 21.5.
            const int side = 2 * radius + n;
            const float sx = origin.x - radius;
            const float sy = origin.y - radius;
            const float half = (side - 1) / 2.0f;
            const platform::Vec2 centre(sx + half, sy + half);
            for (int i = 0; i < side; ++i) {
                for (int j = 0; j < side; ++j) {
                    const int x = static_cast<int>(sx) + i;
                    const int y = static_cast<int>(sy) + j;
                    // Circles of neighbouring fog buildings may overlap; skipping covered points
                    // keeps each one in covered_ once.
                    if (x < 0 || y < 0 || x >= width_ || y >= height_ || isCovered(x, y)) continue;
                    // Rounds the square to a circle. With side 8, half is 3.5 and the limit 4:
                    // point (18, 20) is 3.81 from the centre and is covered, (18, 19) is 4.30 away
                    // and stays open.
                    if (platform::Vec2(static_cast<float>(x), static_cast<float>(y)).distance(centre) <= half + 0.5f)
                        cover(x, y);
                }
            }
        }
    }
    // The cloud is still full here, so every point left uncovered has to be opened. With no fog
    // buildings this clears the whole map.
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (!isCovered(x, y)) Open(platform::Vec2(static_cast<float>(x), static_cast<float>(y)));

    radius = getFogRadius();
    for (IRTSUnit* unit : units) {
        if (fogBuildings.empty()) break;
        if (!hasAttribute(unit, RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE)) continue;
        const bool trap = hasAttribute(unit, RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_TRAP);
        // Invincible structures stay in view unless they are resources.
        if (hasAttribute(unit, RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_INVINCIBLE) && !trap &&
            !hasAttribute(unit, RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_RESOURCE))
            continue;
        // Traps get no marker here, and fog buildings were already hidden in the first pass.
        if (trap || isFogBuilding(unit)) continue;
        auto* building = dynamic_cast<QVBuilding*>(unit);
        if (!building) continue;
        for (IRTSUnit* fog : fogBuildings) {
            // From cells to ground units: footprint 4 and radius 2 reach (2 + 2) * 40 = 160.
            const float reach = (footprintOf(fog) / 2.0f + radius) * kCellUnits;
            if (unit->getModel()->getPosition().distance(fog->getModel()->getPosition()) < reach) {
                setBuildingVisible(building, false);
                hidden_.push_back(building);
                // One fog building in reach is enough; going on could list the same building
                // twice.
                break;
            }
        }
    }
}

void QVMaskBlackLayer::update() {
    QVCallLog::note("QVMaskBlackLayer::update");
    ++updateCount_;
    if (!isRunning() || !isVisible() || width_ == 0) return;
    IRTSPlayer* attacker = RTSGame::shared()->getAttackPlayer();
    const uint32_t excluded = RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_HEROIC |
                              RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_WORKER |
                              RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE;
    // The set also merges points seen by several units. With a width of 40, point (3, 2) has key
    // 83, and 83 % 40 and 83 / 40 give 3 and 2 back.
    std::set<int> chosen;   // by p.y * width + p.x: opened in that order
    // Each covered point's ground point, once for every unit that looks at it.
    std::vector<platform::Vec2> grounds;
    grounds.reserve(covered_.size());
    for (const platform::Vec2& p : covered_) grounds.push_back(groundOf(p));
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* unit : units) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        if (!model || !model->getConfig() || model->isCallUnit() || unit->getOwnerPlayer() != attacker ||
            !model->isAlive())
            continue;
        const uint32_t attributes = model->getConfig()->attributes();
        if (!(attributes & RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_COMBAT) || (attributes & excluded)) continue;
        const platform::Vec2& at = model->getPosition();
        // Compared directly with ground distances, so sight is in ground units, unlike the fog
        // radius.
        const float sight = static_cast<float>(model->getConfig()->sight());
            for (size_t i = 0; i < covered_.size(); ++i) {
            if (grounds[i].distance(at) <= sight) {
                chosen.insert(static_cast<int>(covered_[i].y) * width_ + static_cast<int>(covered_[i].x));
            }
        }
        // Shown buildings stay in hidden_, so later calls show them again; by then there is no
        // marker left to remove and the call has no further effect.
        for (QVBuilding* building : hidden_) {
            // Sight does not reveal a trap; openFog has no such exception.
            if (hasAttribute(building, RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_TRAP)) continue;
            if (building->getModel() && building->getModel()->getPosition().distance(at) <= sight)
                setBuildingVisible(building, true);
        }
    }
    // Points are opened only after the scan, so covered_ keeps matching grounds index by index
    // while units are checked.
    for (int key : chosen) {
        Open(platform::Vec2(static_cast<float>(key % width_), static_cast<float>(key / width_)));
        coveredFlags_[static_cast<size_t>(key % width_ + (key / width_) * width_)] = false;
    }
    if (!chosen.empty()) dropUncovered();
}

// Centre and radius are in ground units, and points or buildings exactly on the edge count as
// inside. Unlike update, this works whether or not the layer is running or visible.
void QVMaskBlackLayer::openFog(const platform::Vec2& center, float radius) {
    QVCallLog::note("QVMaskBlackLayer::openFog");
    ++openFogCount_;
    lastOpenedCenter_ = center;
    lastOpenedRadius_ = radius;
    std::vector<platform::Vec2> chosen;
    for (const platform::Vec2& p : covered_) {
        if (groundOf(p).distance(center) <= radius) {
            Open(p);
            chosen.push_back(p);
        }
    }
    // Points are collected first and dropped afterwards, because erasing from covered_ would break
    // the loop that walks it.
    for (const platform::Vec2& p : chosen) {
        coveredFlags_[static_cast<size_t>(static_cast<int>(p.x) + static_cast<int>(p.y) * width_)] = false;
    }
    if (!chosen.empty()) dropUncovered();
    const std::vector<QVBuilding*> hidden = hidden_;
    for (QVBuilding* building : hidden) {
        if (building->getModel() && building->getModel()->getPosition().distance(center) <= radius)
            setBuildingVisible(building, true);
    }
}

// hidden_ holds plain pointers without a retain, and update and openFog follow them. After this
// call they reach no building, while cloud and markers stay as they are.
void QVMaskBlackLayer::clear() {
    hidden_.clear();
}

// Hides or shows a building and keeps its ground marker in step: a hidden building has one marker,
// a shown one none. Repeating a call with the same value is harmless. It leaves hidden_ alone;
// setup fills that list itself.
void QVMaskBlackLayer::setBuildingVisible(QVBuilding* building, bool visible) {
    if (!building) return;
    building->setHidden(!visible);
    auto found = std::find_if(markers_.begin(), markers_.end(),
                              [building](const std::pair<QVBuilding*, platform::Node*>& m) { return m.first == building; });
    if (visible) {
        if (found != markers_.end()) {
            found->second->removeFromParent();
            found->second->release();
            markers_.erase(found);
        }
        return;
    }
    if (found != markers_.end()) return;
    const bool fog = isFogBuilding(building);
    platform::Node* container = platform::Node::create();
    // The marker keeps its own retain, so it lives even when there is no marker layer to hold it;
    // showing the building or reset gives it back.
    container->retain();
    markers_.emplace_back(building, container);
    if (platform::Layer* layer = markerLayer()) layer->addChild(container);
    // The pictures are scaled by footprint over 5, so a footprint of 4 gives 0.8.
    const float scale = footprintOf(building) / 5.0f;
    const platform::Vec2 ground = building->getModel() ? building->getModel()->getPosition() : platform::Vec2::ZERO;
    QVTextureController* textures = QVTextureController::shared();
    for (const char* picture : {fog ? "fog_place_red.png" : "fog_place_yellow.png",
                                fog ? "fog_place_anim_red.png" : "fog_place_anim_yellow.png"}) {
        platform::Sprite* sprite = textures->createSprite(picture);
        // An empty sprite stands in for a missing picture, so the count below still reaches 2 on
        // the second one.
        if (!sprite) sprite = platform::Sprite::create();
        RTSDirector::getInstance()->setAerialView(sprite, 90);
        sprite->setScaleX(scale);
        sprite->setScaleZ(scale);
        // The ground's y becomes z in 3D space, with height 0.
        sprite->setPosition3D(platform::Vec3(ground.x, 0, ground.y));
        container->addChild(sprite);
        // Only the second picture blinks. It starts invisible, and its random wait is part of the
        // repeated sequence, so markers differ in rhythm as well as in start: a wait of 1 second
        // makes each round 1 + 0.2 + 1 + 3 = 5.2 seconds.
        if (container->getChildrenCount() == 2) {
            const float wait = static_cast<float>(2 * QVGlobals::shared()->random->nextDouble());
            sprite->setOpacity(0);
            sprite->runAction(platform::RepeatForever::create(platform::Sequence::create(
                {platform::DelayTime::create(wait), platform::FadeIn::create(0.2f), platform::FadeOut::create(1.0f),
                 platform::DelayTime::create(3.0f)})));
        }
    }
}

} // namespace Quarvel
