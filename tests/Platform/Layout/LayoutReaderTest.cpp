/*
 * Reads layout files into node trees and checks the nodes, the calls made to their owner, the
 * logged complaints and the playing of timelines. The fixture writes small pictures and layout
 * files into a temporary assets folder, and a recording owner notes what the reader reports. One
 * test reads a full message box, two feed in broken or odd files, and the last steps the
 * director's clock by hand to follow animations frame by frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Layout/LayoutAnimationManager.h"
#include "Platform/Layout/LayoutCallbacks.h"
#include "Platform/Layout/LayoutReader.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

namespace {

using namespace platform;

// An owner that writes down every call the reader makes.
class Recorder : public Ref, public LayoutMemberAssigner, public LayoutSelectorResolver, public LayoutNodeLoadedListener {
public:
    bool onAssignLayoutMember(Ref* target, const std::string& name, Node* node) override {
        members.push_back(name);
        nodes.push_back(node);
        targets.push_back(target);
        return true;
    }
    MenuHandler onResolveMenuItemSelector(Ref*, const std::string&) override { return nullptr; }
    // Resolves one name and answers null for the others, so the tests can tell that a handler is
    // asked for even when none is found. The cast turns the Recorder method into the general
    // handler type and is valid because the target is a Recorder.
    ControlButton::Handler onResolveControlSelector(Ref*, const std::string& name) override {
        handlers.push_back(name);
        return name == "onBtn2" ? static_cast<ControlButton::Handler>(&Recorder::onButton) : nullptr;
    }
    void onLayoutNodeLoaded(Node*, LayoutReader*) override { ++loaded; }
    void onButton(Ref*, int) { ++pressed; }
    void onDone() { ++completed; }

    // Gives the first node recorded under the name, or null, which the tests check before they use
    // the node.
    Node* member(const std::string& name) const {
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i] == name) return nodes[i];
        }
        return nullptr;
    }

    // members, nodes and targets grow together, one entry per assignment, so the same index in all
    // three describes one call.
    std::vector<std::string> members;
    std::vector<Node*> nodes;
    std::vector<Ref*> targets;
    std::vector<std::string> handlers;
    int loaded = 0;
    int pressed = 0;
    int completed = 0;
};

// Sets up the assets folder before a test reads anything, and resets the shared director both
// before and after, so that no scene or clock carries over between tests.
class LayoutReaderTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Director::shared().reset();
        const std::string images = writablePath() + "assets/kvtResources/common/";
        std::filesystem::create_directories(images);
        for (const char* name : {"frame.png", "commander.png", "button.png", "close.png", "star.png"}) {
            // Each picture is 100 by 80, the size later expected of a sprite that takes its size
            // from its picture.
            testsupport::writePng(images, name, 100, 80);
        }
        FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
    }
    void TearDown() override {
        Director::shared().reset();
        PlatformTest::TearDown();
    }

    // Makes a new reader for each file and passes the one recorder in all four roles. The
    // recordings are not cleared in between, so a test that reads twice would see both sets.
    Node* read(const std::string& file) {
        reader_ = LayoutReader::create();
        reader_->setResourceRoot("kvtResources/");
        return reader_->readNodeGraphFromFile(file, &owner_, &owner_, &owner_, &owner_);
    }
    // Writes a layout file into the temporary assets and answers its name.
    std::string layout(const std::string& name, const std::string& text) {
        FileUtils::shared().writeStringToFile(text, writablePath() + "assets/" + name);
        return name;
    }

    Recorder owner_;
    // Not retained, so it may be used only until the autorelease pool is drained; what is needed
    // longer has to be retained on its own.
    LayoutReader* reader_ = nullptr;
};

TEST_F(LayoutReaderTest, TheMessageBoxFixtureHasEveryNodeType) {
    Node* root = read("kvti/gongyong.kvti");
    ASSERT_NE(nullptr, root);
    EXPECT_NE(nullptr, dynamic_cast<Layer*>(root));
    EXPECT_EQ(Size(960, 640), root->getContentSize());
    // Members come in document order, each after its children; the sub-files' members too.
    const std::vector<std::string> expected = {"layerShade", "imgFrame", "imgCommander", "lblTitle", "lblDesc",
                                               "btn1", "btn2", "btn3", "btnClose", "btnReturn", "btnDlgClose",
                                               "lblRateNum", "nodeRate", "nodeBox"};
    EXPECT_EQ(expected, owner_.members);
    // The target must be the owner for members from the sub-files too, not some object of the
    // sub-file.
    for (Ref* target : owner_.targets) EXPECT_EQ(&owner_, target);
    EXPECT_NE(nullptr, dynamic_cast<LayerColor*>(owner_.member("layerShade")));
    auto* frame = dynamic_cast<Scale9Sprite*>(owner_.member("imgFrame"));
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(Size(700, 420), frame->getContentSize());
    EXPECT_EQ(Rect(20, 20, 60, 60), frame->getCapInsets());
    auto* commander = dynamic_cast<Sprite*>(owner_.member("imgCommander"));
    ASSERT_NE(nullptr, commander);
    EXPECT_EQ(Size(100, 80), commander->getContentSize());   // from the picture
    auto* desc = dynamic_cast<Label*>(owner_.member("lblDesc"));
    ASSERT_NE(nullptr, desc);
    EXPECT_EQ(Size(500, 220), desc->getDimensions());
    EXPECT_EQ(TextVAlignment::CENTER, desc->getVerticalAlignment());
    auto* button = dynamic_cast<ControlButton*>(owner_.member("btn2"));
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(Size(180, 64), button->getPreferredSize());
    EXPECT_EQ(Vec2(480, 170), button->getPosition());
    Node* rate = owner_.member("nodeRate");
    ASSERT_NE(nullptr, rate);
    // A hidden node is still built with its children, here the four that follow.
    EXPECT_FALSE(rate->isVisible());
    EXPECT_EQ(4u, rate->getChildrenCount());
    // Every button's handler is asked for; a resolved one is the button's tap.
    EXPECT_EQ((std::vector<std::string>{"onBtn1", "onBtn2", "onBtn3", "onBtnClose", "onBtnReturn"}), owner_.handlers);
    // Sends the tap event directly, without any touch, to show that the resolved handler was
    // really attached to the button.
    button->sendActionsForControlEvents(ControlButton::TOUCH_UP_INSIDE);
    EXPECT_EQ(1, owner_.pressed);
    // Every node made is reported once: 2 in the file, 12 in the box, 4 in the stars, 1 picture.
    EXPECT_EQ(2 + 12 + 4 + 1, owner_.loaded);
    // Skipped types and properties are logged under the file's name, so the absence of such a line
    // shows that the reader understood the whole of this file.
    EXPECT_FALSE(LogBuffer::contains("LayoutReader: kvti/gongyong.kvti"));
}

TEST_F(LayoutReaderTest, BadFilesReadAsNothingWithALineNamingTheFile) {
    struct Case {
        const char* label;
        const char* text;   // null: no file at all
        const char* line;
    };
    // The cut-off object and the list share one message, because text that does not parse and
    // valid JSON that is no object are refused alike. The last two rows parse well and fail only
    // at the root node.
    const Case cases[] = {
        {"missing", nullptr, "LayoutReader: kvti/bad.kvti: cannot be read"},
        {"not JSON", "{\"root\": {\"type\": \"node\"", "LayoutReader: kvti/bad.kvti: not a JSON object"},
        {"a list", "[1, 2]", "LayoutReader: kvti/bad.kvti: not a JSON object"},
        {"no root", "{\"timelines\": []}", "LayoutReader: kvti/bad.kvti: no root node"},
        {"root of no known type", "{\"root\": {\"type\": \"window\"}}", "LayoutReader: kvti/bad.kvti: the root node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogBuffer::clear();
        // Removes the file of the case before, so that a null text really means a missing file;
        // removing one that is not there does no harm.
        std::filesystem::remove(writablePath() + "assets/kvti/bad.kvti");
        std::filesystem::create_directories(writablePath() + "assets/kvti");
        if (c.text) layout("kvti/bad.kvti", c.text);
        EXPECT_EQ(nullptr, read("kvti/bad.kvti"));
        // The log was cleared at the start of the case, so the line must come from this read.
        EXPECT_TRUE(LogBuffer::contains(c.line)) << LogBuffer::text();
    }
}

TEST_F(LayoutReaderTest, UnknownTypesAndPropertiesAreSkipped) {
    std::filesystem::create_directories(writablePath() + "assets/kvti");
    const std::string file = layout("kvti/odd.kvti", R"({
      "root": {"type": "node", "glow": 3, "children": [
        {"type": "window", "name": "lost", "children": [{"type": "sprite", "name": "lostChild"}]},
        {"type": "label", "name": "kept", "text": "hi", "fontSize": "big", "hAlign": "middle", "position": [1, 2]},
        {"type": "file", "name": "loop", "file": "../kvti/odd.kvti"}
      ]},
      "extra": true
    })");
    Node* root = read(file);
    ASSERT_NE(nullptr, root);
    // The unknown "window" is dropped together with its children, so "lostChild" is never reported
    // although its own type is known.
    EXPECT_EQ(std::vector<std::string>{"kept"}, owner_.members);
    auto* kept = dynamic_cast<Label*>(owner_.member("kept"));
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ("hi", kept->getString());
    EXPECT_EQ(Vec2(1, 2), kept->getPosition());
    // "big" is not a number, so the size stays at 12; the bad value costs only that property and
    // the label keeps its text and position.
    EXPECT_EQ(12, kept->getSystemFontSize());
    // Of the three children only the label is left: one has an unknown type and one would include
    // the file itself.
    EXPECT_EQ(1u, root->getChildrenCount());
    // Sub-file names are put behind the resource root, so the loop is spelled
    // "kvtResources/../kvti/odd.kvti" while the file was opened as "kvti/odd.kvti". Comparing the
    // names as written would not show that they are the same file.
    for (const char* line : {"LayoutReader: kvti/odd.kvti: unknown property glow of a node skipped",
                             "LayoutReader: kvti/odd.kvti: unknown node type \"window\" skipped",
                             "LayoutReader: kvti/odd.kvti: unknown hAlign middle skipped",
                             "LayoutReader: kvti/odd.kvti: unknown member extra skipped",
                             "LayoutReader: kvti/odd.kvti: sub-file kvtResources/../kvti/odd.kvti includes itself, skipped"}) {
        EXPECT_TRUE(LogBuffer::contains(line)) << line;
    }
}

TEST_F(LayoutReaderTest, TimelinesPlayOnTheVirtualClockAndReportTheirEnd) {
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    Director::shared().mainLoop(0);
    Node* root = read("kvti/gongyong.kvti");
    ASSERT_NE(nullptr, root);
    LayoutAnimationManager* manager = reader_->getAnimationManager();
    ASSERT_NE(nullptr, manager);
    // Balanced by the release at the end of the test; without it the manager could be gone after
    // the first frame.
    manager->retain();   // as the owner does: the reader goes with the frame's pool
    ASSERT_EQ(2u, manager->getTimelines().size());
    EXPECT_EQ(manager->getSequenceId("show"), manager->getAutoPlaySequenceId());
    manager->setAnimationCompletedCallback(&owner_, static_cast<LayoutAnimationManager::CompletedHandler>(&Recorder::onDone));
    Node* frame = owner_.member("imgFrame");

    // The auto-play timeline starts when the tree enters the scene.
    scene->addChild(root);
    // An action's first step only marks its start, so these 0.025 do not count and the scale is
    // still the timeline's first value.
    Director::shared().mainLoop(0.025f);   // its first step, at time 0
    EXPECT_FLOAT_EQ(0.8f, frame->getScale());
    Director::shared().mainLoop(0.1f);
    // Halfway through the 0.2 of "show", which takes the scale from 0.8 to 1.0. The next 0.1
    // completes it, and only then is the callback made.
    EXPECT_FLOAT_EQ(0.9f, frame->getScale());
    EXPECT_EQ(255, frame->getOpacity());
    EXPECT_EQ(0, owner_.completed);
    Director::shared().mainLoop(0.1f);
    EXPECT_FLOAT_EQ(1.0f, frame->getScale());
    EXPECT_EQ(1, owner_.completed);
    EXPECT_EQ("show", manager->getLastCompletedSequenceName());

    // A tween first moves to the timeline's start, then the timeline runs.
    frame->setScale(2.0f);
    manager->runAnimationsForSequenceNamedTweenDuration("hide", 0.5f);
    // Again a first step that only starts the clock, so the following 0.25 is exactly half of the
    // 0.5 tween.
    Director::shared().mainLoop(0.025f);
    Director::shared().mainLoop(0.25f);
    EXPECT_FLOAT_EQ(1.5f, frame->getScale());   // halfway from 2 to 1
    Director::shared().mainLoop(0.25f);
    // The tween has just reached scale 1; this 0.2 then runs "hide" itself down to 0.8, after
    // which the frame is invisible.
    Director::shared().mainLoop(0.2f);
    EXPECT_FLOAT_EQ(0.8f, frame->getScale());
    EXPECT_FALSE(frame->isVisible());
    // One completion for "show" and one for "hide": the tween in front of a timeline is not
    // reported separately.
    EXPECT_EQ(2, owner_.completed);
    EXPECT_EQ("hide", manager->getLastCompletedSequenceName());
    // An unknown name is logged and otherwise ignored, so a wrong name from the owner does not
    // stop the program.
    manager->runAnimationsForSequenceNamedTweenDuration("nothing", 0);
    EXPECT_TRUE(LogBuffer::contains("LayoutAnimationManager: no timeline named nothing"));
    manager->release();
}

} // namespace
