// The display half of QVItem: reading a line of the item display file and building the
// engine nodes that show an item's states.
#include "Foundation/QVItem.h"

#include <algorithm>
#include <cstdlib>

#include "Foundation/RTSConfiguration.h"
#include "Foundation/RTSSprite.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVStringUtil.h"
#include "Foundation/RTSImagePackerManager.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Foundation/QVMovieClip.h"

namespace Quarvel {

namespace {

// Battle structures measure their radius in building cells of 40.
constexpr int kStructureCellSize = 40;
// Layers of a display node are stacked from this z order (and tag 1) upwards.
constexpr int kLayerZOrder = 100;

// Field access by position: a missing field, or one holding only "N", is none.
class Fields {
public:
    // Splits once, so every later access is a plain index into the stored pieces.
    explicit Fields(const std::string& text) : fields_(QVStringUtil::split(text, ",")) {}
    std::string text(size_t index) const {
        if (index >= fields_.size() || fields_[index] == "N") return std::string();
        return fields_[index];
    }
    // An absent field becomes an empty string, which atoi turns into 0; callers therefore cannot
    // tell a missing number from a stored 0.
    int number(size_t index) const { return std::atoi(text(index).c_str()); }

private:
    std::vector<std::string> fields_;
};

// The positions follow the file and not the order of the struct, so they must not be sorted to
// match it: "64,0,32,128" is width 64, y 0, height 32 and x 128, with the remaining fields 0.
QVItem::FRAME_DATA readFrame(const std::string& text) {
    Fields f(text);
    QVItem::FRAME_DATA frame;
    frame.width = f.number(0);
    frame.y = f.number(1);
    frame.height = f.number(2);
    frame.x = f.number(3);
    frame.oX = f.number(4);
    frame.oH = f.number(5);
    frame.oY = f.number(6);
    frame.oW = f.number(7);
    frame.oFX = f.number(8);
    frame.oFY = f.number(9);
    return frame;
}

void readFrames(const std::string& text, std::vector<QVItem::FRAME_DATA>& frames) {
    if (text.empty()) return;
    for (const std::string& record : QVStringUtil::split(text, "!")) {
        // Empty records are skipped, since each would otherwise become a frame of size zero.
        if (!record.empty()) frames.push_back(readFrame(record));
    }
}

// The caller owns the new state. As in readFrame(), the positions are those of the file; 13, 24
// and 25 are not read. The src is never empty, because the folder prefix is added even when the
// file field is missing.
QVItem::STATE_DATA* readStateFields(const std::string& text) {
    Fields f(text);
    QVItem::STATE_DATA* state = new QVItem::STATE_DATA();
    const std::string file = f.text(0);
    state->src = "images/" + file;
    state->frameH = f.number(1);
    state->offsetX = f.number(2);
    state->frameW = f.number(3);
    state->offsetY = f.number(4);
    state->type = f.text(5);
    state->name = f.text(6);
    state->row = f.number(7);
    state->init = f.text(8);
    state->column = f.number(9);
    state->width = f.number(10);
    state->collideX = f.number(11);
    state->x = f.number(12);
    state->collideHeight = f.number(14);
    state->height = f.number(15);
    state->collideY = f.number(16);
    state->y = f.number(17);
    state->collideWidth = f.number(18);
    state->shootY = f.number(19);
    state->radiusY = f.number(20);
    state->radiusX = f.number(21);
    state->oX = f.number(22);
    state->oY = f.number(23);
    state->oFX = f.number(26);
    state->oFY = f.number(27);
    return state;
}

// "<fields>#<frames>#<sub-states>", each sub-state "<fields>@<frames>".
QVItem::STATE_DATA* readState(const std::string& text) {
    const std::vector<std::string> parts = QVStringUtil::split(text, "#");
    // Reads the first part unchecked, which is why the constructor skips empty state texts before
    // calling.
    QVItem::STATE_DATA* state = readStateFields(parts[0]);
    if (parts.size() > 1) readFrames(parts[1], state->frames);
    if (parts.size() > 2 && !parts[2].empty()) {
        for (const std::string& subText : QVStringUtil::split(parts[2], "%")) {
            if (subText.empty()) continue;
            const size_t at = subText.find('@');
            // Without an '@', at is npos and substr() returns the whole text, so the sub-state has
            // fields and no frames.
            QVItem::STATE_DATA* sub = readStateFields(subText.substr(0, at));
            if (at != std::string::npos) readFrames(subText.substr(at + 1), sub->frames);
            state->subStates.push_back(sub);
        }
    }
    return state;
}

// Where a packed picture of the item's state lives, when the texture page packer holds it.
platform::Texture2D* packedTexture(int itemId, const std::string& stateName, platform::Vec2* origin) {
    RTSImagePackerManager* packer = RTSImagePackerManager::getInstance();
    const std::string key = std::to_string(itemId) + "_" + stateName;
    // State "static" of item 12 is looked up as "12_static". Both this miss and a page absent from
    // the texture cache return null, and the caller then loads the state's own image.
    if (!packer->existInPacker(key)) return nullptr;
    platform::Texture2D* texture = platform::TextureCache::shared().getTextureForKey(packer->getTextureName(key));
    // Written only on success, so otherwise the caller's origin keeps its initial value.
    if (texture) *origin = packer->getImageRect(key).origin;
    return texture;
}

// Passes null through, so the icon branches of getDisplay() can return its result directly.
platform::Node* anchoredIcon(platform::Sprite* sprite) {
    if (sprite) sprite->setAnchorPoint(platform::Vec2(0, 1));
    return sprite;
}

} // namespace

// Fills itemData from the properties line, copies it to the summary fields, lets the battle
// definition override the size, and then reads the states. The copy has to come before the
// override, because only the summary may take the battle's size.
QVItem::QVItem(int itemId, const std::string& properties, const std::string& states) {
    id = itemId;
    itemData.id = itemId;
    Fields p(properties);
    itemData.name = p.text(0);
    itemData.cls = p.text(1);
    itemData.sizeX = p.number(2);
    itemData.sizeY = p.number(3);
    itemData.shootY = p.number(4);
    itemData.row = p.number(5);
    itemData.column = p.number(6);
    itemData.type = p.text(7);
    itemData.moveRows = p.number(8);
    itemData.idleRows = p.number(9);
    itemData.loopLength = p.number(10);
    itemData.fireRows = p.number(11);
    itemData.radiusY = p.number(13);
    itemData.radiusX = p.number(14);
    itemData.shootX = p.number(15);
    itemData.category = p.text(16);

    const RTSConfig::RTSCfgUnit* definition = RTSConfiguration::shared()->getUnit(std::to_string(itemId));
    // With two or more fire rows there is always a key row of at least 1: a definition's attack
    // frame of 3 gives 3, while 0 or no definition gives 1. With fewer rows it is 0.
    if (itemData.fireRows > 1) {
        // Only a frame the definition sets: an absent masked field reads as garbage.
        const int attackFrame = definition && definition->has_attackframeindex() ? definition->attackframeindex() : 0;
        itemData.fireKeyRow = attackFrame > 0 ? attackFrame : 1;
    } else {
        itemData.fireKeyRow = 0;
    }

    moveRows = itemData.moveRows;
    idleRows = itemData.idleRows;
    fireRows = itemData.fireRows;
    fireKeyRow = itemData.fireKeyRow;
    loopLength = itemData.loopLength;
    shootX = itemData.shootX;
    shootY = itemData.shootY;
    sizeX = itemData.sizeX;
    sizeY = itemData.sizeY;
    radiusX = itemData.radiusX;
    radiusY = itemData.radiusY;
    column = itemData.column;
    row = itemData.row;
    displayName = itemData.name;

    // The battle's radius decides how much ground the item takes; the display data keeps
    // the file's sizes.
    if (definition && definition->has_radius() && definition->radius() > 0) {
        // The fraction is cut off before the cell size is applied: a structure of radius 2.5
        // becomes 2 and then 80, not 100. Other items keep the truncated radius itself.
        int size = static_cast<int>(definition->radius());
        // A structure's radius is counted in building cells.
        // Absent attributes mean none: unmasked, a stored 0 would read as a set of bits.
        const bool structure = definition->has_attributes() &&
                               (definition->attributes() & RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE);
        if (structure) size *= kStructureCellSize;
        sizeX = size;
        sizeY = size;
    }

    if (!states.empty()) {
        for (const std::string& stateText : QVStringUtil::split(states, "$")) {
            if (stateText.empty()) continue;
            STATE_DATA* state = readState(stateText);
            if (state->type == "spriteFrame") {
                // Only names a picture cut from a texture, for sprites made by frame name.
                platform::Texture2D* texture = QVTextureController::shared()->createTexture(state->src);
                if (texture) {
                    platform::Vec2 offset;
                    // The file's vertical offset is negated for the sprite frame, so an oX of 4
                    // and oY of 6 become (4, -6).
                    if (state->oX != 0 || state->oY != 0) offset = platform::Vec2(state->oX, -state->oY);
                    platform::SpriteFrame* frame = platform::SpriteFrame::createWithTexture(
                        texture, platform::Rect(state->x, state->y, state->width, state->height), false, offset,
                        platform::Size(state->frameW, state->frameH));
                    if (frame) platform::SpriteFrameCache::shared().addSpriteFrame(frame, state->name);
                }
                // The state was only a carrier for the frame's data. It never enters the item's
                // states, so getState() does not find it; the frame is reached by its name in the
                // frame cache.
                delete state;
                continue;
            }
            addState(state);
        }
    }
    // The production lists are still empty at this point, so for a mine this sets only the
    // category. The costs need another call once the lists are filled.
    completeMineData();
}

QVMovieClip* QVItem::getDisplay(const STATE_DATA* state) const {
    // A state with particles yields no clip; getRTSSprite() relies on this null to add the effects
    // instead.
    if (!state || !state->particles.empty()) return nullptr;
    float scale = 1.0f;
    if (state->src.find("lowres") != std::string::npos) scale = QVGlobals::shared()->lowResScale;

    platform::Vec2 packedOrigin;
    // The packed page is tried first and the state's own file is loaded only when that fails.
    // Which one was used decides where the picture is cut from below.
    platform::Texture2D* texture = packedTexture(id, state->name, &packedOrigin);
    const bool packed = texture != nullptr;
    if (!texture) texture = QVTextureController::shared()->createTexture(state->src);
    if (!texture) return nullptr;

    QVMovieClip* clip = QVMovieClip::create();
    if (!clip) return nullptr;
    std::vector<platform::SpriteFrame*> frames;
    if (state->frames.empty()) {
        // For a still picture the packed origin replaces x and y, which locate it in its own file;
        // adding them together would cut the wrong area.
        const platform::Vec2 origin = packed ? packedOrigin : platform::Vec2(state->x, state->y);
        frames.push_back(platform::SpriteFrame::createWithTexture(
            texture, platform::Rect(origin.x, origin.y, state->width, state->height), false,
            platform::Vec2(state->oFX, state->oFY), platform::Size(state->width, state->height)));
    } else {
        // A packed sheet keeps its layout inside the page, moved to the packed origin.
        for (const FRAME_DATA& f : state->frames) {
            // Frame positions are added to the origin: a sheet packed at (512, 256) has its frame
            // at x 64, y 0 cut from (576, 256). The full size is divided by the scale because the
            // clip is enlarged by it at the end: with scale 2, a frameW of 100 gives 50 here and
            // covers 100 again once scaled.
            frames.push_back(platform::SpriteFrame::createWithTexture(
                texture, platform::Rect(packedOrigin.x + f.x, packedOrigin.y + f.y, f.width, f.height), false,
                platform::Vec2(f.oFX, f.oFY), platform::Size(state->frameW / scale, state->frameH / scale)));
        }
    }
    clip->setAnimFrames(frames);
    // A still picture has no frame rate to set.
    if (!state->frames.empty()) clip->setFPS(itemData.fps);
    clip->setPosition(getOffset(state));
    // Without a start mode an animated clip is returned without being played. Any text other than
    // "NULL" plays it, and "R" turns on random pauses before play begins.
    if (!state->init.empty() && state->init != "NULL" && !state->frames.empty()) {
        if (state->init == "R") clip->setRandomPause(true);
        clip->play();
    }
    if (scale != 1.0f) clip->setScale(scale);
    return clip;
}

platform::Node* QVItem::getDisplay(const std::string& stateName, bool ownOnly) const {
    STATE_DATA* state = getState(stateName);
    if (!state) {
        // Technologies without an icon state fall back to a file named after their id, so id 7
        // uses "images/icon/icon_7.png".
        if (category == "technology" && stateName == "icon") {
            return anchoredIcon(QVTextureController::shared()->createSprite("images/icon/icon_" + std::to_string(id) + ".png"));
        }
        return nullptr;
    }
    // Icons return before the clip code, so they are plain sprites without offset, animation or
    // layers, whatever ownOnly says.
    if (stateName == "icon" || stateName.find("level_icon_") != std::string::npos) {
        return anchoredIcon(QVTextureController::shared()->createSprite(state->src));
    }
    if (ownOnly) return getDisplay(state);

    platform::Texture2D* texture = QVTextureController::shared()->createTexture(state->src);
    // The root has an empty rectangle and shows nothing of its own; it exists to carry the clips,
    // so a missing texture just leads to a plain sprite.
    platform::Sprite* root = texture ? platform::Sprite::createWithTexture(texture, platform::Rect(0, 0, 0, 0))
                                     : platform::Sprite::create();
    if (!root) return nullptr;
    int layer = 0;
    if (QVMovieClip* own = getDisplay(state)) {
        // The state's own clip takes z order 100 and tag 1. Layers start at 101 and tag 2 even
        // when this clip is missing, so tag 1 never belongs to a layer.
        root->addChild(own, kLayerZOrder, 1);
    }
    // Sub-states without a picture take no place: the next one gets the next free z order.
    for (const STATE_DATA* sub : state->subStates) {
        if (QVMovieClip* clip = getDisplay(sub)) {
            ++layer;
            root->addChild(clip, kLayerZOrder + layer, layer + 1);
        }
    }
    return root;
}

RTSSprite* QVItem::getRTSSprite(const std::string& stateName) const {
    const STATE_DATA* state = getState(stateName);
    if (!state) return nullptr;
    RTSSprite* sprite = RTSSprite::create();
    if (!sprite) return nullptr;
    std::vector<QVMovieClip*> displays;
    // Decides for one state between picture and effects: once a clip exists its particles are not
    // looked at. A state with neither adds nothing.
    auto show = [&](const STATE_DATA* shown) {
        if (QVMovieClip* clip = getDisplay(shown)) {
            displays.push_back(clip);
            return;
        }
        for (const std::string& particle : shown->particles) sprite->addParticle(particle);
    };
    // The state goes before its layers because the position in displays becomes the tag.
    show(state);
    for (const STATE_DATA* sub : state->subStates) show(sub);
    if (!displays.empty()) {
        platform::Node* body = platform::Node::create();
        if (!body) return sprite;
        // Tags count only the clips that were made, unlike in getDisplay(): if the main state has
        // no picture, the first layer that has one gets tag 1. All share z order 0, so they are
        // told apart by tag and order of adding.
        for (size_t i = 0; i < displays.size(); ++i) body->addChild(displays[i], 0, static_cast<int>(i) + 1);
        sprite->addChild(body, 0, 0);   // added with tag 0, it becomes the sprite's body
    }
    return sprite;
}

platform::Vec2 QVItem::getOffset(const STATE_DATA* state) const {
    if (!state) return platform::Vec2();
    // Gives the distance from the anchor point in the frame to the frame's middle, used as the
    // clip's position. A frameW of 100 with an offsetX of 30 gives 20; equal halves give 0.
    return platform::Vec2(state->frameW * 0.5f - state->offsetX, state->frameH * 0.5f - state->offsetY);
}

int QVItem::getGroundOffset(const STATE_DATA* state) const {
    if (!state) return 0;
    // An animation is judged by its first frame alone, so the result does not change while it
    // plays.
    const int oY = state->frames.empty() ? state->oY : state->frames.front().oY;
    const int height = state->frames.empty() ? state->height : state->frames.front().height;
    // Takes the empty strip below the picture away from offsetY. With frameH 100, oY 20 and height
    // 70 the strip is 10, so an offsetY of 60 gives 50.
    return state->offsetY + oY + height - state->frameH;
}

int QVItem::getHeadBarOffset(const STATE_DATA* state) const {
    if (!state) return 0;
    // Starts from the main state's frame: a frameH of 120 with an offsetY of 80 gives 40. A layer
    // with a frameH of 150 raises that to 70, and a lower layer changes nothing.
    int highest = state->frameH - state->offsetY;
    for (const STATE_DATA* sub : state->subStates) highest = std::max(highest, sub->frameH - state->offsetY);
    return highest;
}

} // namespace Quarvel
