/*
 * Spawns coins for gained resources and follows them frame by frame until they are gone. In a
 * visit they burst out at the building on the upper building effect layer; in the own base they
 * fly over the UI layers to a counter in the header. Both tests find coins by the effect number of
 * their clip and move time on through the director, so the scene and both layers have to be in
 * place before a coin is spawned.
 */
#include "Engine/Effect/QVEffects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Foundation/RTSDirector.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "Foundation/QVMovieClip.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVWorldMapUI.h"
#include "support/BaseWorld.h"

using namespace Quarvel;
using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace {

// Coins for gained resources at a building of the fixture base, on the game's coin
// pictures (726 metal, 727 oil, 728 uranium, 733 experience).
class QVEffectsCoinTest : public testsupport::BaseWorldTest {
protected:
    // The loop of zero length makes the new scene the running one before the layers join it. The
    // window height of 765 is used again by the flight test to turn y around.
    void SetUp() override {
        BaseWorldTest::SetUp();
        platform::Director::shared().setWinSize(platform::Size(1020, 765));
        platform::Scene* scene = platform::Scene::create();
        platform::Director::shared().runWithScene(scene);
        platform::Director::shared().mainLoop(0);
        scene->addChild(QVGameLayer::shared());
        scene->addChild(QVUILayers::shared());
        building = place(R"({"id": 3, "t": 2, "l": 2})", 20, 10);
        ASSERT_NE(nullptr, building);
    }
    // A coin is a direct child of the layer whose own child with tag 1 is a clip of the wanted
    // effect; other children are passed over.
    static std::vector<Node*> coinsIn(Node* layer, int effect) {
        std::vector<Node*> coins;
        for (Node* child : layer->getChildren()) {
            auto* clip = dynamic_cast<QVMovieClip*>(child->getChildByTag(1));
            if (clip && clip->getType() == effect) coins.push_back(child);
        }
        return coins;
    }
    static Node* upperLayer() { return QVGameLayer::shared()->getUpperBuildingEffectLayer(); }
    static void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.15 s gives 6 frames even if the float
        // division ends just under 6.
        for (int i = 0; i < static_cast<int>(seconds / 0.025f + 0.5f); ++i) platform::Director::shared().mainLoop(0.025f);
    }
    QVBuilding* building = nullptr;
};

TEST_F(QVEffectsCoinTest, ABurstShowsMoreCoinsForMoreResources) {
    QVModeManager::shared()->setCurrentModeName(2);   // a visit: the coins burst at the building
    // 499 still gives one coin while 500 gives three. The number is 15 at 100000 and stays 15 at
    // 1000000, and an amount of 0 still shows one coin.
    const struct { int resource; int64_t amount; int effect; size_t coins; } cases[] = {
        {0, 499, 726, 1},     {1, 500, 727, 3},      {2, 5000, 728, 6},       {0, 10000, 726, 9},
        {1, 50000, 727, 12},  {2, 100000, 728, 15},  {8, 1000000, 726, 15},   {0, 0, 726, 1},
    };
    for (const auto& c : cases) {
        QVEffects::shared()->spawnResourcesEffect(c.resource, building, c.amount);
        const std::vector<Node*> coins = coinsIn(upperLayer(), c.effect);
        ASSERT_EQ(c.coins, coins.size()) << c.resource << " " << c.amount;
        for (Node* coin : coins) {
            EXPECT_FLOAT_EQ(0.7f, coin->getScaleX());
            EXPECT_EQ(0, coin->getOpacity()) << "each coin shows after its turn";
            EXPECT_EQ(Vec3(building->getX(), 0, building->getY() + 30), coin->getPosition3D());
            EXPECT_TRUE(coin->is3D());
        }
        // A jump of 0.8 s, each coin starting 0.02 s after the one before it (and a frame
        // for each of the instant steps).
        run(0.8f + 0.02f * static_cast<float>(c.coins - 1) - 0.05f);
        EXPECT_FALSE(coinsIn(upperLayer(), c.effect).empty()) << "the last coin still jumps";
        // For 6 coins the two runs make 0.85 + 0.15 = 1 s, while the last jump ends after 0.9 s;
        // the rest leaves room for the instant steps.
        run(0.15f);
        EXPECT_TRUE(coinsIn(upperLayer(), c.effect).empty()) << "every coin is gone";
        // The nodes are read after they left the layer but before the next case spawns, since a
        // reused node could be back at its start.
        for (Node* coin : coins) {
            // Landed beside the building and a little further down the map.
            const Vec3 at = coin->getPosition3D();
            EXPECT_LE(std::fabs(at.x - building->getX()), 150);
            EXPECT_GE(at.z - (building->getY() + 30), 75);
            EXPECT_LE(at.z - (building->getY() + 30), 150);
            EXPECT_FLOAT_EQ(0, at.y);
            EXPECT_EQ(0, coin->getOpacity()) << "faded out";
        }
    }
    QVEffects::shared()->spawnResourcesEffect(0, nullptr, 1000);
    EXPECT_TRUE(coinsIn(upperLayer(), 726).empty()) << "no building, no coins";
}

TEST_F(QVEffectsCoinTest, InTheOwnBaseCoinsFlyToTheirCounterInTheHeader) {
    Node* third = Node::create();
    QVHeaderUI::shared()->setNodeRes3(third);
    // (resource, whether the third counter shows): target in screen points from the top left.
    const struct { int resource; bool third; Vec2 target; } targets[] = {
        {0, true, Vec2(535, 34)},  {0, false, Vec2(700, 34)}, {1, true, Vec2(700, 34)}, {1, false, Vec2(865, 34)},
        {2, true, Vec2(865, 34)},  {2, false, Vec2(865, 34)}, {8, true, Vec2(88, 75)},  {5, true, Vec2(0, 0)},
    };
    // Hiding the third counter moves the targets of resources 0 and 1 right by 165 points, 535 to
    // 700 and 700 to 865. Resource 2 stays at 865, and resource 5 gets the zero point.
    for (const auto& c : targets) {
        third->setVisible(c.third);
        EXPECT_EQ(c.target, QVEffects::headerTarget(c.resource)) << c.resource << " " << c.third;
    }
    third->setVisible(true);

    // The screen point counts y down from the top and the coin's position counts it up from the
    // bottom, so y is taken from 765: the counter's 34 becomes 731.
    const Vec2 seen = RTSDirector::getInstance()->convertToUI(Vec3(building->getX(), 0, building->getY()));
    const Vec2 start(seen.x, 765 - seen.y);
    const Vec2 end(865, 765 - 34);
    // A flight covers 765 points in 1.8 s but lasts at least 1 s, so the lower bound applies to
    // distances under 425 points.
    const double flight = std::max(1.0, start.distance(end) / 765 * 1.8);
    QVEffects::shared()->spawnResourcesEffect(2, building, 5000);
    std::vector<Node*> coins = coinsIn(QVUILayers::shared(), 728);
    ASSERT_EQ(6u, coins.size());
    for (Node* coin : coins) {
        EXPECT_EQ(start, coin->getPosition());
        EXPECT_EQ(platform::Size(20, 17), coin->getContentSize());
    }
    // The last coin leaves 0.05 s after the first and lands after the flight.
    run(static_cast<float>(flight) - 0.1f);
    EXPECT_EQ(6u, coinsIn(QVUILayers::shared(), 728).size()) << "still on the way";
    // This brings the time to flight + 0.1 s, past the last landing at flight + 0.05 s.
    run(0.2f);
    EXPECT_TRUE(coinsIn(QVUILayers::shared(), 728).empty()) << "arrived and gone";
    for (Node* coin : coins) {
        EXPECT_NEAR(end.x, coin->getPosition().x, 0.01f) << "at the uranium counter";
        EXPECT_NEAR(end.y, coin->getPosition().y, 0.01f);
        EXPECT_FLOAT_EQ(0.6f, coin->getScaleX());
    }

    // Experience: a coin per square root of a tenth of the amount; the world map stops it all.
    QVEffects::shared()->spawnResourcesEffect(8, building, 1000);
    // 1000 / 10 = 100, and its root gives 10 coins.
    EXPECT_EQ(10u, coinsIn(QVUILayers::shared(), 733).size());
    QVWorldMapUI* mapUI = QVWorldMapUI::create();
    QVUIManager::shared()->setWorldMapUI(mapUI);
    QVEffects::shared()->spawnResourcesEffect(8, building, 1000);
    // No frame has run since the first ten were spawned, so they still show; a second spawn let
    // through would make 20.
    EXPECT_EQ(10u, coinsIn(QVUILayers::shared(), 733).size()) << "nothing over the world map";
}

} // namespace
