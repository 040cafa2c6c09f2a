/*
 * Keeps a unit's picture in step with the battle model. attach() makes the drawing and, for units
 * that are neither structures nor heroic, a shadow and header info, and puts them into the layers;
 * dettach() takes them out, and changeState() runs both around a change of state. While there is a
 * sprite, tick() copies in the mover's position and angle, lets setMoveAngle() snap the heading
 * and find the muzzle point, and picks a row from moving and firing, which setAnimation() combines
 * with the heading into a frame. Until setConfig() has filled directionMap, headings read as frame
 * 0.
 */
#include "Engine/Display/RTSUnitDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Display/RTSGameElementFactory.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/QVEffects.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Foundation/RTSDirector.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/Sprite.h"
#include "Foundation/QVMovieClip.h"
#include "Engine/Display/RTSBattleLayers.h"

namespace Quarvel {

namespace {
// Ground units up to this footprint get the small shadow.
constexpr int kSmallShadowMaxSize = 50;
constexpr int kSmallShadowItem = 503;
constexpr int kLargeShadowItem = 504;
// An aircraft's shadow is its own drawing, dark, smaller and faint.
const platform::Color3B kAirShadowColor(10, 10, 10);
constexpr float kAirShadowScale = 0.70710677f;
constexpr uint8_t kAirShadowOpacity = 100;
// The base's transport vehicle drives below the other ground units.
constexpr const char* kTransportVehicle = "350";
constexpr int kDefaultRowInterval = 5;   // frames per row when the item gives no rate
constexpr int kFireRowInterval = 2;      // once the shot has left
constexpr float kDegreesToRadians = 0.017453292f;

IQVGameLayer* gameLayer() { return battleGameLayer(); }
}

RTSUnitDisplay::~RTSUnitDisplay() {
    // Inside a destructor the virtual call runs this class's dettach(), not a subclass's. It
    // returns at once when the display is not attached, which is why the shadow is released
    // separately below.
    dettach();
    platform::releaseAndNull(shadow);
}

void RTSUnitDisplay::setConfig(const RTSConfig::RTSCfgDisplay* record) {
    IRTSDisplay::setConfig(record);
    // Built after the base call because it depends on the item. An item without directions leaves
    // the map as it was, and getFlippedFrame() then answers 0 before looking at it.
    if (item && item->loopLength >= 1) directionMap = QVCommUtil::getXFlipFrameIdxMap(item->loopLength);
}

void RTSUnitDisplay::attach() {
    if (attached || !item) return;
    const bool decorated = unit && !unit->isStructure() && !unit->isHeroic();
    if (!sprite) {
        setDisplaySprite(item->getRTSSprite(displayState));
        if (decorated && !shadow) {
            RTSSprite* drawing = nullptr;
            if (!unit->isAir()) {
                // The limit is inclusive: a sizeX of 50 takes item 503, 51 takes item 504.
                QVItem* shadowItem =
                    QVConfigs::shared()->getItem(item->sizeX <= kSmallShadowMaxSize ? kSmallShadowItem : kLargeShadowItem);
                drawing = shadowItem ? shadowItem->getRTSSprite("static") : nullptr;
            } else {
                // A second drawing of the same state has the same frames as the sprite, so
                // setAnimation() can give both one frame number.
                drawing = item->getRTSSprite(displayState);
                if (drawing) {
                    drawing->setColor(kAirShadowColor);
                    if (drawing->getBody()) drawing->getBody()->setScale(kAirShadowScale);
                    drawing->setOpacity(kAirShadowOpacity);
                }
            }
            if (drawing) {
                platform::assignRetained(shadow, drawing);
                RTSDirector::getInstance()->setAerialView(shadow, RTSDirector::NO_ANGLE);
            }
        }
        if (sprite) RTSDirector::getInstance()->setAerialView(sprite, RTSDirector::NO_ANGLE);
    }
    // Sets the frame for the current heading before the drawing enters a layer, so it does not
    // first appear with another one.
    setAnimation(1);
    IQVGameLayer* layer = gameLayer();
    // The shadow goes to the unit layer even for aircraft, whose own drawing goes to the air
    // layer.
    if (shadow && !shadow->getParent() && layer) layer->getUnitLayer()->addChild(shadow);
    if (unit && unit->getModel()) {
        const platform::Vec2& p = unit->getModel()->getPosition();
        setPosition3D(platform::Vec3(p.x, 0, p.y));
    }
    if (sprite && !sprite->getParent() && layer && unit) {
        if (unit->isAir()) {
            layer->getAirLayer()->addChild(sprite);
        } else {
            const bool vehicle = unit->getModel() && unit->getModel()->getType() == kTransportVehicle;
            (vehicle ? layer->getDebrisLayer() : layer->getUnitLayer())->addChild(sprite);
            unit->reorder(-1);
        }
    }
    if (decorated) {
        updateHeaderIcon();
        initUnitHeaderInfoUI(unit);
        updateUnitHeaderInfoUI(unit);
    }
    attached = true;
}

void RTSUnitDisplay::dettach() {
    // A display attached without drawing (its state has no picture) still leaves.
    if (!attached) return;
    // Released and not just taken out, since an aircraft's shadow is a drawing of the state being
    // left.
    if (shadow) {
        shadow->removeFromParent();
        platform::releaseAndNull(shadow);
    }
    IRTSDisplay::dettach();
    removeHeaderIcon();
    hideFooterIcon();
    removeUnitHeaderInfoUI();
}

void RTSUnitDisplay::changeState(const std::string& state) {
    // Asking for the current state again does nothing while its sprite exists; without a sprite it
    // is another try at attaching.
    if (state == displayState && sprite) return;
    displayState = state;
    // The new state is stored first because attach() reads displayState to choose the picture.
    dettach();
    if (state == "destroyed" && unit && !unit->isStructure()) {
        // The wreck is drawn by the remains, not by this display.
        if (unit->getModel()) {
            QVEffects::shared()->spawnBody(std::atoi(unit->getModel()->getType().c_str()), unit->getModel()->getPosition());
        }
        removeAnimations();
        return;
    }
    attach();
}

float RTSUnitDisplay::getFlippedFrame() const {
    const int n = item ? item->loopLength : 0;
    if (n == 0) return 0;
    // Turns the heading into a direction index, counted from 45 degrees. With n = 8 and moveAngle
    // 90, 45 * 8 / 360 gives index 1. The map then names the stored frame, negative when it is to
    // be mirrored.
    const int d = static_cast<int>(std::trunc(QVCommUtil::normalizeAngle(moveAngle - 45) * n / 360));
    auto it = directionMap.find(d);
    if (it == directionMap.end()) return 0;
    if (it->second == -n) return -0.1f;   // frame 0 mirrored: -0 would read as not mirrored
    return static_cast<float>(it->second);
}

void RTSUnitDisplay::setAnimation(int row) {
    if (!sprite || !item) return;
    QVMovieClip* clip = sprite->getAnimation();
    if (!clip || clip->getAnimFrameCount() == 0) return;
    const QVItem::STATE_DATA* state = item->getState(displayState);
    if (state && state->init == "R") return;   // it runs by itself
    float f = getFlippedFrame();
    const float scaleX = f < 0 ? -1.0f : 1.0f;
    // The sign has done its work in scaleX. A mirrored frame 0 arrives as -0.1, becomes 0.1 here,
    // and the cast to int below makes it frame 0.
    f = std::fabs(f);
    QVMovieClip* shadowClip = shadow ? shadow->getAnimation() : nullptr;
    // The sprite is mirrored on its body but the shadow on its clip: an aircraft shadow's body
    // carries the shrinking scale from attach(), which setting its X scale to 1 or -1 would
    // overwrite.
    if (sprite->getBody()) sprite->getBody()->setScaleX(scaleX);
    if (shadowClip) shadowClip->setScaleX(scaleX);
    const int n = item->loopLength;
    // A row stores n / 2 + 1 frames, as the remaining directions are mirrored ones. With n = 8
    // that is 5 per row, so row 2 with direction frame 3 is frame 5 + 3 = 8. Row 0 would give a
    // negative frame.
    const int frame = (row - 1) * (n / 2 + 1) + static_cast<int>(f);
    clip->setCurrentFrame(frame);
    if (shadowClip && shadowClip->getAnimFrameCount() > 0) shadowClip->setCurrentFrame(frame);
}

void RTSUnitDisplay::setMoveAngle(float degrees) {
    const int n = item ? item->loopLength : 0;
    float a = degrees;
    if (n != 0) {
        // With n = 8 the step is 45 degrees, so 100 snaps to 90 and 350 snaps to 360. The result
        // is not wrapped here; getFlippedFrame() normalizes it.
        const float step = static_cast<float>(360.0 / n);
        a = static_cast<float>(std::round(a / step) * step);
    }
    // An unchanged heading is skipped only once a muzzle point exists; a zero shootPosition counts
    // as not yet computed.
    if (a == moveAngle && !(shootPosition == platform::Vec2())) return;
    moveAngle = a;
    if (!item) return;
    // Must follow the assignment to moveAngle, which getFlippedFrame() reads.
    const int flipped = static_cast<int>(std::fabs(getFlippedFrame()));
    if (config) {
        for (const RTSConfig::RTSCfgParticle& particle : config->particles()) {
            if (particle.offsettype() != RTSConfig::RTS_PARTICLE_OFFSET_TYPE_FIRE_POSITION) continue;
            const int count = particle.offsetx_size();
            // Only lists of 1 to n - 1 entries are taken as positions per stored frame. For n = 0
            // or 1 no list passes, and the radii below decide.
            if (count < 1 || count > n - 1) continue;
            // A list shorter than the frame asked for gives no position rather than a wild read.
            if (flipped >= count || flipped >= particle.offsety_size()) break;
            shootPosition = platform::Vec2(static_cast<float>(particle.offsetx(flipped)),
                                           static_cast<float>(particle.offsety(flipped)));
            return;
        }
    }
    // Reached when no listed fire position could be used. The point then lies on an ellipse around
    // the body, and a nonzero value of the state takes precedence over the item's.
    const QVItem::STATE_DATA* state = item->getState(displayState);
    const int rx = state && state->radiusX != 0 ? state->radiusX : item->radiusX;
    const int ry = state && state->radiusY != 0 ? state->radiusY : item->radiusY;
    const int sy = state && state->shootY != 0 ? state->shootY : item->shootY;
    const float t = -a * kDegreesToRadians;
    const float s = getFlippedFrame() < 0 ? -1.0f : 1.0f;
    // The point is in the body's space, which setAnimation() mirrors for such headings, so x is
    // negated in advance to cancel that. At 180 degrees with rx = 40, cos gives -40 and s makes it
    // 40, which the mirrored body shows at -40 again.
    shootPosition = platform::Vec2(std::cos(t) * rx * s, std::sin(t) * ry - sy);
}

void RTSUnitDisplay::tick(float dt) {
    if (!sprite) return;
    updateUnitHeaderInfoUI(unit);
    updateHeaderIcon();
    updateFooterIcon();
    updateAnimation(unit);
    IRTSDisplay::tick(dt);
    if (!unit || !item) return;

    IRTSMoveModel* move = unit->getMover() ? unit->getMover()->getModel() : nullptr;
    const bool moving = move && move->moving;
    if (moving && unit->getModel()) setPosition3D(unit->getModel()->getPosition3D());
    // Runs even when the unit stands still, so a unit turning on the spot gets its new frame and
    // muzzle point.
    if (move) setMoveAngle(move->getAngle());

    IRTSWeaponModel* weapon = unit->getWeapon() ? unit->getWeapon()->getModel() : nullptr;
    if (weapon && !sprite->getAnimation()) return;

    // The item's fps value serves as the number of frames each row stays, so a larger value
    // animates more slowly.
    if (rowInterval == 0) rowInterval = item->itemData.fps != 0 ? item->itemData.fps : kDefaultRowInterval;
    int r = curRow + (tickCount % rowInterval == 0 ? 1 : 0);
    // Rows follow one another as idle, move, fire, counted from 1. With 1 idle, 4 move and 3 fire
    // rows, idle is row 1, moving is 2 to 5 and firing is 6 to 8.
    const int idle = item->idleRows, moves = item->moveRows, fires = item->fireRows, key = item->fireKeyRow;
    if (!weapon || !weapon->isFired()) {
        if (!moving) {
            if (r > idle) r = 1;
        } else {
            unit->reorder(-1);
            // A moving unit runs on from the idle rows into the move rows and then repeats those;
            // without move rows it keeps repeating the idle ones.
            if (moves != 0 || r <= idle) {
                if (r > idle + moves) r = idle + 1;
            } else {
                r = 1;
            }
        }
    } else if (fires == 0) {
        r = 1;
    } else {
        const int b = idle + moves;
        // Entering the fire rows, or running past their last one, starts the sequence over.
        // Clearing rowInterval drops the faster rate left by the previous shot, and the item's
        // rate is loaded again below.
        if (r <= b || r > b + fires) {
            fireStarted = false;
            r = b + 1;
            rowInterval = 0;
        }
        if (key > 0) {
            // The rows are timed so that the key row meets the shot. With key = 3 and 5 frames per
            // row, the first fire row is held while more than 10 frames remain, which is the time
            // two row changes take; then tickCount restarts so that the changes are counted from
            // here.
            const int g = weapon->getNextFireFrames();
            if (!fireStarted) {
                // Hold the first fire row until the shot is as close as the key row.
                if ((key - 1) * rowInterval < g) {
                    r = b + 1;
                } else {
                    tickCount = 0;
                    fireStarted = true;
                }
            }
            if (g == 0) rowInterval = kFireRowInterval;
        }
    }
    // A zero interval would divide by zero on the next frame.
    if (rowInterval == 0) rowInterval = item->itemData.fps != 0 ? item->itemData.fps : kDefaultRowInterval;
    if (r != curRow || moveAngle != lastAngle) {
        curRow = r;
        lastAngle = moveAngle;
        // curRow starts at 0 and can still be 0 when a change of heading leads here, so the row is
        // raised to 1.
        setAnimation(std::max(r, 1));
    }
}

void RTSUnitDisplay::setPosition3D(const platform::Vec3& position) {
    IRTSDisplay::setPosition3D(position);
    if (shadow) shadow->setPosition3D(position);
}

platform::Vec2 RTSUnitDisplay::getHitPosition() const {
    if (!unit || !unit->getModel()) return platform::Vec2();
    platform::Vec2 p = unit->getModel()->getPosition();
    if (flightHeight > 0) p.y += static_cast<float>(flightHeight);
    return p;
}

platform::Vec3 RTSUnitDisplay::getHitPosition3D(const platform::Vec2& from) {
    // The battle's point, which its model alone decides.
    return unit && unit->getModel() ? unit->getHitPoint3D(from) : platform::Vec3();
}

platform::Vec3 RTSUnitDisplay::getShootPosition3D() {
    // Without a drawing the answer is the zero point, which a caller cannot tell from a real
    // position there.
    if (!sprite || !sprite->getBody()) return platform::Vec3();
    return RTSDirector::getInstance()->convertToGameLayerSpace(sprite->getBody(), shootPosition);
}

void RTSUnitDisplay::updateHeaderIcon() {
    if (!unit || !unit->getModel()) return;
    // The holder is made on first use and kept until removeHeaderIcon(); later calls only move it.
    if (!headerHolder) {
        headerHolder = platform::Node::create();
        headerHolder->retain();
        if (IQVGameLayer* layer = gameLayer()) layer->addChild(headerHolder);
    }
    headerHolder->setPosition(unit->getModel()->getPosition());
}

void RTSUnitDisplay::removeHeaderIcon() {
    headerIcons.clear();
    if (!headerHolder) return;
    headerHolder->removeFromParent();
    platform::releaseAndNull(headerHolder);
}

void RTSUnitDisplay::showFooterIcon(QV_ENGINE_UNIT_FOOTER_ICON kind) {
    if (kind == QV_ENGINE_UNIT_FOOTER_ICON_NONE) {
        if (footerNode) {
            footerNode->removeFromParent();
            platform::releaseAndNull(footerNode);
        }
        return;
    }
    if (!footerNode) {
        footerNode = platform::Node::create();
        // This reference is separate from the layer's, so footerNode stays valid until it is
        // released under the NONE kind.
        footerNode->retain();
        footerNode->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        if (IQVGameLayer* layer = gameLayer()) layer->getBodiesLayer()->addChild(footerNode);
    }
    // The node is reused between kinds, so the previous icon has to go before the new one is
    // added.
    footerNode->removeAllChildren();
    if (platform::Sprite* icon = RTSGameElementFactory::shared()->getUnitFooterIcon(kind, unit)) footerNode->addChild(icon);
    // Places the icon at once instead of leaving it at the origin until the next tick.
    updateFooterIcon();
    footerNode->set3D(true);
    footerNode->setCameraAppliedToChildren(true);
}

void RTSUnitDisplay::hideFooterIcon() {
    showFooterIcon(QV_ENGINE_UNIT_FOOTER_ICON_NONE);
}

void RTSUnitDisplay::updateFooterIcon() {
    if (!footerNode || !unit || !unit->getModel()) return;
    const platform::Vec2& p = unit->getModel()->getPosition();
    footerNode->setPosition3D(platform::Vec3(p.x, 0, p.y));
}

} // namespace Quarvel
