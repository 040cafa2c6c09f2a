/*
 * Checks the pool of effect pictures and the flight of ejected shell cases. A picture is requested
 * by item id and animation name and becomes available again once it is hidden; a case moves with
 * the ticks of the effects object until it lands and can then be spawned anew. The shell case test
 * works with an item of its own, whose sheet holds two variants.
 */
#include "Engine/Effect/RTSEffects.h"

#include "support/fixtures/RTSEffectsFixture.h"

using namespace Quarvel;
using platform::Vec3;

namespace {

using RTSEffectsTest = RTSEffectsFixture;

TEST_F(RTSEffectsTest, PicturesAreReusedOnceTheyShowNothing) {
    RTSSprite* first = effects()->getPool(800, "static");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("800", first->getName());
    RTSSprite* second = effects()->getPool(800, "static");
    EXPECT_NE(first, second) << "the first still plays";
    EXPECT_EQ(nullptr, effects()->getPool(801, "static")) << "an item without picture";
    EXPECT_EQ(nullptr, effects()->getPool(999, "static")) << "no such item";
    EXPECT_FLOAT_EQ(1.4142135f, effects()->getPool(817, "static")->getScaleX());

    first->setVisible(false);
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(first, effects()->getPool(800, "static")) << "a hidden picture is free again";
    EXPECT_TRUE(first->isActive());
    // Two pictures of 800 and one of 817: the failed requests added nothing, and the reused
    // picture is not counted twice.
    EXPECT_EQ(3u, effects()->getEffectPool().size());
    effects()->clear();
    EXPECT_TRUE(effects()->getEffectPool().empty());
}

TEST_F(RTSEffectsTest, PlacedEffectsLoopOrLiveTheirLifetime) {
    RTSSprite* looping = effects()->getEffect(800, -1, -1);
    ASSERT_NE(nullptr, looping);
    // The picture comes without a parent, so whoever asked for it has to place it in the scene.
    EXPECT_EQ(nullptr, looping->getParent());
    EXPECT_EQ(-1, looping->getAnimation()->getLoopCount());
    EXPECT_EQ(5, looping->getAnimation()->getFPS());
    RTSSprite* timed = effects()->getEffect(800, -1, 2.5);
    EXPECT_DOUBLE_EQ(2.5, timed->getAnimation()->getLifecycle());
}

} // namespace

namespace {

class RTSShellCaseTest : public RTSEffectsTest {
protected:
    void SetUp() override {
        RTSEffectsTest::SetUp();
        // This has to follow the base SetUp, because the purge drops the items loaded so far.
        QVConfigs::purge();
        QVConfigs::shared()->setup(R"({"configs": [{"id": 701, "category": "effect"}]})");
        // 2 runs of 4 turn frames.
        QVItem* item = QVConfigs::shared()->getItem(701);
        item->loopLength = 4;
        testsupport::addFrameStrip(writablePath(), item, "static", "images/shell.png", 8);
    }
};

TEST_F(RTSShellCaseTest, ACaseRisesBouncesOnceAndLands) {
    effects()->spawnShellCase(Vec3(100, 20, 50), true);
    ASSERT_EQ(1u, effects()->getShellCases().size());
    RTSShellCase* shellCase = effects()->getShellCases().front();
    ASSERT_TRUE(shellCase->isActive());
    // A negative fall speed means upward, so the range from -4 to -2 is the initial rise.
    EXPECT_GE(shellCase->getFallSpeed(), -4);
    EXPECT_LT(shellCase->getFallSpeed(), -2) << "it starts rising at 2 to 4 a frame";
    EXPECT_GE(shellCase->getDrift(), -0.2f);
    EXPECT_LT(shellCase->getDrift(), 0.2f);
    const float x0 = shellCase->getSprite()->getPositionX();
    EXPECT_GE(x0, 100);
    EXPECT_LT(x0, 106);

    float highest = 0;
    int bounceFrame = -1, landFrame = -1;
    const unsigned soundsBefore = RTSAudio::shared()->getPlayCount();
    // The loop ends at the landing. The cap of 400 ticks keeps a case that never lands from
    // hanging the test; landFrame then stays -1 and fails the check below.
    for (int frame = 0; frame < 400 && landFrame < 0; ++frame) {
        effects()->tick();
        highest = std::max(highest, shellCase->getSprite()->getPositionY());
        if (bounceFrame < 0 && shellCase->isBounced()) bounceFrame = frame;
        if (!shellCase->isActive()) landFrame = frame;
        const int shown = shellCase->getSprite()->getAnimation()->getCurrentFrame();
        // Integer division rounds the shown frame down to the start of its run of 4: frame 6 gives
        // 6 / 4 * 4 = 4, the start of variant 1.
        EXPECT_EQ(shellCase->getVariant() * 4, shown / 4 * 4) << "the frames of its own run";
    }
    EXPECT_GT(highest, 20) << "it rose";
    ASSERT_GE(bounceFrame, 0);
    ASSERT_GT(landFrame, bounceFrame) << "it lands for good on the second touch";
    EXPECT_EQ(soundsBefore + 1, RTSAudio::shared()->getPlayCount()) << "one sound, at the bounce";
    EXPECT_EQ(0, shellCase->getSprite()->getPositionY());
    EXPECT_DOUBLE_EQ(0.5, shellCase->getSprite()->getAnimation()->getLifecycle());

    // A landed case is reused; a flying one is not.
    effects()->spawnShellCase(Vec3(0, 10, 0), false);
    EXPECT_EQ(1u, effects()->getShellCases().size());
    effects()->spawnShellCase(Vec3(0, 10, 0), false);
    EXPECT_EQ(2u, effects()->getShellCases().size());
}

} // namespace
