/*
 * One call of the tick's advanceTime() is checked here as a recorded sequence of calls, compared
 * with the blocks expected for the frame's length, pause state and mode. A second test counts the
 * once-a-second updates of the fog and the HTTP client, which depend on those objects existing but
 * not on the pause flag. Both rely on the fixture for the named blocks and for running several
 * frames.
 */
#include "Game/QVTick.h"

#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "View/UI/QVWorldMap.h"
#include "support/fixtures/QVTickFixture.h"

namespace Quarvel {
namespace {

// Flattens the blocks into one list in the order given, so a comparison with the log checks order
// as well as content.
Calls join(std::initializer_list<Calls> blocks) {
    Calls all;
    for (const Calls& block : blocks) all.insert(all.end(), block.begin(), block.end());
    return all;
}

// Every step of one frame, in order, by whether the frame completes a second, what is
// paused, the mode and whether the battle starts in it.
TEST_F(QVTickTest, OneFrameRunsItsStepsInOrder) {
    struct Case {
        const char* label;
        float dt;             // 1 s completes a second, 0.5 s does not
        bool paused;          // the registry's paused flag
        bool scriptPaused;    // a script has paused the game
        int mode;             // 1 build, 2 view, 3 attack
        bool battleStarts;    // the attack session starts in this frame's second
        Calls expected;
    };
    // The two pauses differ. The paused flag drops the world's and the build mode's second, while
    // a script pause keeps them; both drop the battle, building and world map steps. Build mode
    // alone adds its own second and the world map step. In the second when the battle starts, the
    // empty-base step replaces the world's second and the fast building step is left out.
    const Case cases[] = {
        {"no second, running, build", 0.5f, false, false, 1, false,
         join({kFrameStart, kTimers, kPrompts, kBattle, kBuildingsFast, kAfterBuildings, kWorldMapFast, kFrameEnd})},
        {"no second, running, view", 0.5f, false, false, 2, false,
         join({kFrameStart, kTimers, kPrompts, kBattle, kBuildingsFast, kAfterBuildings, kFrameEnd})},
        {"no second, paused, build", 0.5f, true, false, 1, false, join({kFrameStart, kTimers, kPrompts, kFrameEnd})},
        {"no second, paused, view", 0.5f, true, false, 2, false, join({kFrameStart, kTimers, kPrompts, kFrameEnd})},
        {"second, running, build", 1.0f, false, false, 1, false,
         join({kFrameStart, kTimers, kWorldSecond, kBuildSecond, kEverySecond, kPrompts, kBattle, kBuildingsFast,
               kAfterBuildings, kWorldMapFast, kFrameEnd})},
        {"second, running, view", 1.0f, false, false, 2, false,
         join({kFrameStart, kTimers, kWorldSecond, kEverySecond, kPrompts, kBattle, kBuildingsFast, kAfterBuildings,
               kFrameEnd})},
        {"second, paused, build", 1.0f, true, false, 1, false,
         join({kFrameStart, kTimers, kEverySecond, kPrompts, kFrameEnd})},
        {"second, paused, view", 1.0f, true, false, 2, false,
         join({kFrameStart, kTimers, kEverySecond, kPrompts, kFrameEnd})},
        {"second, script paused, build", 1.0f, false, true, 1, false,
         join({kFrameStart, kTimers, kWorldSecond, kBuildSecond, kEverySecond, kPrompts, kFrameEnd})},
        {"second in which the battle starts", 1.0f, false, false, 3, true,
         join({kFrameStart, kTimers, kEmptyBaseSecond, kEverySecond, kPrompts, kBattle, kAfterBuildings, kFrameEnd})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The fixture is set up afresh for every case, and this must come before the settings
        // below so that it cannot overwrite them.
        SetUp();
        QVGlobals::shared()->paused = c.paused;
        RTSTriggersBiz::shared()->setGameIsPaused(c.scriptPaused);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        // A countdown of 1 runs out within a one-second frame and starts the battle; 40 is too
        // long for that in any case.
        QVAttack::shared()->setCountdown(c.battleStarts ? 1 : 40);
        // The fog layer and the HTTP client are updated only if they exist, so both are created
        // before the frame runs.
        QVGameLayer::shared()->setMaskBlackLayer(QVMaskBlackLayer::create());
        QVHttpClient::shared();

        Calls calls;
        // The log is attached just for the tick, which keeps the set-up calls out of it, and
        // detached before the local list it points to goes away.
        QVCallLog::setLog(&calls);
        QVTick::shared()->advanceTime(c.dt);
        QVCallLog::setLog(nullptr);
        EXPECT_EQ(c.expected, calls);
        QVGameLayer::shared()->setMaskBlackLayer(nullptr);
    }
}

TEST_F(QVTickTest, FogAndHttpClientOnceASecondWhenTheyExist) {
    QVGameLayer* layer = QVGameLayer::shared();
    ASSERT_NE(nullptr, layer);
    const unsigned httpBefore = QVHttpClient::getTickCount();
    // Two half-second frames complete one second, enough for an update if a client existed.
    run(0.5f, 2);
    EXPECT_EQ(httpBefore, QVHttpClient::getTickCount());   // no client yet
    QVHttpClient::shared();
    QVMaskBlackLayer* fog = QVMaskBlackLayer::create();
    layer->setMaskBlackLayer(fog);
    QVGlobals::shared()->paused = true;
    // Four frames of 0.5 s complete two seconds, hence two updates of each, although the game is
    // paused.
    run(0.5f, 4);
    EXPECT_EQ(httpBefore + 2, QVHttpClient::getTickCount());
    EXPECT_EQ(2u, fog->getUpdateCount());
    layer->setMaskBlackLayer(nullptr);
}

} // namespace
} // namespace Quarvel
