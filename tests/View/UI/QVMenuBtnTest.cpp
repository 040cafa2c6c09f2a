/*
 * Checks a menu button of 100 by 100: how its pictures are scaled and placed, how a tap hands its
 * number to a target, and how references are held. The target is retained while the button is on
 * the stage and let go when it leaves, but the callback itself stays for the next entry. Some
 * tests therefore count references after draining the autorelease pool.
 */
#include "View/UI/QVMenuBtn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Core/Ref.h"
#include "Platform/Draw/Sprite.h"
#include "support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// A target for the callback that keeps the numbers it receives in order. It is a Ref, so its
// reference count shows when the button holds it.
class Receiver : public platform::Ref {
public:
    void onMenuClick(int data) { received.push_back(data); }
    std::vector<int> received;
};

// Buttons of 100 x 100 with the pictures "wide.png" (200 x 50) and "small.png" (40 x 40).
class QVMenuBtnTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const std::string folder = writablePath() + "assets/btn/";
        std::filesystem::create_directories(folder);
        testsupport::writePng(folder, "wide.png", 200, 50);
        testsupport::writePng(folder, "small.png", 40, 40);
    }
    // The position is the lower left corner, so the button covers 300 to 400 in both directions.
    QVMenuBtn* button() {
        QVMenuBtn* b = QVMenuBtn::create(100, 100);
        b->setPosition(Vec2(300, 300));
        scene_->addChild(b);
        return b;
    }
};

TEST_F(QVMenuBtnTest, IconsFitTheButtonAndOnlyTheFirstCounts) {
    // Without a size an icon shrinks to fit 90 of the 100 and is not enlarged: 90 / 200 = 0.45,
    // while 40 stays as it is. With a size both sides are stretched to it separately, so 20 gives
    // 20 / 200 = 0.1 and 20 / 50 = 0.4.
    const struct {
        const char* file;
        float size;
        float scaleX, scaleY;
    } cases[] = {{"btn/wide.png", 0, 0.45f, 0.45f}, {"btn/small.png", 0, 1, 1}, {"btn/small.png", 60, 1.5f, 1.5f},
                 {"btn/wide.png", 20, 0.1f, 0.4f}};
    for (const auto& c : cases) {
        // Each case needs a new button, because a second setIcon is ignored.
        QVMenuBtn* b = button();
        b->setIcon(c.file, 5, -5, c.size);
        ASSERT_NE(nullptr, b->getImgIcon()) << c.file;
        EXPECT_FLOAT_EQ(c.scaleX, b->getImgIcon()->getScaleX()) << c.file << " " << c.size;
        EXPECT_FLOAT_EQ(c.scaleY, b->getImgIcon()->getScaleY()) << c.file << " " << c.size;
        // The offsets count from the middle: 50 + 5 and 50 - 5.
        EXPECT_EQ(Vec2(55, 45), b->getImgIcon()->getPosition());
        platform::Sprite* first = b->getImgIcon();
        b->setIcon("btn/small.png", 0, 0, 0);
        EXPECT_EQ(first, b->getImgIcon()) << "a second icon changes nothing";
    }
}

TEST_F(QVMenuBtnTest, PartsSitInTheirCornersAndTheContentFollowsTheSize) {
    QVMenuBtn* b = button();
    b->setBG("btn/wide.png");
    EXPECT_FLOAT_EQ(0.5f, b->getImgBg()->getScale()) << "the button's width over the picture's";
    b->setRTIcon("btn/small.png", 1, Vec2::ZERO);
    // A zero position stands for the upper right corner: 100 - 40 = 60 both ways. Another position
    // is used as given.
    EXPECT_EQ(Vec2(60, 60), b->getImgRTIcon()->getPosition());
    b->setRTIcon("btn/small.png", 1, Vec2(70, 80));
    EXPECT_EQ(Vec2(70, 80), b->getImgRTIcon()->getPosition());
    // A null file name leaves the icon that is already there.
    b->setRTIcon(nullptr, 1, Vec2::ZERO);
    EXPECT_NE(nullptr, b->getImgRTIcon());
    b->setLTIcon("btn/small.png");
    EXPECT_EQ(Vec2(0, 60), b->getImgLTIcon()->getPosition());
    b->setBottomDesc("5", 18);
    EXPECT_EQ("5", b->getLblDesc()->getString());
    b->setBtnSize(platform::Size(50, 50));
    EXPECT_EQ(platform::Size(50, 50), b->getBtnSize());
    // The new size scales the node that holds the parts, 50 / 100 = 0.5, so the parts keep their
    // own scales and positions.
    EXPECT_FLOAT_EQ(0.5f, b->getImgBg()->getParent()->getScale());
}

TEST_F(QVMenuBtnTest, AClickHandsTheDataToItsTarget) {
    QVMenuBtn* b = button();
    b->setBG("btn/missing.png");   // no picture: the square still takes taps
    b->setData(3);
    tap(Vec2(350, 350));
    EXPECT_EQ(1u, b->getClickCount()) << "without a target the click still counts";

    auto* receiver = new Receiver();
    b->setCallBack(receiver, &Receiver::onMenuClick);
    tap(Vec2(350, 350));
    // The button ends at x 400, so this tap misses it and adds no second entry.
    tap(Vec2(450, 350));   // beside it
    EXPECT_EQ(std::vector<int>{3}, receiver->received);
    // The type is spelled out because it cannot be deduced from null pointers.
    b->setCallBack<Receiver>(nullptr, nullptr);
    EXPECT_FALSE(b->hasCallBack());
    receiver->release();
}

// A button that takes taps lists itself among its touch nodes, and a HUD that owns its
// buttons is often their target: neither may keep the other alive once off the stage.
TEST_F(QVMenuBtnTest, NeitherTheButtonNorItsHudKeepThemselvesAlive) {
    QVMenuBtn* loose = QVMenuBtn::create(100, 100);
    loose->retain();
    loose->setBG("btn/small.png");
    // Draining drops the reference that the pool held for create, so the one left is the retain
    // above.
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(1u, loose->getReferenceCount()) << "its own touch node does not hold it";
    loose->release();

    auto* hud = platform::Node::create();
    hud->retain();
    QVMenuBtn* b = QVMenuBtn::create(100, 100);
    b->setBG("btn/small.png");
    hud->addChild(b);
    auto* receiver = new Receiver();
    b->setCallBack(receiver, &Receiver::onMenuClick);
    scene_->addChild(hud);
    platform::AutoreleasePool::shared().drain();
    // One reference is the test's own, the other the button's.
    EXPECT_EQ(2u, receiver->getReferenceCount()) << "held while on the stage";
    // The HUD was retained above, so it outlives its removal and can enter again.
    hud->removeFromParent();
    EXPECT_EQ(1u, receiver->getReferenceCount()) << "let go off the stage";
    EXPECT_TRUE(b->hasCallBack()) << "the callback stays for the next entry";
    scene_->addChild(hud);
    tap(Vec2(50, 50));
    // No number was set on this button, so it hands over 0. A single entry also shows that coming
    // back did not register the callback twice.
    EXPECT_EQ(std::vector<int>{0}, receiver->received);
    hud->removeFromParent();
    hud->release();
    receiver->release();
}

} // namespace
