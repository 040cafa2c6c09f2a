/*
 * Checks what a sprite does with the nodes added to it: the first child with tag 0 becomes its
 * body, and the body's usable clips become the sprite's clips. Later pictures take over the body's
 * rotation. The test fills the body before adding it to the sprite, then reads the results back
 * from both.
 */
#include "Foundation/RTSSprite.h"

#include <gtest/gtest.h>

#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "Foundation/QVMovieClip.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Node;
using platform::Rect;
using platform::Size;
using platform::Vec3;

namespace {

class RTSSpriteTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::FileUtils::shared().setSearchPaths({writablePath()});
    }
    // The shared caches are emptied before the base class tears down, so no textures or frames
    // carry over into the next test.
    void TearDown() override {
        QVTextureController::purge();
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        PlatformTest::TearDown();
    }
    // All the frames show the same 32 x 32 texture; only their number differs between clips.
    static QVMovieClip* clipWithFrames(int frames) {
        QVMovieClip* clip = QVMovieClip::create();
        platform::Texture2D* texture = platform::Texture2D::createWithSize(32, 32);
        std::vector<platform::SpriteFrame*> list;
        for (int i = 0; i < frames; ++i) list.push_back(platform::SpriteFrame::createWithTexture(texture, Rect(0, 0, 32, 32)));
        clip->setAnimFrames(list);
        return clip;
    }
};

TEST_F(RTSSpriteTest, TheBodyBringsItsClips) {
    RTSSprite* sprite = RTSSprite::create();
    Node* body = Node::create();
    body->setRotation3D(Vec3(-60, 0, 0));
    QVMovieClip* animated = clipWithFrames(3);
    QVMovieClip* empty = QVMovieClip::create();   // a picture that did not load
    QVMovieClip* sized = QVMovieClip::create();
    sized->setContentSize(Size(10, 10));
    QVMovieClip* beyond = clipWithFrames(1);
    // Added out of tag order on purpose: the clips are expected by tag, 1 before 4. The sized clip
    // has no frames, but its content size is enough to keep it.
    body->addChild(sized, 0, 4);
    body->addChild(animated, 0, 1);
    body->addChild(empty, 0, 2);
    body->addChild(Node::create(), 0, 3);   // not a clip
    body->addChild(beyond, 0, 11);          // past the clip tags
    sprite->addChild(body, 0, 0);

    EXPECT_EQ(sprite->getBody(), body);
    EXPECT_EQ(sprite->getClips(), (std::vector<QVMovieClip*>{animated, sized}));
    // The clip with neither frames nor size is removed from the body, while the one with tag 11 is
    // merely left out of the list.
    EXPECT_EQ(body->getChildByTag(2), nullptr);
    EXPECT_EQ(beyond->getParent(), body);

    Node* other = Node::create();
    sprite->addChild(other, 0, 0);   // a body is chosen once
    EXPECT_EQ(sprite->getBody(), body);
    platform::Sprite* picture = platform::Sprite::create();
    sprite->addChild(picture);
    EXPECT_EQ(picture->getRotation3D(), Vec3(-60, 0, 0)) << "pictures stand like the body";
    EXPECT_EQ(picture->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(other->getRotation3D(), Vec3(0, 0, 0)) << "plain nodes keep their own";
}

} // namespace
