#pragma once

namespace platform {
class Scene;
}

namespace Quarvel {

// The game's two scenes as the layers below the UI ask about them: the loading scene that
// the start and every restart of the world run, and which of the two is on screen (the
// touch modes and the purchases wait for the game scene; requests need a network only
// while a scene is shown). The UI installs its scenes at start-up; until then, and in the
// tests of the layers below the UI, none is made and none is on screen.
class IQVScenes {
public:
    // The installed scenes, or none.
    static IQVScenes* shared();
    // Installs the UI's scenes (not owned); null goes back to none.
    static void install(IQVScenes* scenes);

    virtual ~IQVScenes() = default;

    // A new loading scene (autoreleased), null when none is made.
    virtual platform::Scene* createLoadingScene() { return nullptr; }
    virtual bool isLoadingSceneShown() { return false; }
    virtual bool isGameSceneShown() { return false; }
};

} // namespace Quarvel
