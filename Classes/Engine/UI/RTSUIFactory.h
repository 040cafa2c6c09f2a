#pragma once

namespace platform {
class Sprite;
}

namespace Quarvel {

enum RTS_ICON_SIZE {
    RTS_ICON_SIZE_SMALL = 0,
    RTS_ICON_SIZE_MEDIUM = 1,
    RTS_ICON_SIZE_LARGE = 2,
};

// Unit and hero icons in three sizes, optionally greyed, for the army, battle, hero and
// report screens.
class RTSUIFactory {
public:
    static RTSUIFactory* shared();   // created on first use
    static void purge();

    // Gives the sprite the icon of the unit type (a type may show another type's icon).
    void setUnitIcon(platform::Sprite* sprite, int unitType, int size, bool grey);
    void setSmallUnitIcon(platform::Sprite* sprite, int unitType, bool grey);
    void setMediumUnitIcon(platform::Sprite* sprite, int unitType, bool grey);
    void setLargeUnitIcon(platform::Sprite* sprite, int unitType, bool grey);
    platform::Sprite* getUnitIcon(int unitType, int size, bool grey);
    platform::Sprite* getSmallUnitIcon(int unitType, bool grey);
    platform::Sprite* getMediumUnitIcon(int unitType, bool grey);
    platform::Sprite* getLargeUnitIcon(int unitType, bool grey);

    // The image of the icon; empty for an unknown size.
    static const char* iconFormat(int size, bool heroic);

private:
    RTSUIFactory() = default;
};

} // namespace Quarvel
