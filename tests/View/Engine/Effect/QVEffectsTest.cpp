/*
 * Plays effect pictures, remains, debris and hit pictures on the game layer and checks that each
 * kind is bounded or reused through its pool. Items and frame strips are made in a temporary
 * folder, so the number of frames of each picture is known. Tests of actions put the game layer
 * into a running scene and step the director, while debris is stepped by calling its update
 * directly. The game layer is shared, so tests that attach it to a scene also detach it at the
 * end.
 */
#include "Engine/Effect/QVEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Engine/Effect/QVGiblet.h"
#include "Engine/Effect/QVGiblets.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Effect/RTSHitEffect.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "Foundation/QVActionRemove.h"
#include "Foundation/QVMovieClip.h"
#include "View/UI/QVGameLayer.h"
#include "support/FrameStrips.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Node;
using platform::Vec2;
using platform::Vec3;

namespace {

class QVEffectsTest : public testsupport::PlatformTest {
protected:
    // The order matters: the images folder must exist before strips are written to it, and the
    // items must be set up before sheet() looks them up by id.
    void SetUp() override {
        PlatformTest::SetUp();
        platform::FileUtils::shared().setSearchPaths({writablePath()});
        std::filesystem::create_directories(writablePath() + "images");
        QVConfigs::shared()->setup(R"({"configs": [{"id": 303, "category": "unit"},
            {"id": 302, "category": "unit"}, {"id": 702, "category": "effect"},
            {"id": 730, "category": "effect"}, {"id": 9017, "category": "effect"}]})");
        sheet(303, "dead", 6);
        sheet(302, "dead", 4);
        sheet(702, "static", 8);
        sheet(730, "static", 5);
        sheet(9017, "static", 3);
    }
    // Gives one item a strip of frames under a display name; item 303 with "dead" is written to
    // images/e303dead.png.
    void sheet(int id, const char* name, int frames) {
        testsupport::addFrameStrip(writablePath(), QVConfigs::shared()->getItem(id), name,
                                   "images/e" + std::to_string(id) + name + ".png", frames);
    }
    // The node that QVEffects hands out is only a holder; the clip that plays is its child with
    // tag 1.
    static QVMovieClip* clipOf(Node* node) { return dynamic_cast<QVMovieClip*>(node->getChildByTag(1)); }
    static QVGameLayer* gameLayer() { return QVGameLayer::shared(); }
};

TEST_F(QVEffectsTest, EffectsPlayOnceLoopForALifetimeOrStandStill) {
    // A lifetime of -1 or 0 sets no limit and reads back as 2147483647, the largest 32-bit int.
    // With frame -1 the clip plays from frame 0; with frame 3 it stands still on that frame.
    const struct { double lifetime; int loops, frame; bool playing; int shown; double life; } cases[] = {
        {-1.0, 1, -1, true, 0, 2147483647.0},
        {2.0, -1, -1, true, 0, 2.0},
        {0, 1, 3, false, 3, 2147483647.0},
    };
    for (const auto& c : cases) {
        Node* node = QVEffects::shared()->spawn(730, Vec2(10, 20), c.lifetime, c.loops, c.frame);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(gameLayer()->getUpperBuildingEffectLayer(), node->getParent());
        EXPECT_EQ(Vec3(10, 0, 20), node->getPosition3D());
        QVMovieClip* clip = clipOf(node);
        EXPECT_EQ(730, clip->getType());
        EXPECT_EQ(c.playing, clip->isPlaying());
        EXPECT_EQ(c.loops, clip->getLoopCount());
        EXPECT_EQ(c.shown, clip->getCurrentFrame());
        EXPECT_DOUBLE_EQ(c.life, clip->getLifecycle());
        EXPECT_EQ(12, clip->getFPS());
    }
    // No frame has run between the spawns, so no picture was free for reuse and the pool had to
    // grow to three.
    EXPECT_EQ(3u, QVEffects::shared()->getEffectPool().size()) << "all three still show";
    // The rate depends on the item: 9017 runs at 6 frames a second where 730 runs at 12.
    EXPECT_EQ(6, clipOf(QVEffects::shared()->createMovieClip(9017, 1))->getFPS());
    // 999 is not among the items of SetUp, so nothing is spawned.
    EXPECT_EQ(nullptr, QVEffects::shared()->spawn(999, Vec2(), 0, 1, -1));
}

TEST_F(QVEffectsTest, ARemovedPictureIsFreeForTheNextEffect) {
    Node* node = QVEffects::shared()->createMovieClip(730, 1);
    ASSERT_NE(nullptr, node);
    // The new picture has no parent yet; the caller has to add it to a layer.
    EXPECT_EQ(nullptr, node->getParent());
    gameLayer()->getUpperBuildingEffectLayer()->addChild(node);
    // Actions run on nodes of the running scene.
    platform::Scene* scene = platform::Scene::create();
    platform::Director::shared().runWithScene(scene);
    platform::Director::shared().mainLoop(0);
    scene->addChild(gameLayer());
    // The tag is set only to show that removal puts it back to 0, so that the next user of the
    // node doesn't inherit it.
    node->setTag(7);
    node->runAction(platform::Sequence::create({platform::DelayTime::create(0.05f), QVActionRemove::create()}));
    // Five frames make 0.125 s, enough for the delay of 0.05 s and the remove step after it.
    for (int i = 0; i < 5; ++i) platform::Director::shared().mainLoop(0.025f);
    EXPECT_EQ(nullptr, node->getParent());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(0, node->getTag());
    // Asking for the same item again returns the very same node, and the pool still holds one
    // entry.
    EXPECT_EQ(node, QVEffects::shared()->createMovieClip(730, 1)) << "reused";
    EXPECT_EQ(1u, QVEffects::shared()->getEffectPool().size());

    // A remove action on a node without a parent only hides it.
    Node* loose = Node::create();
    QVActionRemove* remove = QVActionRemove::create();
    // The action is started and updated by hand because the loose node is in no scene that would
    // step it.
    remove->startWithTarget(loose);
    remove->update(1);
    EXPECT_FALSE(loose->isVisible());
    gameLayer()->removeFromParent();
    platform::Director::shared().reset();
}

TEST_F(QVEffectsTest, RemainsArePooledAndTheGroundHoldsABoundedNumber) {
    Node* first = QVEffects::shared()->spawnBody(303, Vec2(5, 6));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(gameLayer()->getBodiesLayer(), first->getParent());
    EXPECT_EQ(0, first->getLocalZOrder());
    EXPECT_EQ(Vec3(5, 0, 6), first->getPosition3D());
    EXPECT_FALSE(clipOf(first)->isPlaying());
    // The body stands still on one of the six frames of its strip; which one is left open.
    EXPECT_LT(clipOf(first)->getCurrentFrame(), 6);
    // Item 730 has only a "static" strip.
    EXPECT_EQ(nullptr, QVEffects::shared()->spawnBody(730, Vec2())) << "no dead display";

    // Two kinds of body alternate, so the bound has to hold over all kinds together and reuse has
    // to work for a mix of them.
    for (int i = 0; i < 500; ++i) QVEffects::shared()->spawnBody(i % 2 ? 303 : 302, Vec2(i, i));
    EXPECT_EQ(QVEffects::MAX_REMAINS, gameLayer()->getBodiesLayer()->getChildrenCount());
    // The pool may hold one node more than the ground shows.
    EXPECT_LE(QVEffects::shared()->getRemainsPool().size(), QVEffects::MAX_REMAINS + 1)
        << "a long battle reuses its remains";
    QVEffects::shared()->clear();
    EXPECT_EQ(0u, gameLayer()->getBodiesLayer()->getChildrenCount());
}

TEST_F(QVEffectsTest, DebrisHopsLandsAndIsCappedInFlight) {
    QVGiblets* giblets = QVGiblets::shared();
    QVGiblets::create(Vec2(100, 100), 15, 5);
    EXPECT_EQ(5, giblets->getTmpGibCount());
    ASSERT_EQ(5u, giblets->getPieces().size());
    for (QVGiblet* piece : giblets->getPieces()) {
        EXPECT_EQ(gameLayer()->getUpperBuildingEffectLayer(), piece->getParent());
        EXPECT_EQ(200000, piece->getLocalZOrder());
        EXPECT_TRUE(piece->isVisible());
        EXPECT_GE(piece->getDuration(), 0.3f);
    }
    QVGiblets::create(Vec2(0, 0), 15, 13);   // 18 in flight
    QVGiblets::create(Vec2(0, 0), 15, 5);    // 23: the test comes before the burst
    EXPECT_EQ(23, giblets->getTmpGibCount());
    QVGiblets::create(Vec2(0, 0), 15, 5);
    EXPECT_EQ(23, giblets->getTmpGibCount()) << "no debris while 20 or more fly";

    // Flight times by size: sqrt(size x 0.3) x 0.2, at least 0.3 s.
    QVGiblet* piece = QVGiblets::getPool(Vec2(), Vec2(), 15, 0);
    // Size 15 gives sqrt(4.5) x 0.2 = 0.424 s. Size 3 would give sqrt(0.9) x 0.2 = 0.19 s and is
    // raised to 0.3 s.
    EXPECT_NEAR(0.4243f, piece->getDuration(), 0.001f);
    EXPECT_FLOAT_EQ(0.3f, QVGiblets::getPool(Vec2(), Vec2(), 3, 0)->getDuration());

    giblets->clear();
    EXPECT_EQ(0, giblets->getTmpGibCount());
    QVGiblets::create(Vec2(50, 50), 15, 5);
    // The 23 pieces of the bursts and the 2 taken from getPool make 25, so the new burst of 5
    // added none.
    EXPECT_EQ(25u, giblets->getPieces().size()) << "free pieces are reused";
    float highest = 0;
    // Forty frames of 0.025 s make the one second in which all pieces have to land.
    for (int frame = 0; frame < 40; ++frame) {
        giblets->update(0.025f);
        for (QVGiblet* p : giblets->getPieces()) highest = std::max(highest, p->getPositionY());
    }
    EXPECT_EQ(0, giblets->getTmpGibCount()) << "all landed within a second";
    EXPECT_GT(highest, 0);
    EXPECT_LE(highest, 50 * 0.75f);
    // A landed piece has its id back at 0.
    for (QVGiblet* p : giblets->getPieces()) EXPECT_EQ(0, p->getId());
    // Only the 5 pieces of the last burst landed, 5 x 2 = 10; those in flight at clear() left no
    // splash or stain.
    EXPECT_EQ(10u, RTSEffects::shared()->getEffectPool().size()) << "a splash and a stain for each";
}

TEST_F(QVEffectsTest, HitPicturesJumpAwayAndFree) {
    platform::Scene* scene = platform::Scene::create();
    platform::Director::shared().runWithScene(scene);
    platform::Director::shared().mainLoop(0);
    scene->addChild(gameLayer());
    platform::Layer* layer = gameLayer()->getUpperBuildingEffectLayer();
    // Eleven pictures at once are refused as a whole, not cut down to a smaller number.
    RTSHitEffect::shared()->doEffect(Vec2(100, 100), 11, 100, 30, "730");
    RTSHitEffect::shared()->doEffect(Vec2(100, 100), 3, 100, 30, "");
    EXPECT_EQ(0u, layer->getChildrenCount()) << "too many, or no picture";
    RTSHitEffect::shared()->doEffect(Vec2(100, 100), 3, 100, 30, "730");
    EXPECT_EQ(3u, layer->getChildrenCount());
    float highest = 0;
    // These 20 frames cover 0.5 s and catch the top of the jump; the 30 frames after them bring
    // the total to 1.25 s, by which time it has ended.
    for (int frame = 0; frame < 20; ++frame) {
        platform::Director::shared().mainLoop(0.025f);
        for (Node* picture : layer->getChildren()) highest = std::max(highest, picture->getPositionY());
    }
    EXPECT_GT(highest, 100 + 30) << "they jump over the struck point";
    for (int frame = 0; frame < 30; ++frame) platform::Director::shared().mainLoop(0.025f);
    EXPECT_EQ(0u, layer->getChildrenCount()) << "removed once the jump ends";
    // The pool holds just the three pictures of the accepted call, so the two refused ones took
    // nothing from it.
    EXPECT_EQ(3u, QVEffects::shared()->getEffectPool().size());
    RTSHitEffect::shared()->doEffect(Vec2(0, 0), 3, 100, 30, "730");
    EXPECT_EQ(3u, QVEffects::shared()->getEffectPool().size()) << "the pictures are reused";
    gameLayer()->removeFromParent();
    platform::Director::shared().reset();
}

} // namespace
