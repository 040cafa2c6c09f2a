/*
 * Exercises scroll views and edit boxes on a simulated screen: where content comes to rest, how
 * presses are handled, how an edit box replaces a placeholder node, and in what order a delegate
 * hears about typing. Small subclasses give the scroll view content of a known size and record
 * what was ready when its hook ran. Touches go straight to the shared dispatcher, with y measured
 * from the top of a 768-high view, so a point 50 above the bottom is written 768 - 50.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVScrollView.h"
#include "View/Core/QVTouchEventUtils.h"
#include "support/UIWorld.h"

using namespace Quarvel;

namespace {

// Reports a fixed size from createContent(), so a test can choose content taller or lower than the
// viewport and work out the offset by hand. The size is stored in create() because binding has
// already used it by the time onContentCreated() runs.
class SizedContent : public QVScrollViewContent {
public:
    static SizedContent* create(float width, float height) {
        SizedContent* content = platform::createAutoreleased<SizedContent>();
        content->size_ = platform::Size(width, height);
        return content;
    }
    platform::Size createContent() override { return size_; }

private:
    platform::Size size_;
};

class CountingView : public QVScrollView {
public:
    static CountingView* create() { return platform::createAutoreleased<CountingView>(); }
    // Copies the content size at the moment of the call, which lets the test tell content sized
    // before the hook from content sized afterwards.
    void onContentCreated() override {
        ++created;
        sizeSeen = getContent()->getContentSize();
    }
    int created = 0;
    platform::Size sizeSeen;
};

class QVScrollViewEditBoxTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const std::string images = writablePath() + "assets/images/";
        std::filesystem::create_directories(images);
        testsupport::writePng(images, "transparent.png", 8, 8);
    }
};

} // namespace

TEST_F(QVScrollViewEditBoxTest, ScrollViewShowsTheTopOfItsContent) {
    // offsetY is the viewport height minus the content height: 200 - 500 = -300 brings the top of
    // tall content to the top of the view, and 200 - 120 = 80 lifts low content up to it. The last
    // two rows use content exactly 200 high, so they give 0 and serve to check the direction
    // mapping.
    struct Case { float contentHeight; int direction; platform::ScrollView::Direction expected; float offsetY; };
    const Case cases[] = {
        {500, 1, platform::ScrollView::Direction::VERTICAL, -300},
        {120, 1, platform::ScrollView::Direction::VERTICAL, 80},   // lower than the viewport
        {200, 0, platform::ScrollView::Direction::HORIZONTAL, 0},
        {200, 2, platform::ScrollView::Direction::BOTH, 0},
    };
    for (const Case& c : cases) {
        CountingView* view = CountingView::create();
        SizedContent* content = SizedContent::create(640, c.contentHeight);
        view->bindScrollViewAndContent(content, 300, 200, c.direction);
        ASSERT_NE(nullptr, view->getScrollView());
        EXPECT_EQ(1, view->created);
        EXPECT_FLOAT_EQ(c.contentHeight, view->sizeSeen.height) << "sized before the hook";
        EXPECT_EQ(content, view->getScrollView()->getContainer());
        EXPECT_EQ(c.expected, view->getScrollView()->getDirection());
        EXPECT_FLOAT_EQ(c.offsetY, view->getScrollView()->getContentOffset().y) << c.contentHeight;
        EXPECT_FLOAT_EQ(300, view->getScrollView()->getViewSize().width);
        EXPECT_NE(nullptr, dynamic_cast<QVScrollViewControl*>(view->getScrollView()));
    }
    CountingView* vertical = CountingView::create();
    vertical->bindScrollViewAndContent(SizedContent::create(10, 10), 30, 20);
    EXPECT_EQ(platform::ScrollView::Direction::VERTICAL, vertical->getScrollView()->getDirection());
    EXPECT_EQ(-600, vertical->getElementTouchPriority());
    EXPECT_FALSE(vertical->getElementTouchBlock()) << "takes touches but does not swallow them";
}

TEST_F(QVScrollViewEditBoxTest, ScrollControlLooksAtPressesButNeverClaimsThem) {
    CountingView* view = CountingView::create();
    view->bindScrollViewAndContent(SizedContent::create(300, 600), 300, 200);
    auto* control = dynamic_cast<QVScrollViewControl*>(view->getScrollView());
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(-1, control->getHitRect().size.width);
    EXPECT_EQ(nullptr, control->getTouchListener()) << "no listener off screen";
    // Entering the scene is what gives the control its touch listener; until then
    // getTouchListener() is null.
    scene_->addChild(view);
    ASSERT_NE(nullptr, control->getTouchListener());
    EXPECT_TRUE(platform::TouchDispatcher::shared().hasEventListener(control->getTouchListener()));
    control->setHitRect(platform::Rect(0, 0, 300, 200));
    // (50, 50) lies in the 300 x 200 rectangle and (500, 500) does not. wasLastPressInside()
    // describes the latest press, so it is read before the second touch begins.
    platform::TouchDispatcher::shared().touchesBegan({{1, platform::Vec2(50, 768 - 50)}});
    EXPECT_TRUE(control->wasLastPressInside());
    EXPECT_FALSE(control->getTouchListener()->hasClaimed(1)) << "claiming would stop the scrolling";
    platform::TouchDispatcher::shared().touchesEnded({{1, platform::Vec2(50, 768 - 50)}});
    platform::TouchDispatcher::shared().touchesBegan({{2, platform::Vec2(500, 768 - 500)}});
    EXPECT_FALSE(control->wasLastPressInside());
    platform::TouchDispatcher::shared().touchesEnded({{2, platform::Vec2(500, 768 - 500)}});
    platform::EventListenerTouchOneByOne* listener = control->getTouchListener();
    // Leaving the scene may drop the last reference to the listener. The extra retain keeps the
    // pointer usable for the lookup after removal, and release() gives it back.
    listener->retain();
    view->removeFromParent();
    EXPECT_FALSE(platform::TouchDispatcher::shared().hasEventListener(listener)) << "gone when off screen";
    listener->release();
}

TEST_F(QVScrollViewEditBoxTest, EditBoxTakesThePlaceholdersPlace) {
    platform::Node* dialog = platform::Node::create();
    scene_->addChild(dialog);
    platform::Node* before = platform::Node::create();
    dialog->addChild(before);
    platform::Node* placeholder = platform::Node::create();
    placeholder->setContentSize(platform::Size(200, 40));
    placeholder->setPosition(platform::Vec2(100, 300));
    dialog->addChild(placeholder, 3);

    QVEditBox* box = QVEditBox::create();
    // The four numbers are insets for left, right, top and bottom. From a 200 x 40 node at (100,
    // 300) they give x 100 + 10 = 110, y 300 + 6 = 306, width 200 - 10 - 5 = 185 and height 40 - 4
    // - 6 = 30.
    box->arrangeToNode(placeholder, 10, 5, 4, 6);
    ASSERT_NE(nullptr, box->editField);
    EXPECT_EQ(nullptr, placeholder->getParent()) << "the placeholder is gone";
    EXPECT_EQ(dialog, box->getParent());
    EXPECT_EQ(3, box->getLocalZOrder());
    EXPECT_EQ(box, box->editField->getDelegate());
    EXPECT_EQ(box, box->editField->getParent());
    const platform::Rect field = box->editField->getBoundingBox();
    EXPECT_FLOAT_EQ(110, field.origin.x);
    EXPECT_FLOAT_EQ(306, field.origin.y);
    EXPECT_FLOAT_EQ(185, field.size.width);
    EXPECT_FLOAT_EQ(30, field.size.height);
    EXPECT_EQ(platform::EditBox::SINGLE_LINE, box->editField->getInputMode());
    EXPECT_EQ(platform::EditBox::DONE, box->editField->getReturnType());
    EXPECT_EQ(100, box->editField->getMaxLength());
    EXPECT_EQ("Helvetica-Bold", box->editField->getFontName());
    EXPECT_EQ(16, box->editField->getFontSize());
    EXPECT_EQ(platform::Color3B::WHITE, box->editField->getFontColor());
    EXPECT_NE(nullptr, box->editField->getBackground());

    // A second arrangement, even over another node, changes nothing.
    platform::Node* other = platform::Node::create();
    other->setContentSize(platform::Size(50, 50));
    dialog->addChild(other);
    platform::EditBox* first = box->editField;
    box->arrangeToNode(other, 0, 0, 0, 0);
    EXPECT_EQ(first, box->editField);
    EXPECT_EQ(dialog, other->getParent());
    EXPECT_FLOAT_EQ(185, box->editField->getBoundingBox().size.width);

    box->reSetEditorPosition(other, 7, 99);
    EXPECT_FLOAT_EQ(7, box->editField->getPosition().x);
    EXPECT_FLOAT_EQ(0, box->editField->getPosition().y);
    EXPECT_FLOAT_EQ(185, box->editField->getBoundingBox().size.width) << "the size stays";

    // The hit test takes the field's own bounds, not the layer's.
    EXPECT_TRUE(QVTouchEventUtils::hitTest(box, platform::Vec2(12, 5)));
    // The field now starts at x 7 and is 185 wide, so x 12 falls inside it and x 5 just to its
    // left.
    EXPECT_FALSE(QVTouchEventUtils::hitTest(box, platform::Vec2(5, 5)));
    EXPECT_FALSE(QVTouchEventUtils::hitTest(box, platform::Vec2(500, 500)));
}

TEST_F(QVScrollViewEditBoxTest, EditBoxWithoutAParentIsMadeButNotShown) {
    platform::Node* loose = platform::Node::create();
    loose->setContentSize(platform::Size(80, 20));
    QVEditBox* box = QVEditBox::create();
    box->arrangeToNode(loose, 0, 0, 0, 0);
    ASSERT_NE(nullptr, box->editField);
    // With no parent whose child it could replace, the field is created but not attached, and no
    // delegate is set on it.
    EXPECT_EQ(nullptr, box->editField->getParent());
    EXPECT_EQ(nullptr, box->editField->getDelegate());
    EXPECT_EQ(nullptr, box->getParent());
}

namespace {
// Appends one entry per callback to a single string, so one comparison checks order, number and
// text together.
class Typist : public platform::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(platform::EditBox*) override { log += "begin;"; }
    void editBoxEditingDidEnd(platform::EditBox*) override { log += "end;"; }
    void editBoxTextChanged(platform::EditBox*, const std::string& text) override { log += "text:" + text + ";"; }
    void editBoxReturn(platform::EditBox*) override { log += "return;"; }
    std::string log;
};
} // namespace

TEST_F(QVScrollViewEditBoxTest, PlatformEditBoxTellsItsDelegate) {
    platform::EditBox* box = platform::EditBox::create(platform::Size(100, 30), nullptr);
    ASSERT_NE(nullptr, box);
    Typist typist;
    box->setDelegate(&typist);
    box->setMaxLength(5);
    box->beginEditing();
    box->typeText("abc");
    box->typeText("abc");                 // no change, no call
    box->typeText("abcdefgh");            // cut to 5
    // The limit counts bytes: "abc" takes 3 and the accented letter 2, which fills the 5, so the
    // second accented letter is dropped. typeText() replaces the whole text instead of adding to
    // it, which is why the repeated "abc" above is no change.
    box->typeText("abc\xC3\xA9\xC3\xA9");  // cut on a character boundary: "abcé"
    // Return is reported before the end of editing, and it ends the editing by itself.
    box->pressReturn();
    EXPECT_EQ("begin;text:abc;text:abcde;text:abc\xC3\xA9;return;end;", typist.log);
    EXPECT_EQ("abc\xC3\xA9", box->getText());
    EXPECT_FALSE(box->isEditing());
}
