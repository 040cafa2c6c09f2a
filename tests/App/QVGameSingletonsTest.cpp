/*
 * Plants a recognisable value in each singleton of a table, purges them and checks that no value
 * is left. Each row pairs a lambda that plants with one that looks, and the same look must succeed
 * before the purge and fail after it. Both go through shared() each time, so no pointer is kept
 * across the purge.
 */
#include "App/QVGameSingletons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/IQVWorldMap.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Model/QVChatModel.h"
#include "Model/QVUnionModel.h"
#include "Model/QVVoChatMessage.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Layer.h"
#include "View/UI/QVLoadingScene.h"

namespace Quarvel {
namespace {

// What a singleton held before the purge is gone after it: the next shared() is fresh,
// as at the first start of the process.
TEST(QVGameSingletonsTest, NoSingletonKeepsWhatItHeldAcrossThePurge) {
    // A planted value must differ from what a fresh instance starts with, or the last check would
    // fail even after a good purge.
    struct Case {
        const char* what;
        std::function<void()> hold;
        std::function<bool()> held;
    };
    const Case cases[] = {
        {"the player", [] { QVLoginUser::shared()->setCredits(900, 0); },
         [] { return QVLoginUser::shared()->getCredits() == 900; }},
        {"the player's name", [] { QVGameWorld::shared()->setPlayerName("Bea"); },
         [] { return QVGameWorld::shared()->getPlayerName() == "Bea"; }},
        {"the union", [] { QVUnionModel::shared()->setUnionId(77); },
         [] { return QVUnionModel::shared()->getUnionId() == 77; }},
        {"the chat cache",
         [] {
             auto* message = new QVVoChatMessage();
             message->content = "hello";
             QVChatModel::shared()->getList(QV_CHAT_CHANNEL_WORLD).push_back(message);
         },
         [] { return !QVChatModel::shared()->getList(QV_CHAT_CHANNEL_WORLD).empty(); }},
        {"the registry", [] { QVGlobals::shared()->halted = true; }, [] { return QVGlobals::shared()->halted; }},
        {"the game layer", [] { IQVGameLayer::shared()->setTag(77); }, [] { return IQVGameLayer::shared()->getTag() == 77; }},
        {"the world map", [] { IQVWorldMap::shared()->asLayer()->setTag(77); },
         [] { return IQVWorldMap::shared()->asLayer()->getTag() == 77; }},
    };
    // A value that did not take would let the check after the purge pass without proving anything,
    // so the test stops here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        ASSERT_TRUE(c.held());
    }
    QVLoadingScene::setRestart(true);
    // The drain between the two purges lets go of objects waiting in the autorelease pool. The
    // second purge then meets singletons that were already purged once.
    purgeGameSingletons();
    platform::AutoreleasePool::shared().drain();
    purgeGameSingletons();
    resetGameProcessValues();
    for (const Case& c : cases) EXPECT_FALSE(c.held()) << c.what;
    EXPECT_FALSE(QVLoadingScene::isRestart()) << "the next start is a first start";
}

} // namespace
} // namespace Quarvel
