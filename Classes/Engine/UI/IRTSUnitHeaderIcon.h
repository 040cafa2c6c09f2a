#pragma once

#include <map>

#include "Engine/UI/RTSUnitIconKinds.h"

namespace platform {
class Node;
}

namespace Quarvel {

// The icons above a unit, one per kind, in a holder node that the unit display keeps
// over the unit.
class IRTSUnitHeaderIcon {
public:
    IRTSUnitHeaderIcon() = default;
    virtual ~IRTSUnitHeaderIcon();

    // A kind already shown, or one without a picture, changes nothing.
    virtual void showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON kind);
    virtual void hideUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON kind);
    virtual void hideAllUnitHeaderIcons();

    platform::Node* getHeaderIconHolder() const { return headerHolder; }
    const std::map<QV_ENGINE_UNIT_HEADER_ICON, platform::Node*>& getHeaderIcons() const { return headerIcons; }

protected:
    platform::Node* headerHolder = nullptr;   // retained; made by the unit display
    std::map<QV_ENGINE_UNIT_HEADER_ICON, platform::Node*> headerIcons;   // children of the holder

private:
    IRTSUnitHeaderIcon(const IRTSUnitHeaderIcon&) = delete;
    IRTSUnitHeaderIcon& operator=(const IRTSUnitHeaderIcon&) = delete;
};

} // namespace Quarvel
