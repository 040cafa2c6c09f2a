#pragma once

#include <utility>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The social-network gold mine: gifts of credits between friends and their animation.
class QVGoldMineManager : public platform::Ref {
public:
    static QVGoldMineManager* shared();
    static void purge();

    // Kind 1 for received credits ("fb_credits"), 2 for sent ones ("fb_send").
    void dealAnimation(int kind, int amount);
    const std::vector<std::pair<int, int>>& getAnimations() const { return animations_; }
    // Builds the green mine once the social network has answered.
    void buildGreenMine() { ++greenMineBuilds_; }
    int getGreenMineBuilds() const { return greenMineBuilds_; }
    // Asks the player to log in to the social network; the type tells what continues after.
    void showLoginFBConfirm(int type) { loginFBConfirmType_ = type; ++loginFBConfirms_; }
    int getLoginFBConfirmType() const { return loginFBConfirmType_; }
    int getLoginFBConfirms() const { return loginFBConfirms_; }

private:
    QVGoldMineManager() = default;

    std::vector<std::pair<int, int>> animations_;   // (kind, amount) asked to play
    int greenMineBuilds_ = 0;
    int loginFBConfirmType_ = 0;
    int loginFBConfirms_ = 0;
};

} // namespace Quarvel
