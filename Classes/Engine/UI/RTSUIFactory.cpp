/*
 * Turns a unit type into an image path and loads it into a sprite. All the sized variants end in
 * setUnitIcon(), which first settles which number to draw and whether the type is a hero, then
 * lets iconFormat() choose the folder. The get methods do the same on a sprite they create.
 */
#include "Engine/UI/RTSUIFactory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Foundation/RTSConfiguration.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {

namespace {
RTSUIFactory* instance = nullptr;
// Hero types without a definition of their own.
constexpr int kFirstHeroType = 6000;
constexpr int kLastHeroType = 6998;
}

RTSUIFactory* RTSUIFactory::shared() {
    if (!instance) instance = new RTSUIFactory();
    return instance;
}

void RTSUIFactory::purge() {
    delete instance;
    instance = nullptr;
}

// Each pattern holds exactly one %d, which the caller fills with the type, so a new pattern must
// do the same. Hero 6001 gets icon_6001.png when small, hero_mid_6001.png when medium and
// hero6001.png when large.
const char* RTSUIFactory::iconFormat(int size, bool heroic) {
    switch (size) {
    case RTS_ICON_SIZE_SMALL: return heroic ? "images/icon/icon_%d.png" : "images/icon/icon_small_%d.png";
    case RTS_ICON_SIZE_MEDIUM: return heroic ? "images/hero/hero_mid_%d.png" : "images/icon/icon_%d.png";
    case RTS_ICON_SIZE_LARGE: return heroic ? "images/hero/hero%d.png" : "images/icon/icon_%d.png";
    default: return "";
    }
}

void RTSUIFactory::setUnitIcon(platform::Sprite* sprite, int unitType, int size, bool grey) {
    if (!sprite) return;
    bool heroic = false;
    const RTSConfig::RTSCfgUnit* definition = RTSConfiguration::shared()->getUnit(std::to_string(unitType));
    if (definition && definition->has_displayicon()) {
        // Only the picture number is replaced; whether it is heroic still comes from the
        // attributes of the type first asked for.
        if (!definition->displayicon().empty()) unitType = std::atoi(definition->displayicon().c_str());
        heroic = (definition->attributes() & RTSConfig::RTS_UNIT_STATIC_ATTRIBUTES_HEROIC) != 0;
    } else if (definition) {
        // Without a display icon the number decides: 6000 and 6998 are heroic, 5999 and 6999 are
        // not. A type with no definition at all stays non-heroic.
        heroic = unitType >= kFirstHeroType && unitType <= kLastHeroType;
    }
    const std::string format = iconFormat(size, heroic);
    std::string name;
    if (!format.empty()) {
        char buffer[64];
        // The longest result, the small pattern with an 11-character number, takes 38 characters,
        // so 64 leaves room.
        std::snprintf(buffer, sizeof buffer, format.c_str(), unitType);
        name = buffer;
    }
    QVTextureController::shared()->setTexture(sprite, name);
    // Grey is only switched on here; passing false makes no call to switch it off.
    if (grey) QVTextureController::shared()->setSpriteGrey(sprite, true);
}

void RTSUIFactory::setSmallUnitIcon(platform::Sprite* sprite, int unitType, bool grey) {
    setUnitIcon(sprite, unitType, RTS_ICON_SIZE_SMALL, grey);
}
void RTSUIFactory::setMediumUnitIcon(platform::Sprite* sprite, int unitType, bool grey) {
    setUnitIcon(sprite, unitType, RTS_ICON_SIZE_MEDIUM, grey);
}
void RTSUIFactory::setLargeUnitIcon(platform::Sprite* sprite, int unitType, bool grey) {
    setUnitIcon(sprite, unitType, RTS_ICON_SIZE_LARGE, grey);
}

platform::Sprite* RTSUIFactory::getUnitIcon(int unitType, int size, bool grey) {
    platform::Sprite* sprite = platform::Sprite::create();
    // A null sprite passes through untouched, so the caller then gets null.
    setUnitIcon(sprite, unitType, size, grey);
    return sprite;
}
platform::Sprite* RTSUIFactory::getSmallUnitIcon(int unitType, bool grey) {
    return getUnitIcon(unitType, RTS_ICON_SIZE_SMALL, grey);
}
platform::Sprite* RTSUIFactory::getMediumUnitIcon(int unitType, bool grey) {
    return getUnitIcon(unitType, RTS_ICON_SIZE_MEDIUM, grey);
}
platform::Sprite* RTSUIFactory::getLargeUnitIcon(int unitType, bool grey) {
    return getUnitIcon(unitType, RTS_ICON_SIZE_LARGE, grey);
}

} // namespace Quarvel
