/*
 * Turns image names into textures, sprites and batch nodes. createSprite and createScale9Sprite
 * look for a file first through existingImageFile and fall back to getSpriteFrame, which derives a
 * frame key and a sheet from the folder in the name and loads that sheet when the key is not
 * cached. addSpriteFramesWithFile notes each loaded sheet in loadedSheets_, the object's only
 * state, while the frames themselves live in the shared SpriteFrameCache. Code that drops frames
 * must therefore keep the list in step, as removeSpriteFramesFromFile does.
 */
#include "Foundation/QVTextureController.h"

#include <algorithm>

#include "Foundation/QVDevice.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Draw/BatchNodes.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"

namespace Quarvel {

namespace {

QVTextureController* instance = nullptr;

const char kGrey[] = "_grey";
const char kLayoutResources[] = "kvtResources/";

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Only a name that ends in ".png" has a ".pkm" twin: "a.png.plist" is no image name.
bool hasPngEnding(const std::string& name) {
    // The size test must come first: for a shorter name size() - 4 would wrap around and compare
    // would throw.
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

// On low-end devices the images of the world map and those without a folder come from
// the low-resolution set and are scaled up by the UI scale.
void scaleForLowEnd(platform::Sprite* sprite, const std::string& name) {
    // A null sprite is accepted, so callers can pass a fresh creation result unchecked.
    if (!sprite || !QVDevice::isLowEnd()) return;
    // The test runs on the name as the caller gave it: "images/worldmap/a.png" and "a.png" are
    // scaled, "images/a.png" is not.
    if (contains(name, "worldmap") || name.find('/') == std::string::npos) {
        sprite->setScale(QVGlobals::shared()->getUIScale());
    }
}

} // namespace

QVTextureController* QVTextureController::shared() {
    if (!instance) instance = new QVTextureController();
    return instance;
}

// Pointers kept from shared() dangle after this. The next shared() starts with an empty sheet
// list, although the frame cache is left alone.
void QVTextureController::purge() {
    delete instance;
    instance = nullptr;
}

void QVTextureController::clear() {
    // isSheetLoaded now answers false for every sheet, so the next request for one reads it again.
    loadedSheets_.clear();
}

std::string QVTextureController::getOSSpecifiedImagePath(const std::string& name) const {
    if (platform::FileUtils::shared().isFileExist(name)) return name;
    // Cutting three characters keeps the dot: "a/b.png" becomes "a/b.pkm". Whether that twin
    // exists is not checked here.
    if (hasPngEnding(name)) return name.substr(0, name.size() - 3) + "pkm";
    return name;
}

std::string QVTextureController::existingImageFile(const std::string& name) const {
    if (name.empty()) return std::string();
    const std::string file = getOSSpecifiedImagePath(name);
    // The resolved path may name a file that does not exist, hence this second check.
    return platform::FileUtils::shared().isFileExist(file) ? file : std::string();
}

platform::Texture2D* QVTextureController::createTexture(const std::string& name) {
    const std::string file = existingImageFile(name);
    return file.empty() ? nullptr : platform::TextureCache::shared().addImage(file);
}

platform::Sprite* QVTextureController::createSprite(const char* name) {
    // The explicit std::string selects the other overload; passing the pointer on would call this
    // one again without end.
    return name ? createSprite(std::string(name)) : platform::Sprite::create();
}

platform::Sprite* QVTextureController::createSprite(const std::string& name) {
    const std::string file = existingImageFile(name);
    // A sprite made from a file is returned unscaled; only the frame path below applies the
    // low-end scale.
    if (!file.empty()) return platform::Sprite::create(file);
    platform::SpriteFrame* frame = getSpriteFrame(name);
    if (!frame) return nullptr;
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
    scaleForLowEnd(sprite, name);
    return sprite;
}

platform::Sprite* QVTextureController::createSprite(const std::string& name, const platform::Rect& rect) {
    const std::string file = existingImageFile(name);
    return file.empty() ? nullptr : platform::Sprite::create(file, rect);
}

platform::Sprite* QVTextureController::createSpriteWiteFrameName(const std::string& name) {
    // The name is the cache key as it stands: no folder is cut off and "_grey" has no special
    // meaning, unlike in getSpriteFrame.
    platform::SpriteFrame* frame = platform::SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) return nullptr;
    platform::Sprite* sprite = platform::Sprite::createWithSpriteFrame(frame);
    scaleForLowEnd(sprite, name);
    return sprite;
}

platform::Scale9Sprite* QVTextureController::createScale9Sprite(const std::string& name,
                                                                 const platform::Rect& capInsets) {
    const std::string file = existingImageFile(name);
    if (!file.empty()) return platform::Scale9Sprite::create(file, capInsets);
    platform::SpriteFrame* frame = getSpriteFrame(name);
    return frame ? platform::Scale9Sprite::createWithSpriteFrame(frame, capInsets) : nullptr;
}

platform::Scale9Sprite* QVTextureController::createScale9Sprite(const std::string& name) {
    return createScale9Sprite(name, platform::Rect::ZERO);
}

platform::SpriteBatchNode* QVTextureController::createBatchNode(const std::string& name, unsigned capacity) {
    return platform::SpriteBatchNode::create(getOSSpecifiedImagePath(name), capacity);
}

platform::ParticleBatchNode* QVTextureController::createParticleBatchNode(const std::string& name,
                                                                          unsigned capacity) {
    return platform::ParticleBatchNode::create(getOSSpecifiedImagePath(name), capacity);
}

void QVTextureController::setTexture(platform::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (!name.empty() && platform::FileUtils::shared().isFileExist(name)) {
        sprite->setTexture(name);
        return;
    }
    platform::SpriteFrame* frame = getSpriteFrame(name);
    // Without a frame the sprite keeps the picture it had.
    if (!frame) return;
    if (sprite->isShowingPlaceholderTexture()) {
        sprite->init(frame);
    } else {
        sprite->setSpriteFrame(frame);
    }
    scaleForLowEnd(sprite, name);
}

void QVTextureController::setSpriteGrey(platform::Node* node, bool grey) {
    if (!node) return;
    node->setGrey(grey);
    if (auto* stretchable = dynamic_cast<platform::Scale9Sprite*>(node)) {
        for (platform::Sprite* part : stretchable->getPartSprites()) part->setGrey(grey);
    }
}

bool QVTextureController::addSpriteFramesWithFile(const std::string& sheet, const std::string& image) {
    if (isSheetLoaded(sheet)) return true;
    platform::Texture2D* texture = createTexture(image);
    // The texture has to exist before the frames are registered on it. A failure is not noted in
    // the list, so a later call tries again.
    if (!texture || !platform::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet, texture)) return false;
    loadedSheets_.push_back(sheet);
    return true;
}

void QVTextureController::removeSpriteFramesFromFile(const std::string& sheet) {
    loadedSheets_.erase(std::remove(loadedSheets_.begin(), loadedSheets_.end(), sheet), loadedSheets_.end());
    // Runs even for a sheet that is not in the list, so frames can still be removed after clear().
    platform::SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet);
}

bool QVTextureController::isSheetLoaded(const std::string& sheet) const {
    return std::find(loadedSheets_.begin(), loadedSheets_.end(), sheet) != loadedSheets_.end();
}

// Splits the name into folder and picture, builds the cache key and, on a miss, loads the matching
// sheet and looks once more. "images/worldmap/a_grey.png" gives the key "a.png" with grey set.
platform::SpriteFrame* QVTextureController::getSpriteFrame(const std::string& name) {
    const size_t slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string frameName = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t greyAt = frameName.find(kGrey);
    const bool grey = greyAt != std::string::npos;
    // sizeof counts the closing zero, so one is taken off to erase just the five characters of
    // "_grey". Only the picture's part is searched, so a folder containing "_grey" is unaffected.
    if (grey) frameName.erase(greyAt, sizeof kGrey - 1);
    // Frames of the layout sheet are keyed with their sub-folder below "kvtResources/".
    const size_t layout = folder.find(kLayoutResources);
    // For "kvtResources/main/a.png" the 13 characters of the prefix are skipped and the key
    // becomes "main/a.png".
    if (layout != std::string::npos) frameName = folder.substr(layout + sizeof kLayoutResources - 1) + frameName;

    platform::SpriteFrameCache& frames = platform::SpriteFrameCache::shared();
    platform::SpriteFrame* frame = frames.getSpriteFrameByName(frameName);
    if (!frame) {
        const bool worldMap = contains(name, "images/worldmap/");
        std::string sheet;
        // The world map must be tested before "images/", which its names contain as well.
        if (worldMap) {
            sheet = QVDevice::isLowEnd() ? "worldmap_lowres" : "worldmap";
        } else if (contains(name, "images/")) {
            sheet = "icons2";
        } else if (contains(name, kLayoutResources)) {
            sheet = "kvt";
        }
        // A name of no known folder has no sheet to load.
        if (sheet.empty()) return nullptr;
        // The results are not checked, because the second lookup decides. Sheets already listed
        // return at once, so a missing frame does not cause them to be read again.
        addSpriteFramesWithFile("images/" + sheet + ".plist", "images/" + sheet + ".png");
        if (worldMap) addSpriteFramesWithFile("images/worldmap_territory.plist", "images/worldmap_territory.png");
        frame = frames.getSpriteFrameByName(frameName);
        if (!frame) return nullptr;
    }
    // Set in both directions, since "a.png" and "a_grey.png" share one key: a plain request must
    // clear the mark that a grey one may have left.
    frame->setGrey(grey);
    return frame;
}

bool QVTextureController::isHaveImg(const std::string& name) {
    // More than a query: when no file exists, the frame lookup may load a sheet and sets the
    // frame's grey mark.
    return !existingImageFile(name).empty() || getSpriteFrame(name) != nullptr;
}

std::vector<std::string> QVTextureController::getFileNameFromPlist(const std::string& sheet,
                                                                   const std::string& prefix) const {
    std::vector<std::string> names;
    for (const std::string& frame : platform::SpriteFrameCache::getSpriteFrameNamesInFile(sheet)) {
        // A frame name shorter than the prefix compares unequal and is left out; an empty prefix
        // accepts every name.
        if (frame.compare(0, prefix.size(), prefix) == 0) names.push_back(frame);
    }
    return names;
}

} // namespace Quarvel
