/*
 * Builds the world map, keeps its forts in step with the opponent list and runs the radar sweep
 * that reveals a refresh. Entering the stage creates the layers once and reads the territories and
 * forts from the sprite sheet; showing the map runs setup(), which fills them again after a
 * clear(). refreshForts() merges an answer into the shared list and either redraws at once or
 * queues the forts in view in pendingScan_. In the animated case it also sets the scanning-end
 * flag, which waitToRefresh() reads between sweeps before scanningForts() plays the queue. Ground
 * points are 2D and go into the scene as (x, 0, y).
 */
#include "View/UI/QVWorldMap.h"

#include <algorithm>

#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Foundation/QVTextureController.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/ActionRepeat.h"
#include "Platform/Scene/Director.h"
#include "View/UI/QVFort.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVTerritory.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/RTSWaterShaderLayer.h"

namespace Quarvel {

namespace {
constexpr int kPromptAnyPvE = 20001;   // the tutorial asks for any computer base of the map
constexpr float kMinScale = 1.0f;
constexpr float kMaxScale = 6.0f;
constexpr float kBounceMargin = 1.5f;
constexpr float kStartScale = 4.0f;
constexpr float kRadarScale = 4.0f;
const char* const kTerritorySheet = "images/worldmap_territory.plist";
const char* const kTerritoryImage = "images/worldmap_territory.png";
// Must stay ascending, since dealNotification() takes the first hour later than the current one.
// The 24 gives the hours from 20 on a next battle at midnight.
const int kFortBattleHours[] = {8, 9, 12, 15, 16, 18, 20, 24};
constexpr int kSecondsPerHour = 3600;

// create() hands out an autoreleased node; the extra reference here is the one the destructor
// gives back.
platform::Node* retainedNode() {
    platform::Node* node = platform::Node::create();
    node->retain();
    return node;
}
}

QVWorldMap* QVWorldMap::create() {
    return platform::createAutoreleased<QVWorldMap>();
}

QVWorldMap* QVWorldMap::shared() {
    return dynamic_cast<QVWorldMap*>(IQVWorldMap::shared());
}

QVWorldMap::~QVWorldMap() {
    for (QVTerritory* territory : territories_) delete territory;
    // forts_ and pendingScan_ each took their own reference, so a fort that is in both is released
    // once for each.
    for (auto& entry : forts_) entry.second->release();
    for (QVFort* fort : pendingScan_) fort->release();
    platform::releaseAndNull(attackList_);
    platform::releaseAndNull(water_);
    platform::releaseAndNull(mapView_);
    platform::releaseAndNull(clouds_);
    platform::releaseAndNull(radarLayer_);
    platform::releaseAndNull(radarNode_);
}

bool QVWorldMap::init() {
    if (!AbstractMultiTouchViewer::init()) return false;
    setViewSize(kContentWidth, kContentHeight);
    setBounceMargin(kBounceMargin);
    // Calls the Layer version on purpose: this class's setVisible() would also switch the game
    // layer and the touch handling.
    platform::Layer::setVisible(false);
    return true;
}

// --- entering the stage --------------------------------------------------------------

void QVWorldMap::takeAttackList() {
    // A list already held is kept until clear() drops it. During the tutorial none is taken, so
    // attackList_ can be null and its users have to check.
    if (attackList_ || QVLoginUser::shared()->isInTutorial()) return;
    platform::assignRetained(attackList_, QVPreloadedData::shared()->getAttackList());
}

// Can run more than once in the map's life: the water, radar, clouds and map data are guarded and
// reused, while zoom limits, battle hours, cloud drift and start position are set anew each time.
void QVWorldMap::onEnter() {
    takeAttackList();
    AbstractMultiTouchViewer::onEnter();
    lastClick_ = false;
    setMinScale(kMinScale);
    setMaxScale(kMaxScale);
    hours_.assign(std::begin(kFortBattleHours), std::end(kFortBattleHours));

    RTSDirector* director = RTSDirector::getInstance();
    if (!water_) {
        platform::assignRetained(water_, RTSWaterShaderLayer::create(RTSWaterShaderLayer::WATER_MAP));
        if (water_) {
            // Turned by -90 degrees about the x axis, the layer lies flat in the ground plane.
            water_->setRotation3D(platform::Vec3(-90, 0, 0));
            water_->setPositionZ(80);
            getContainer()->addChild(water_, -1);
        }
    }
    if (!radarLayer_) {
        radarLayer_ = retainedNode();
        radarLayer_->setAnchorPoint(platform::Vec2(0, 0));
        radarNode_ = retainedNode();
        radarNode_->setAnchorPoint(platform::Vec2(0.5f, 1));
        radarLayer_->addChild(radarNode_);
    }
    const platform::Size& visible = platform::Director::shared().getVisibleSize();
    const platform::Vec2 bottom = director->convertToGL(platform::Vec2(visible.width / 2, visible.height), this);
    // The y of the converted point is used as z, because the ground is the x-z plane.
    radarLayer_->setPosition3D(platform::Vec3(bottom.x, 0, bottom.y));
    // Hangs beside the map, not inside it, so the map's own pan and zoom do not move the beam. The
    // check stands outside the creation block because onExit() detaches the layer and a later
    // entry has to attach it again.
    if (!radarLayer_->getParent() && getParent()) getParent()->addChild(radarLayer_, 2);
    if (!clouds_) {
        clouds_ = retainedNode();
        // startClouds() finds the clouds by these tags; an image that fails to load just leaves
        // its tag empty.
        for (int tag = 1; tag <= 4; ++tag) {
            platform::Sprite* cloud =
                QVTextureController::shared()->createSprite("images/worldmap/cloud" + std::to_string(tag) + ".png");
            if (cloud) clouds_->addChild(cloud, 0, tag);
        }
        director->setAerialView(clouds_, RTSDirector::NO_ANGLE);
        getContainer()->addChild(clouds_, 5);
    }
    startClouds();
    buildRadar();
    takeAttackList();
    buildMapData();

    setScale(kStartScale);
    setPosition(platform::Vec2(1200, -500));
    // Entering leaves the map hidden, whatever it was before; setVisible(true) shows it together
    // with the radar layer.
    platform::Layer::setVisible(false);
    if (radarLayer_) radarLayer_->setVisible(false);
}

// Detaches the radar without cleanup; the member's reference keeps it alive for the next
// onEnter().
void QVWorldMap::onExit() {
    // The radar overlay stands beside the map in its parent and leaves with it.
    if (radarLayer_ && radarLayer_->getParent()) radarLayer_->removeFromParentAndCleanup(false);
    AbstractMultiTouchViewer::onExit();
}

// Each cloud drifts to the left edge, jumps to the right edge in 0.001 s and repeats. With w =
// 3500, cloud 1 starts at 1750 - 1024 = 726 and takes 350 s to reach -1750; later rounds cover the
// full 3500 from 1750 in the same 350 s, so they run faster than the first.
void QVWorldMap::startClouds() {
    const float w = kContentWidth;
    struct Cloud {
        int tag;
        float x, y, seconds;
    } const clouds[] = {{1, w / 2 - 1024, 175, 350},
                        {2, 2 * w / 3 - 1024, -175, 300},
                        {3, w / 4 - 1024, -350, 240},
                        {4, 5 * w / 6 - 1024, 350, 400}};
    for (const Cloud& c : clouds) {
        platform::Node* cloud = clouds_->getChildByTag(c.tag);
        if (!cloud) continue;
        // onEnter() calls this each time, so the old endless drift has to stop before a new one
        // starts.
        cloud->stopAllActions();
        cloud->setPosition(platform::Vec2(c.x, c.y));
        cloud->runAction(platform::RepeatForever::create(platform::Sequence::create(
            {platform::MoveTo::create(c.seconds, platform::Vec2(-w / 2, c.y)),
             platform::MoveTo::create(0.001f, platform::Vec2(w / 2, c.y))})));
    }
}

// Stacks copies of the light strip downwards until they cover twice the window height. With a
// height of 640 and strips of 300 it adds n = 0 to 5, as 5 * 300 = 1500 is the first offset to
// reach 1280. A missing or empty image ends the loop, and existing children mean the beam is
// already built.
void QVWorldMap::buildRadar() {
    if (!radarNode_ || !radarNode_->getChildren().empty()) return;
    const float height = platform::Director::shared().getVisibleSize().height;
    for (int n = 0; n < 2 * height; ++n) {
        platform::Sprite* light = QVTextureController::shared()->createSprite("images/worldmap/slidelight.png");
        if (!light || light->getContentSize().height <= 0) break;
        // Anchored at its right edge, the strip extends to the left of the beam's position; a
        // negative x scale flips it to the right, so it can trail in either direction of travel.
        light->setAnchorPoint(platform::Vec2(1, 1));
        light->setPositionY(-n * light->getContentSize().height);
        radarNode_->addChild(light);
        if (n * light->getContentSize().height >= 2 * height) break;
    }
    radarNode_->setScaleX(kRadarScale);
    radarNode_->setScaleZ(kRadarScale);
    radarNode_->setVisible(false);
    RTSDirector::getInstance()->setAerialView(radarNode_, 90);
}

// Runs once, from whichever of onEnter() and setup() comes first. The sheet's frames are loaded
// before the territories that are made from its names, and forts_ is filled before initFortsInfo()
// looks forts up by id.
void QVWorldMap::buildMapData() {
    if (built_) return;
    built_ = true;
    QVTextureController* textures = QVTextureController::shared();
    textures->addSpriteFramesWithFile(kTerritorySheet, kTerritoryImage);
    territoryNames_ = textures->getFileNameFromPlist(kTerritorySheet, "territory_");
    for (const std::string& name : territoryNames_) {
        auto* territory = new QVTerritory();
        territory->initData(name);
        territories_.push_back(territory);
        for (QVFort* fort : territory->getForts()) {
            if (forts_.count(fort->getFortId())) continue;   // the first fort of an id wins
            fort->retain();
            forts_[fort->getFortId()] = fort;
        }
    }
    // The forts receive their records before the territories update, the same order as in
    // updateShow().
    initFortsInfo();
    for (QVTerritory* territory : territories_) territory->update();

    mapView_ = retainedNode();
    mapView_->setPosition3D(platform::Vec3(-1024, 0, -700));
    for (QVTerritory* territory : territories_) {
        platform::Sprite* sprite = territory->getSprite();
        if (!sprite) continue;
        sprite->setAnchorPoint(platform::Vec2(0, 1));
        sprite->setPosition(territory->getPosition());
        if (sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
        mapView_->addChild(sprite);
    }
    if (platform::Sprite* lines = textures->createSprite("images/worldmap_lines.png")) {
        lines->setAnchorPoint(platform::Vec2(0, 1));
        mapView_->addChild(lines);
    }
    RTSDirector::getInstance()->setAerialView(mapView_, 90);
    getContainer()->addChild(mapView_);
    for (auto& entry : forts_) {
        QVFort* fort = entry.second;
        const platform::Vec2& at = fort->getGroundPosition();
        // Both nodes of a fort stand directly in the container at the same ground point.
        for (platform::Node* node : {fort->getBaseNode(), fort->getFortNode()}) {
            node->setPosition3D(platform::Vec3(at.x, 0, at.y));
            getContainer()->addChild(node);
        }
    }
}

// Gives fort 0 a record made up here for the player's own base, then hands each list record to the
// fort named by its "ld". Records without a matching fort are passed over, and without a list only
// fort 0 is filled.
void QVWorldMap::initFortsInfo() {
    auto* own = new QVData(QVData::DATA_TYPE_OBJECT);
    own->set("bt", 9);
    own->set("n", QVLanguage::shared()->getGame("my_position"));
    own->set("st", 1);
    own->set("l", QVLoginUser::shared()->getLevel());
    if (QVFort* fort = getFort(0)) fort->setData(own);
    own->release();
    if (!attackList_) return;
    for (int i = 0; i < attackList_->count(); ++i) {
        QVData* record = attackList_->getItem(i);
        if (!record) continue;
        const int id = record->getInteger("ld");
        // Id 0 is the own base filled above; a list record must not overwrite it.
        if (id == 0) continue;
        if (QVFort* fort = getFort(id)) fort->setData(record);
    }
}

// --- refreshing ----------------------------------------------------------------------

void QVWorldMap::updateShow() {
    initFortsInfo();
    for (QVTerritory* territory : territories_) territory->update();
}

// Does its work on the first showing and again on the first one after clear(). The map may have
// been built earlier with another list or none, so updateShow() is needed even when buildMapData()
// returns at once.
void QVWorldMap::setup() {
    if (setUp_) return;
    setUp_ = true;
    takeAttackList();
    buildMapData();
    updateShow();
}

// Drops the data but keeps the nodes and built_, so the next setup() only takes a new list and
// fills the forts again. The battle hours come back with onEnter().
void QVWorldMap::clear() {
    platform::releaseAndNull(attackList_);
    hours_.clear();
    setUp_ = false;
    for (auto& entry : forts_) entry.second->clear();
}

// The bounds are strict: in a window 960 wide, a fort at x = 960 counts as outside.
bool QVWorldMap::projectsInsideWindow(const QVFort* fort) const {
    const platform::Vec2& at = fort->getGroundPosition();
    const platform::Vec2 screen =
        RTSDirector::getInstance()->convertToUI(platform::Vec3(at.x, 0, at.y), getContainer());
    const platform::Size& win = platform::Director::shared().getWinSize();
    return screen.x > 0 && screen.x < win.width && screen.y > 0 && screen.y < win.height;
}

void QVWorldMap::refreshForts(QVData* answer, bool animated) {
    ++refreshCount_;
    if (!answer || !attackList_) return;
    QVPreloadedData* preloaded = QVPreloadedData::shared();
    if (answer->hasProperty("refresh_num")) preloaded->setMapCostRefreshNum(answer->getInteger("refresh_num"));
    if (QVData* free = answer->getItem("refresh_free")) preloaded->setMapFreeRefreshData(free);
    // The map's HUD exists just in build mode, hence the check.
    if (QVWorldMapUI* ui = QVUIManager::shared()->getWorldMapUI()) ui->setRefreshNumber();

    if (QVData* islands = answer->getItem("islands")) {
        for (int i = 0; i < islands->count(); ++i) {
            QVData* record = islands->getItem(i);
            if (!record) continue;
            const int id = record->getInteger("ld");
            // Replaces entries with the same "ld" up to and including the first whose old state is
            // not -1. If id 7 stands in the list with states -1, -1 and 1, all three are replaced
            // and the loop ends at the third.
            for (int j = 0; j < attackList_->count(); ++j) {
                QVData* old = attackList_->getItem(j);
                if (!old || old->getInteger("ld") != id) continue;
                const int oldState = old->getInteger("st");   // read before the old record goes
                attackList_->replaceItem(j, record);
                if (oldState == -1) continue;   // locked entries may stand for the same fort more than once
                if (animated) {
                    QVFort* fort = getFort(id);
                    // Forts out of view are not queued, since the sweep could not be seen passing
                    // them. The queue holds its own reference until scanningForts() empties it.
                    if (fort && projectsInsideWindow(fort)) {
                        fort->retain();
                        pendingScan_.push_back(fort);
                        fort->setUpdate(false);
                    }
                }
                break;
            }
            if (record->getInteger("st") == -1) attackList_->add(record);
        }
    }
    if (!animated) updateShow();
    else setScanningEnd(true);
}

// Swings the beam from side to side, calling itself after each pass, until the scanning-end flag
// is set. The flag is read between passes, so an answer that arrives mid-pass waits for the beam
// to finish. The flag starts out true, so it has to be cleared first for the beam to swing at all.
void QVWorldMap::waitToRefresh() {
    if (!radarNode_) return;
    if (getScanningEnd()) {
        if (!pendingScan_.empty()) scanningForts(false);
        return;
    }
    const float edge = platform::Director::shared().getWinSize().width + kSweepWidth;
    // The sign of the x scale remembers the last direction. At scale 4 and a window 960 wide the
    // beam starts at 960 + 1500 = 2460, turns to scale -4 and moves to -2460; the next pass runs
    // the other way, with the light trailing behind each time.
    const float from = radarNode_->getScaleX() < 0 ? -edge : edge;
    radarNode_->stopAllActions();
    radarNode_->setVisible(true);
    radarNode_->setPositionX(from);
    radarNode_->setScaleX(-radarNode_->getScaleX());
    radarNode_->runAction(platform::Sequence::create(
        {platform::MoveTo::create(kSweepTime, platform::Vec2(-from, radarNode_->getPositionY())),
         platform::CallFunc::create([this] { waitToRefresh(); })}));
}

// Plays one last pass from left to right and sets off each queued fort's animation as the beam
// reaches it. Spawn runs the move and the delayed calls side by side, so the delays do the timing,
// not the order of the list.
void QVWorldMap::scanningForts(bool) {
    if (!radarNode_) return;
    const float width = platform::Director::shared().getWinSize().width;
    const float edge = width + kSweepWidth;
    radarNode_->stopAllActions();
    radarNode_->setVisible(true);
    radarNode_->setPositionX(-edge);
    radarNode_->setScaleX(kRadarScale);
    std::vector<platform::ActionInterval*> sweep;
    std::vector<QVFort*> forts = pendingScan_;
    std::stable_sort(forts.begin(), forts.end(), [](const QVFort* a, const QVFort* b) {
        return a->getGroundPosition().x < b->getGroundPosition().x;
    });
    RTSDirector* director = RTSDirector::getInstance();
    sweep.push_back(platform::MoveTo::create(kSweepTime, platform::Vec2(edge, radarNode_->getPositionY())));
    for (QVFort* fort : forts) {
        const platform::Vec2& at = fort->getGroundPosition();
        const platform::Vec2 screen = director->convertToUI(platform::Vec3(at.x, 0, at.y), getContainer());
        const float xr = director->convertToGL(screen, radarLayer_).x;
        // The share of the beam's path that lies left of the fort, times the sweep time. For a
        // window 960 wide the path is 4920 long: a fort at xr = 0 fires after 2 * 2460 / 4920 = 1
        // s, one at xr = 492 after 1.2 s.
        const float delay = kSweepTime * (xr + kSweepWidth + width) / (2 * width + 2 * kSweepWidth);
        // This reference belongs to the callback, which gives it back after the animation; the
        // queue's own reference is already released below by then.
        fort->retain();
        sweep.push_back(platform::Sequence::create({platform::DelayTime::create(delay), platform::CallFunc::create([fort] {
                                                        fort->scanningAnim();
                                                        fort->release();
                                                    })}));
    }
    radarNode_->runAction(platform::Spawn::create(sweep));
    for (QVFort* fort : pendingScan_) fort->release();
    pendingScan_.clear();
}

// --- ticks, visibility and taps ------------------------------------------------------

void QVWorldMap::tick(float) {
    tryPromptAttackAnyPvE();
}

void QVWorldMap::tickFast(float dt) {
    QVCallLog::note("QVWorldMap::tickFast");
    ++tickFastCount_;
    if (water_) water_->tick(dt);
}

// Swaps the map with the game layer and prepares the forts before they are seen. Showing clears
// lastClick_, which lets the tutorial prompt appear; hiding sets it. The radar layer is no child
// of the map, so it has to be switched separately.
void QVWorldMap::setVisible(bool visible) {
    lastClick_ = !visible;
    if (visible) setup();
    setTouchEnabled(visible);
    if (QVGameLayer* layer = QVGameLayer::shared()) layer->setVisible(!visible);
    platform::Layer::setVisible(visible);
    if (radarLayer_) radarLayer_->setVisible(visible);
}

// The first fort that reports a hit takes the tap, and lastClick_ then holds the tutorial prompt
// back. A tap on empty ground clears it and tries the prompt at once instead of waiting for the
// next tick.
void QVWorldMap::onTouchClick(float x, float y) {
    if (!isVisible()) return;
    for (QVTerritory* territory : territories_) {
        for (QVFort* fort : territory->getForts()) {
            if (!fort->isClick(x, y)) continue;
            lastClick_ = true;
            fort->onClick();
            return;
        }
    }
    lastClick_ = false;
    tryPromptAttackAnyPvE();
}

void QVWorldMap::tryPromptAttackAnyPvE() {
    if (RTSTriggerActionPromptUI::shared()->getCurrentTarget() != kPromptAnyPvE)
        return;
    if (lastClick_ || forts_.empty()) return;
    // The map is ordered by id, so the prompt goes to the matching fort with the lowest id, and
    // repeated calls pick the same one while its state stays 0.
    for (auto& entry : forts_) {
        QVFort* fort = entry.second;
        if (fort->getState() == 0 && fort->getFortType() == QVFort::TYPE_PVE) {
            RTSUIPrompt::shared()->show(fort->getFortNode());
            return;
        }
    }
}

// --- queries ---------------------------------------------------------------------------

QVFort* QVWorldMap::getFort(int id) const {
    auto found = forts_.find(id);
    return found == forts_.end() ? nullptr : found->second;
}

bool QVWorldMap::isOccupiedFort() const {
    if (!attackList_) return false;
    for (int i = 0; i < attackList_->count(); ++i) {
        QVData* record = attackList_->getItem(i);
        if (record && record->getInteger("st") == 1) return true;
    }
    return false;
}

std::vector<int> QVWorldMap::getOccupiedForts() const {
    std::vector<int> ids;
    // The tutorial is checked as well as the list, because takeAttackList() refuses a new list
    // there but does not drop one already held.
    if (!attackList_ || QVLoginUser::shared()->isInTutorial()) return ids;
    for (int i = 0; i < attackList_->count(); ++i) {
        QVData* record = attackList_->getItem(i);
        if (!record || record->getInteger("st") != 1) continue;
        const int id = record->getInteger("ld");
        if (isOccupiedTerritory(id)) ids.push_back(id);
    }
    return ids;
}

// The node may be null or something other than a fort; both give false and leave ground untouched.
// A null ground turns the call into a plain test.
bool QVWorldMap::getFortGroundPosition(const platform::Node* node, platform::Vec2* ground) const {
    const auto* fort = dynamic_cast<const QVFort*>(node);
    if (!fort) return false;
    if (ground) *ground = fort->getGroundPosition();
    return true;
}

// A fort id or territory that is not on the map counts as not occupied.
bool QVWorldMap::isOccupiedTerritory(int fortId) const {
    const QVFort* fort = getFort(fortId);
    if (!fort) return false;
    for (const QVTerritory* territory : territories_)
        if (territory->getId() == fort->getTerritoryId()) return territory->isOccupied();
    return false;
}

// Schedules at most one notification, and none if no list record has state 1 or the hours are
// empty. At 14:30, elapsed is 52200 and hour is 14, so 15 is the first later hour and the delay is
// 54000 - 52200 = 1800 s.
void QVWorldMap::dealNotification() {
    ++notificationCount_;
    if (!isOccupiedFort()) return;
    // Seconds since the start of today in the game's time zone: the battle is announced
    // for its own hour, not for the hour count since midnight.
    int64_t elapsed = static_cast<int64_t>(QVCommUtil::secondNow()) - QVCommUtil::getTimeByArea();
    // Wraps a time before the computed day start into the previous day: -3600 becomes 82800, which
    // is hour 23.
    if (elapsed < 0) elapsed += 24 * kSecondsPerHour;
    const int64_t hour = elapsed / kSecondsPerHour;
    for (int battleHour : hours_) {
        // An hour that has already begun is skipped: at 15:00 sharp the next battle is the one at
        // 16.
        if (hour >= battleHour) continue;
        const int delay = static_cast<int>(battleHour * kSecondsPerHour - elapsed);
        const std::string appName = QVDevice::getAppName();
        QVDevice::sendNotify("map_notification", QVLanguage::shared()->getGame("push_battle"), delay, appName.c_str(),
                             nullptr);
        return;
    }
}

} // namespace Quarvel
