#pragma once

#include "Platform/Scene/Node.h"

namespace Quarvel {

// The hero requests of the game and the hero tables the hero dialogs read.
class QVHeroModel : public platform::Node {
public:
    static QVHeroModel* shared();   // created on first use
    static void purge();

    // The skill level that an experience reaches, and the experience a level needs. The
    // tables give every hero skill level 0.
    static int getSkillLevel(int quality, int experience);
    static int getSkillExp(int quality, int level);
};

} // namespace Quarvel
