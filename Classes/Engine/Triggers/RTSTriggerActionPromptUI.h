#pragma once

#include <string>

namespace Quarvel {

// The tutorial's pointer target: which screen element the current tutorial step asks the
// player to tap (20001: any computer base on the world map), with its data.
class RTSTriggerActionPromptUI {
public:
    static constexpr int TARGET_WORLD_MAP_PVE = 20001;

    static RTSTriggerActionPromptUI* shared();   // created on first use
    static void purge();

    void setCurrentTarget(int target, const std::string& data) { target_ = target, data_ = data; }
    int getCurrentTarget() const { return target_; }
    const std::string& getCurrentTargetData() const { return data_; }
    bool isPrompt(int target) const { return target_ == target; }

private:
    RTSTriggerActionPromptUI() = default;
    int target_ = 0;
    std::string data_;
};

} // namespace Quarvel
