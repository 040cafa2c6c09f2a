#pragma once

#include <string>

#include "Platform/Draw/Layer.h"
#include "Platform/Layout/LayoutAnimationManager.h"

namespace Quarvel {

// The owner side of a screen read from a layout file: a layer that keeps the file's
// timelines and plays them.
class QVBaseKVTOwner : public platform::Layer {
public:
    ~QVBaseKVTOwner() override;

    // Runs once after a layout file has been read into this owner.
    virtual void initUIReadOver() {}

    // Keeps the timelines of the last file read with its animations kept (null clears them).
    void setAnimationManager(platform::LayoutAnimationManager* manager);
    platform::LayoutAnimationManager* getAnimationManager() const { return animationManager_; }

    void setAnimationCompletedCallback(platform::Ref* target, platform::LayoutAnimationManager::CompletedHandler handler);
    void delAnimationCompletedCallback();
    void autoPlayAnimation(int sequenceId);
    // Ends the auto-play and stops whatever runs on the file's root.
    void stopAllActions();
    // Runs the named timeline after a tween of the given seconds; the flag has no effect.
    void playAnimations(const std::string& timeline, bool flag, float tweenSeconds);

protected:
    platform::LayoutAnimationManager* animationManager_ = nullptr;   // retained
};

} // namespace Quarvel
