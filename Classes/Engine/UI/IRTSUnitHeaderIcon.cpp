/*
 * Keeps a map from icon kind to node in step with the children of the holder: showing a kind adds
 * to both, hiding it takes from both.
 */
#include "Engine/UI/IRTSUnitHeaderIcon.h"

#include "Engine/Display/RTSGameElementFactory.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {

IRTSUnitHeaderIcon::~IRTSUnitHeaderIcon() {
    if (headerHolder) {
        headerHolder->removeFromParent();
        platform::releaseAndNull(headerHolder);
    }
}

void IRTSUnitHeaderIcon::showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON kind) {
    if (headerIcons.count(kind)) return;
    platform::Node* icon = RTSGameElementFactory::shared()->getUnitHeaderIcon(kind);
    if (!icon) return;
    headerIcons[kind] = icon;
    if (headerHolder) headerHolder->addChild(icon);
}

void IRTSUnitHeaderIcon::hideUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON kind) {
    auto it = headerIcons.find(kind);
    if (it == headerIcons.end()) return;
    // The map keeps plain pointers without a retain, so the entry has to go together with the
    // node; one left behind could point at a freed icon.
    it->second->removeFromParent();
    headerIcons.erase(it);
}

void IRTSUnitHeaderIcon::hideAllUnitHeaderIcons() {
    headerIcons.clear();
    if (headerHolder) headerHolder->removeAllChildren();
}

} // namespace Quarvel
