#pragma once

#include <cstdint>
#include <string>

#include "Engine/Triggers/IRTSTriggerAction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

// The tutorial's prompt target: which screen element the tutorial pointer should point
// at, numbered in blocks of 10000 per screen (10000 the build menu and dialog, 20000 the
// world map, 30000 the deploy panel, 90000 the barracks, 100000 the hero altar, 110000
// the research dialog); 0 for none.
typedef int32_t RTS_PROMPT_UI;

// "PromptUI" (target, data): sets the prompt target that the screens poll. It lives for
// the process; a game restart keeps it.
class RTSTriggerActionPromptUI : public IRTSTriggerAction {
public:
    static RTSTriggerActionPromptUI* shared();   // created on first use
    static void purge();
    // No target, no data.
    void clear();

    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    // Target 0 also hides the tutorial pointer.
    virtual void setCurrentTarget(RTS_PROMPT_UI target, const std::string& data);
    virtual RTS_PROMPT_UI getCurrentTarget() const { return target_; }
    virtual const std::string& getCurrentTargetData() const { return data_; }
    // True when the target lies in the block of 10000 that holds the kind.
    virtual bool isPrompt(RTS_PROMPT_UI kind) const;

private:
    RTSTriggerActionPromptUI() = default;
    RTSTriggerActionPromptUI(const RTSTriggerActionPromptUI&) = delete;
    RTSTriggerActionPromptUI& operator=(const RTSTriggerActionPromptUI&) = delete;

    RTS_PROMPT_UI target_ = 0;
    std::string data_;
};

// "PromptRect" (x, y, size): a pulsing marker on the ground.
class RTSTriggerActionPromptRect : public IRTSTriggerAction, public RTSTriggerKeyword<RTSTriggerActionPromptRect> {
public:
    static constexpr const char* kMarkerFrame = "selected_128.png";

    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
    // The marker at a ground point, sized in ground units; listed on the board until
    // "PromptRectClear". Without the marker's sprite frame or the game layer the line
    // is logged and nothing is drawn.
    void addRect(const platform::Vec2& point, float size);
};

// "PromptRectByUnitType" (unit type): a marker under every unit of the type, as wide as
// its radius (30 times for a structure).
class RTSTriggerActionPromptRectByUnitType : public IRTSTriggerAction,
                                             public RTSTriggerKeyword<RTSTriggerActionPromptRectByUnitType> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

// "PromptRectClear" (any params): every ground marker goes.
class RTSTriggerActionPromptRectClear : public IRTSTriggerAction,
                                        public RTSTriggerKeyword<RTSTriggerActionPromptRectClear> {
public:
    void runAction(const RTSConfig::RTSCfgTriggerMember* member) override;
};

} // namespace Quarvel
