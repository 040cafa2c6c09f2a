/*
 * Builds a map region from its sprite name and the configured forts, then tints the sprite by the
 * sum of the fort states. initData has to run first, since it supplies the sprite, its untinted
 * colour and the forts that update reads.
 */
#include "View/UI/QVTerritory.h"

#include <cstdlib>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "View/UI/QVFort.h"

namespace Quarvel {

const platform::Color3B QVTerritory::GREY{120, 120, 120};
const platform::Color3B QVTerritory::RED{255, 130, 130};

QVTerritory::~QVTerritory() {
    platform::releaseAndNull(sprite_);
    for (QVFort* fort : forts_) fort->release();
}

void QVTerritory::initData(const std::string& spriteName) {
    spriteName_ = spriteName;
    platform::assignRetained(sprite_, QVTextureController::shared()->createSpriteWiteFrameName(spriteName));
    if (sprite_) ownColor_ = sprite_->getColor();

    std::string stem = spriteName.substr(0, spriteName.rfind('.'));
    // "territory_7_120_340.png" loses its extension and splits into four parts, giving id 7 and
    // position (120, -340).
    std::vector<std::string> parts;
    QVCommUtil::splitStr(stem, "_", parts);
    if (parts.size() == 4) {
        id_ = std::atoi(parts[1].c_str());
        position_ = platform::Vec2(static_cast<float>(std::atoi(parts[2].c_str())),
                                   -static_cast<float>(std::atoi(parts[3].c_str())));
    }

    // Lets go of the forts of an earlier call, so loading again does not add to them.
    for (QVFort* fort : forts_) fort->release();
    forts_.clear();
    QVData* entries = QVConfigs::shared()->getTerritoryFortsConfig(id_);
    if (!entries) return;
    for (int i = 0; i < entries->count(); ++i) {
        QVFort* fort = QVFort::create();
        fort->initData(entries->getItem(i));
        fort->retain();
        forts_.push_back(fort);
    }
    entries->release();
}

void QVTerritory::update() {
    // The forts go first, because the colour is worked out from their states.
    for (QVFort* fort : forts_) fort->update();
    setDisplayColor();
}

void QVTerritory::setDisplayColor() {
    const int n = static_cast<int>(forts_.size());
    if (n == 0) return;
    int s = 0;
    for (const QVFort* fort : forts_) s += fort->getState();
    occupied_ = false;
    platform::Color3B color = RED;
    // With states from -1 to 1, three forts at -1 sum to -3 and give grey, three at 1 sum to 3 and
    // give the own colour, and 1, 0, -1 sum to 0 and give red.
    if (s + n == 0) {
        color = GREY;
    } else if (s == n) {
        color = ownColor_;
        occupied_ = true;
    }
    if (sprite_) sprite_->setColor(color);
}

} // namespace Quarvel
