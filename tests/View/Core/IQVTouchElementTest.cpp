/*
 * Drives the touch handling of UI elements through a small recording element. Nodes are registered
 * with it, touches come in through the fixture's helpers, the dispatcher or direct doCCTouchBegan
 * and doCCTouchEnded calls, and the callbacks append node names to three lists that the tests
 * compare. Tables of cases cover hit testing on HUD nodes and on a node laid in the world; the
 * other tests cover press scaling, claiming, cancelling and registration. The pressed node and the
 * touch time are static, so they are shared between elements and outlive them.
 */
#include "View/Core/IQVTouchElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVGlobals.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/ScrollView.h"
#include "Platform/Input/Touch.h"
#include "Platform/Input/TouchDispatcher.h"
#include "View/Core/QVTouchEventUtils.h"
#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUIElement.h"
#include "View/UI/QVMenuInfoUI.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

using platform::Node;
using platform::Size;
using platform::Vec2;

// A HUD element that writes down what its touch part tells it.
class TouchScreen : public QVUIElement {
public:
    static TouchScreen* create() { return platform::createAutoreleased<TouchScreen>(); }
    // For a node that add() did not name, operator[] yields an empty string, so an unexpected
    // callback still shows up as a mismatch in the lists.
    void onTouchPress(Node* node, platform::Touch*) override { pressed.push_back(names[node]); }
    void onTouchRelease(Node* node, platform::Touch*) override { released.push_back(names[node]); }
    void onTouchClick(Node* node, platform::Touch*) override { clicked.push_back(names[node]); }

    // A registered node of the given size at a point of the parent (or of the element).
    Node* add(const std::string& name, float x, float y, float w, float h, Node* parent = nullptr) {
        Node* node = Node::create();
        // Named before it is registered, so that every later callback finds the name.
        names[node] = name;
        node->setPosition(x, y);
        node->setContentSize(Size(w, h));
        (parent ? parent : this)->addChild(node);
        // Registered without a position, the node goes behind those already listed. The order of
        // the add() calls is therefore the order in which callbacks arrive and in which a click is
        // decided.
        addTouchEventListener(node);
        return node;
    }

    std::map<Node*, std::string> names;   // for the record only
    std::vector<std::string> pressed, released, clicked;
};

// A dialog with nothing in it, to stand open over the screen.
class EmptyDialog : public QVUIDialog {
public:
    static EmptyDialog* create() { return platform::createAutoreleased<EmptyDialog>(); }
    platform::Node* createDialog() override { return Node::create(); }
};

class IQVTouchElementTest : public testsupport::UITest {
protected:
    TouchScreen* screen() {
        TouchScreen* element = TouchScreen::create();
        scene_->addChild(element);   // the HUD layer shows only over the game scene
        return element;
    }
};

TEST_F(IQVTouchElementTest, TouchesOnRegisteredNodes) {
    struct Case {
        const char* label;
        std::function<void(TouchScreen*)> build;
        Vec2 down, up;
        std::vector<std::string> pressed, released, clicked;
    };
    // A click needs a release less than 20 points from the press: 119.9 - 100 = 19.9 still clicks,
    // while 120 - 100 = 20 is already a drag. The drag still reports the release, only the click
    // is dropped.
    const Case cases[] = {
        {"a release 19.9 points away clicks", [](TouchScreen* s) { s->add("a", 0, 0, 200, 200); },
         {100, 100}, {119.9f, 100}, {"a"}, {"a"}, {"a"}},
        {"20 points away is a drag", [](TouchScreen* s) { s->add("a", 0, 0, 200, 200); },
         {100, 100}, {100, 120}, {"a"}, {"a"}, {}},
        {"overlapping nodes: both pressed, the first listed clicked",
         [](TouchScreen* s) {
             // On both axes a spans 0 to 200 and b spans 50 to 250, so (100, 100) lies in both.
             // The press goes to both, the release and the click to a alone.
             s->add("a", 0, 0, 200, 200);
             s->add("b", 50, 50, 200, 200);
         },
         {100, 100}, {100, 100}, {"a", "b"}, {"a"}, {"a"}},
        {"a zero-size container is clicked through its children",
         [](TouchScreen* s) {
             // With no size of its own, the box is hit through its child, which spans 300 to 350
             // and holds (320, 320). The child is not registered, so the callbacks name the box.
             Node* box = s->add("box", 300, 300, 0, 0);
             Node* child = Node::create();
             child->setContentSize(Size(50, 50));
             box->addChild(child);
         },
         {320, 320}, {320, 320}, {"box"}, {"box"}, {"box"}},
        {"a sized container missing the point is not, even through a child",
         [](TouchScreen* s) {
             // Here the box has a size, so its own span of 300 to 340 decides. The child reaches
             // to 500 and does hold (400, 400), but that no longer counts.
             Node* box = s->add("box", 300, 300, 40, 40);
             Node* child = Node::create();
             child->setContentSize(Size(200, 200));
             box->addChild(child);
         },
         {400, 400}, {400, 400}, {}, {}, {}},
        {"a hidden node is not hit",
         [](TouchScreen* s) { s->add("a", 0, 0, 200, 200)->setVisible(false); },
         {100, 100}, {100, 100}, {}, {}, {}},
        {"inside the scroll view's window",
         [](TouchScreen* s) {
             // The window spans 300 to 400 and the cell 300 to 500, so the point has to pass both
             // tests, and 350 does.
             platform::ScrollView* view = platform::ScrollView::create(Size(100, 100));
             view->setPosition(300, 300);
             s->addChild(view);
             s->add("cell", 0, 0, 200, 200, view->getContainer());
         },
         {350, 350}, {350, 350}, {"cell"}, {"cell"}, {"cell"}},
        {"scrolled out of the window",
         [](TouchScreen* s) {
             // The cell reaches to 500 and holds (450, 450), but the window ends at 400, so the
             // touch is refused.
             platform::ScrollView* view = platform::ScrollView::create(Size(100, 100));
             view->setPosition(300, 300);
             s->addChild(view);
             s->add("cell", 0, 0, 200, 200, view->getContainer());
         },
         {450, 450}, {450, 450}, {}, {}, {}},
        {"scrolled into the window",
         [](TouchScreen* s) {
             platform::ScrollView* view = platform::ScrollView::create(Size(100, 100));
             view->setPosition(300, 300);
             s->addChild(view);
             s->add("cell", 0, 0, 200, 200, view->getContainer());
             // Moves the cell from 300 to 500 down to 150 to 350. The touch at 350 then lies on
             // its far corner, which still counts as inside.
             view->setContentOffset(Vec2(-150, -150));
         },
         {350, 350}, {350, 350}, {"cell"}, {"cell"}, {"cell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TouchScreen* element = screen();
        c.build(element);
        tap(c.down, c.up);
        EXPECT_EQ(c.pressed, element->pressed);
        EXPECT_EQ(c.released, element->released);
        EXPECT_EQ(c.clicked, element->clicked);
        // Leaving the scene unregisters the nodes, so this case's nodes cannot answer the next
        // case's tap.
        element->removeFromParent();
    }
}

TEST_F(IQVTouchElementTest, PressesShrinkNodesAndTheLastHitIsRecorded) {
    TouchScreen* element = screen();
    Node* a = element->add("a", 0, 0, 200, 200);
    Node* b = element->add("b", 50, 50, 200, 200);
    Node* fixed = element->add("fixed", 0, 0, 200, 200);
    fixed->setUserData(-1);
    touchDown({100, 100});
    // The scale changes over several frames, so it can be read only after some have passed.
    frames(4);
    EXPECT_FLOAT_EQ(0.95f, a->getScale());
    EXPECT_FLOAT_EQ(0.95f, b->getScale());
    EXPECT_FLOAT_EQ(1.0f, fixed->getScale());   // -1: never scaled
    // All three nodes hold the point. Each hit overwrites the record, so the last one listed stays
    // in it, even though it does not scale.
    EXPECT_EQ(fixed, QVTouchEventUtils::getPressedNode());
    touchUp({100, 100});
    frames(4);
    EXPECT_FLOAT_EQ(1.0f, a->getScale());
    // Here a was clicked and fixed was recorded, which leaves b, pressed but neither of the two,
    // at its shrunken scale.
    EXPECT_FLOAT_EQ(0.95f, b->getScale());      // only the clicked one and the recorded one come back
    EXPECT_FLOAT_EQ(1.0f, fixed->getScale());
    EXPECT_EQ((std::vector<std::string>{"a"}), element->clicked);
    EXPECT_EQ(nullptr, QVTouchEventUtils::getPressedNode());
}

TEST_F(IQVTouchElementTest, AnEmptyListClaimsNothingAndStampsNoTime) {
    TouchScreen* element = screen();
    // A marker value: if it is still there after the call, no time was stamped.
    QVGlobals::m_nTouchTime = -5;
    platform::Touch* touch = new platform::Touch();
    touch->setTouchInfo(1, 10, 10);
    EXPECT_FALSE(element->doCCTouchBegan(touch, nullptr));
    EXPECT_FLOAT_EQ(-5, QVGlobals::m_nTouchTime);
    // As large as the 1024 by 768 view, so the touch at (10, 10) is on it whichever way y is
    // measured.
    element->add("a", 0, 0, 1024, 768);
    EXPECT_TRUE(element->doCCTouchBegan(touch, nullptr));
    EXPECT_NE(-5, QVGlobals::m_nTouchTime);
    element->setElementTouchBlock(false);   // hit, but not claimed
    EXPECT_FALSE(element->doCCTouchBegan(touch, nullptr));
    // The touch was made with new, so the test holds a reference of its own and has to give it up.
    touch->release();
}

TEST_F(IQVTouchElementTest, ACancelReleasesEveryNodeAndClicksNone) {
    TouchScreen* element = screen();
    element->add("a", 0, 0, 200, 200);
    element->add("far", 600, 600, 50, 50);
    touchDown({100, 100});
    // Sent to the dispatcher by hand, which takes view coordinates, hence the conversion.
    platform::TouchDispatcher::shared().touchesCancelled({{1, view({100, 100})}});
    // The node "far" spans 600 to 650 and was never under the touch, yet it is released too: a
    // cancel goes through the whole list without hit testing.
    EXPECT_EQ((std::vector<std::string>{"a", "far"}), element->released);
    EXPECT_TRUE(element->clicked.empty());
    EXPECT_FALSE(QVTouchEventUtils::isPressed());
}

TEST_F(IQVTouchElementTest, WorldNodesAnswerOnlyWithTheBuildingMenuAndNoDialog) {
    struct Case {
        const char* label;
        bool menu;
        bool dialog;
        bool clicked;
    };
    const Case cases[] = {
        {"menu shown", true, false, true},
        {"no menu", false, false, false},
        {"menu under a dialog", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TouchScreen* element = screen();
        Node* button = element->add("world", 100, 100, 80, 80);
        // Laid flat on the ground plane that the default camera looks down on (the world's
        // y = 384): its local (20, 20) shows at the view point (120, 648).
        RTSDirector::getInstance()->setAerialView(button, 90);
        button->setPosition3D(platform::Vec3(100, 384, 284));
        if (c.menu) scene_->addChild(QVMenuInfoUI::shared());
        EmptyDialog* dialog = EmptyDialog::create();
        if (c.dialog) dialog->openDialog(false);
        element->onTouchEnded(nullptr, nullptr);   // no touch: ignored
        platform::Touch* touch = new platform::Touch();
        // The touch counts y from the top, so a point 120 above the bottom is 768 - 120 = 648, the
        // view point worked out above.
        touch->setTouchInfo(1, 120, 768 - 120);   // view coordinates
        // Calling the element directly goes round the dispatcher. In the dialog case it is thus
        // the element itself that refuses the click, not the dialog taking the touch first.
        element->doCCTouchBegan(touch, nullptr);
        element->doCCTouchEnded(touch, nullptr);
        touch->release();
        EXPECT_EQ(c.clicked, !element->clicked.empty());
        // Dialogs and the menu are shared between cases. If the menu stayed in the scene, the "no
        // menu" case would start with the one from the case before.
        QVUIFacade::shared()->closeAllDialogs();
        QVMenuInfoUI::shared()->removeFromParent();
        element->removeFromParent();
    }
}

TEST_F(IQVTouchElementTest, RegistrationTakesOverButtonsAndKeepsOrder) {
    TouchScreen* element = screen();
    platform::ControlButton* button = platform::ControlButton::create();
    // Any scale other than 1 will do; it makes the reset on registration visible.
    button->setScale(0.7f);
    // Registration turns off the button's own touch handling and swallowing, which leaves its
    // touches to the element.
    element->addTouchEventListener(button);
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(button->isSwallowsTouches());
    EXPECT_FLOAT_EQ(1.0f, button->getScale());
    Node* first = Node::create();
    // Position 0 puts the node in front of the button that was registered earlier.
    element->addTouchEventListener(first, 0);
    element->addTouchEventListener(first, -1);   // listed already
    element->addTouchEventListener(nullptr);
    EXPECT_EQ((std::vector<Node*>{first, button}), element->getTouchNodes());
    element->removeTouchEventListener(first);
    EXPECT_EQ(std::vector<Node*>{button}, element->getTouchNodes());
    // Leaving the scene unregisters every node.
    element->removeFromParent();
    EXPECT_TRUE(element->getTouchNodes().empty());
}

} // namespace
} // namespace Quarvel
