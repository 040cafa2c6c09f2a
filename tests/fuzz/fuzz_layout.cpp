// The layout files (.kvti) and the tile maps (.tmx) as their readers take them from the
// asset folders: a layout read into its node tree with an owner that binds every member,
// its timelines played on a running scene for a few frames; a tile map read whole, its
// layers asked for tiles inside, on the edges and outside.
//
// Input: byte 0 chooses the reader (bit 0: the tile map), the rest is the file.

#include <cmath>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Draw/TiledMap.h"
#include "Platform/Layout/LayoutAnimationManager.h"
#include "Platform/Layout/LayoutCallbacks.h"
#include "Platform/Layout/LayoutReader.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Binds every named node and hears every node made; no handler resolves.
class Owner : public platform::Ref,
              public platform::LayoutMemberAssigner,
              public platform::LayoutSelectorResolver,
              public platform::LayoutNodeLoadedListener {
public:
    bool onAssignLayoutMember(platform::Ref*, const std::string& name, platform::Node* node) override {
        members += name.size() + (node ? 1 : 0);
        return true;
    }
    MenuHandler onResolveMenuItemSelector(platform::Ref*, const std::string&) override { return nullptr; }
    platform::ControlButton::Handler onResolveControlSelector(platform::Ref*, const std::string&) override {
        return nullptr;
    }
    void onLayoutNodeLoaded(platform::Node* node, platform::LayoutReader*) override { loaded += node ? 1 : 0; }
    size_t members = 0;
    size_t loaded = 0;
};

void readLayout(const uint8_t* data, size_t size) {
    if (!fuzzsupport::writeAsset("kvti/fuzz/layout.kvti", data, size)) return;
    platform::Scene* scene = platform::Scene::create();
    platform::Director::shared().runWithScene(scene);
    platform::Director::shared().mainLoop(0.025f);
    Owner owner;
    platform::LayoutReader* reader = platform::LayoutReader::create();
    reader->retain();
    platform::Node* root = reader->readNodeGraphFromFile("kvti/fuzz/layout.kvti", &owner, &owner, &owner, &owner);
    platform::LayoutAnimationManager* animations = reader->getAnimationManager();
    if (root) {
        scene->addChild(root);
        if (animations) {
            for (size_t i = 0; i < animations->getTimelines().size() && i < 8; ++i) {
                animations->runAnimationsForSequenceIdTweenDuration(static_cast<int>(i), i % 2 ? 0.1f : 0.0f);
                for (int frame = 0; frame < 4; ++frame) platform::Director::shared().mainLoop(0.25f);
            }
        }
        root->removeFromParent();
    }
    reader->release();
    platform::Director::shared().reset();
}

void readTileMap(const uint8_t* data, size_t size) {
    if (!fuzzsupport::writeAsset("images/fuzz.tmx", data, size)) return;
    platform::TMXTiledMap* map = platform::TMXTiledMap::create("images/fuzz.tmx");
    if (!map) return;
    const platform::Size& tiles = map->getMapSize();
    for (platform::Node* child : map->getChildren()) {
        auto* layer = dynamic_cast<platform::TMXLayer*>(child);
        if (!layer || map->getLayer(layer->getLayerName()) == nullptr) continue;
        const float w = tiles.width;
        const float h = tiles.height;
        const platform::Vec2 probes[] = {{0, 0}, {w - 1, h - 1}, {w, 0}, {0, h}, {-1, 0}, {w / 2, h / 2},
                                         {1e30f, 1e30f}, {-1e30f, 0}, {std::nanf(""), 0}};
        for (const platform::Vec2& probe : probes) {
            layer->setTileGID(layer->getTileGIDAt(probe) + 1, probe);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (size < 1) return 0;
    if (data[0] & 1) {
        readTileMap(data + 1, size - 1);
    } else {
        readLayout(data + 1, size - 1);
    }
    fuzzsupport::endInput();
    return 0;
}
