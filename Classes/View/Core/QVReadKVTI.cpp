#include "View/Core/QVReadKVTI.h"

#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Layout/LayoutReader.h"
#include "View/Core/QVBaseKVTUI.h"

namespace Quarvel {

platform::Node* QVReadKVTI::read(const std::string& file, platform::Node* parent, QVBaseKVTUI* owner, int tag,
                                 int zOrder, bool keepAnimations) {
    platform::LayoutReader* reader = platform::LayoutReader::create();
    reader->retain();
    // Images and sub-files named inside layout files live under this folder.
    reader->setResourceRoot("kvtResources/");
    platform::Node* root = reader->readNodeGraphFromFile(file, owner, owner, owner, owner);
    if (keepAnimations && owner) owner->setAnimationManager(reader->getAnimationManager());
    reader->release();
    if (!root) return nullptr;
    if (parent) parent->addChild(root, zOrder, tag);
    if (owner) owner->initUIReadOver();
    return root;
}

bool QVReadKVTI::replaceSpriteImage(platform::Sprite* sprite, const std::string& imageName) {
    if (!sprite) return false;
    QVTextureController::shared()->setTexture(sprite, imageName);
    // The controller loads a frame's sheet on demand, so the cache answers after it.
    return platform::FileUtils::shared().isFileExist(imageName) ||
           platform::SpriteFrameCache::shared().getSpriteFrameByName(imageName) != nullptr;
}

} // namespace Quarvel
