// Particle files: a property list read from the asset folder into a particle system.

#include "Platform/Draw/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (!fuzzsupport::writeAsset("fx/effect.plist", data, size)) return 0;
    platform::ParticleSystem* system = platform::ParticleSystem::create("fx/effect.plist");
    if (system) {
        system->getDuration();
        system->getParticleLifespan();
        system->isActive();
        system->isFinished();
        system->update(0.5f);
    }
    fuzzsupport::endInput();
    return 0;
}
