/*
 * Adds two things to a plain building: a world update when the plant goes down, and a smoke effect
 * on its picture in build mode. The smoke is a child of the display node, added once the base
 * attach has run.
 */
#include "Model/QVPowerPlant.h"

#include "Engine/Unit/IRTSUnitModel.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Foundation/QVTextureController.h"
#include "Model/QVBaseCenter.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"

namespace Quarvel {

namespace {
constexpr const char* kSmoke = "particles/power_station_yan.plist";
constexpr const char* kSmokeFrames = "particles/particles.plist";
constexpr const char* kSmokeTexture = "particles/particles.png";
constexpr int kSmokeOrder = 2;
// Emitted smoke moves with the plant's picture.
constexpr int kGroupedPosition = 2;
}

void QVPowerPlant::getDescription(std::map<std::string, std::vector<int>>& out) {
    const int level = static_cast<int>(getLevel());
    if (level >= 1) out["power_produce"] = QVBaseCenter::byLevel(item_, "produce", level, getMaxLevel());
}

void QVPowerPlant::adjustHealth(float delta, bool showDebris) {
    IRTSUnit::adjustHealth(delta, showDebris);
    // The unit rule runs first, so isAlive() already reflects this damage. Without the update the
    // world would go on with figures from before the loss.
    if (model_ && !model_->isAlive()) QVGameWorld::shared()->update(nullptr);
}

void QVPowerPlant::attach() {
    QVBuilding::attach();
    if (displayStateName_ == "destroyed" || !displayNode_ || !QVModeManager::shared()->isBuildMode()) return;
    platform::ParticleSystem* smoke = platform::ParticleSystem::create(kSmoke);
    if (!smoke) return;
    // With no texture name there is no frame to look up, and the effect stays as it was created.
    if (!smoke->getTextureFileName().empty()) {
        // The smoke's picture is a frame of the shared particle sheet.
        QVTextureController::shared()->addSpriteFramesWithFile(kSmokeFrames, kSmokeTexture);
        if (platform::SpriteFrame* frame =
                platform::SpriteFrameCache::shared().getSpriteFrameByName(smoke->getTextureFileName())) {
            // The frame covers just part of the sheet, so its rectangle goes along with the
            // texture; without it a particle would draw the whole sheet.
            smoke->setTextureWithRect(frame->getTexture(), frame->getRect());
        }
    }
    smoke->setPositionType(kGroupedPosition);
    displayNode_->addChild(smoke, kSmokeOrder);
}

} // namespace Quarvel
