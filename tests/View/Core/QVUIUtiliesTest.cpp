/*
 * Checks how labels are shrunk or wrapped to fit, how sizes follow the window, and how blue
 * buttons and captions are styled. Expected sizes rest on the test platform's simple text metric,
 * so they can be worked out by hand. The button tests write their own skin pictures to a temporary
 * folder on the search path, which lets them show a button with and without its files. The window
 * size is shared state and is put back after each test.
 */
#include "View/Core/QVUIUtilies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVLabelUtil.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::ControlButton;
using platform::Label;
using platform::Size;

namespace {

class QVUIUtiliesTest : public testsupport::PlatformTest {
protected:
    // The director is shared between tests, so it is reset first. The search path points into the
    // writable folder, where writeSkin() puts its pictures; without it the buttons would not find
    // them.
    void SetUp() override {
        PlatformTest::SetUp();
        platform::Director::shared().reset();
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
    }
    // Window size goes back to 1024 x 768 because two of the tests change it. The pool is drained
    // before the platform is taken down, so labels and buttons are freed while it still exists.
    void TearDown() override {
        platform::Director::shared().setWinSize(Size(1024, 768));
        platform::AutoreleasePool::shared().drain();
        PlatformTest::TearDown();
    }
    // The folder is appended as it is and should end in a slash, as the callers' do. Missing
    // folders are created.
    void writeSkin(const std::string& folder, const std::string& blue, const std::string& gray) {
        const std::string path = writablePath() + "assets/" + folder;
        std::filesystem::create_directories(path);
        testsupport::writePng(path, blue, 180, 64);
        testsupport::writePng(path, gray, 180, 64);
    }
};

// The size goes down until the text fits. In the first row 16 points would still be 13 x 8 = 104
// wide, so 15 is the result. With wrapping allowed, a size below 18 is given up for 18 and more
// lines: 13 x 9 = 117 needs two lines of 100. A height of 0 beside a real width sets no limit.
TEST_F(QVUIUtiliesTest, SetLabelStringShrinksTheTextToFit) {
    struct Case {
        const char* label;
        Size dimensions;
        const char* text;
        bool wrap;
        float size;
        Size dimensionsAfter;
        int lines;
    } cases[] = {
        // 13 characters are 130 wide at 20 points; at 15 they are 97.5.
        {"shrinks to fit the width", {100, 0}, "abcdefghijklm", false, 15, {100, 0}, 1},
        {"below 18 with wrap: back to 18, wrapping", {100, 0}, "abcdefghijklm", true, 18, {100, 0}, 2},
        {"fits already", {100, 0}, "abcdefgh", true, 20, {100, 0}, 1},
        // 30 characters in 100 x 30: two lines of 28.8 at 12 points.
        {"shrinks to fit the height", {100, 30}, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false, 12, {100, 30}, 2},
        {"no room at all stops at 1 point", {0, 0}, "abc", false, 1, {0, 0}, 1},
        {"no room at all, wrapped: 18", {0, 0}, "abc", true, 18, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("", "Helvetica", 20, c.dimensions, platform::TextHAlignment::CENTER);
        QVUIUtilies::setLabelString(label, c.text, c.wrap);
        EXPECT_FLOAT_EQ(c.size, label->getSystemFontSize()) << c.label;
        EXPECT_EQ(c.dimensionsAfter, label->getDimensions()) << c.label;
        EXPECT_EQ(c.lines, label->getStringNumLines()) << c.label;
        EXPECT_EQ(c.text, label->getString()) << c.label;
        // A text set back to 18 points to wrap is left-aligned.
        const bool wrapped = c.wrap && c.size == 18;
        EXPECT_EQ(wrapped ? platform::TextHAlignment::LEFT : platform::TextHAlignment::CENTER,
                  label->getHorizontalAlignment())
            << c.label;
    }
}

// The scale never goes above 1, so large windows don't enlarge anything. In the smaller ones here
// it equals the height over 640: 480 / 640 = 0.75 and 500 / 640 = 0.78125, even though that last
// window is 1200 wide.
TEST_F(QVUIUtiliesTest, TheFitScaleFollowsTheWindow) {
    struct Case {
        Size window;
        float scale;
    } cases[] = {{{1024, 768}, 1}, {{960, 640}, 1}, {{800, 480}, 0.75f}, {{960, 600}, 0.9375f}, {{1200, 500}, 0.78125f}};
    for (const Case& c : cases) {
        platform::Director::shared().setWinSize(c.window);
        EXPECT_FLOAT_EQ(c.scale, QVUIUtilies::getFitScreenScale()) << c.window.width << " x " << c.window.height;
    }
}

TEST_F(QVUIUtiliesTest, BlueButtonsTakeTheirSkinSizeAndColours) {
    writeSkin("images/worldmap/", "boxpng_ui_btn_blue.png", "boxpng_ui_btn_gray.png");
    // This window gives a fit scale of 0.75, so the button becomes 190 x 0.75 = 142.5 by 70 x 0.75
    // = 52.5. The title gets 10 less than that width, 132.5.
    platform::Director::shared().setWinSize(Size(800, 480));
    ControlButton* map = QVUIUtilies::createBlueButton("Attack", true, true);
    ASSERT_NE(nullptr, map);
    for (ControlButton::State state : {ControlButton::NORMAL, ControlButton::HIGH_LIGHTED, ControlButton::DISABLED}) {
        EXPECT_NE(nullptr, map->getBackgroundSpriteForState(state)) << state;
    }
    EXPECT_EQ(Size(142.5f, 52.5f), map->getPreferredSize()) << "190 x 70 fitted to the window";
    EXPECT_EQ(platform::Color3B(102, 255, 255), map->getTitleColorForState(ControlButton::NORMAL));
    EXPECT_EQ(platform::Color3B(102, 255, 255), map->getTitleColorForState(ControlButton::HIGH_LIGHTED));
    EXPECT_EQ(platform::Color3B(105, 147, 146), map->getTitleColorForState(ControlButton::DISABLED));
    EXPECT_EQ(platform::Vec2(0.5f, 0.45f), map->getTitleAnchorPoint());
    auto* title = dynamic_cast<Label*>(map->getTitleLabelForState(ControlButton::NORMAL));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Attack", title->getString());
    EXPECT_FLOAT_EQ(26, title->getSystemFontSize());
    EXPECT_EQ("Helvetica", title->getSystemFontName());
    EXPECT_EQ(2, title->getOutlineSize());
    EXPECT_EQ(Size(132.5f, 0), title->getDimensions());

    // The dialogs' skin is other files: none yet, so no backgrounds; unfitted 190 x 70.
    ControlButton* dialog = QVUIUtilies::createBlueButton("Buy", false, false);
    EXPECT_EQ(nullptr, dialog->getBackgroundSpriteForState(ControlButton::NORMAL));
    EXPECT_EQ(Size(190, 70), dialog->getPreferredSize());
    writeSkin("kvtResources/ui_new/", "kvtpng_ui_btn_blue.png", "kvtpng_ui_btn_gray.png");
    // The button is made again after the files are written. The earlier failure to find them must
    // not be remembered, and the existing button is not what gets checked.
    dialog = QVUIUtilies::createBlueButton("Buy", false, false);
    EXPECT_NE(nullptr, dialog->getBackgroundSpriteForState(ControlButton::NORMAL));
    EXPECT_NE(nullptr, dialog->getBackgroundSpriteForState(ControlButton::DISABLED));
}

TEST_F(QVUIUtiliesTest, CaptionsWearTheHouseOutline) {
    Label* label = Label::createWithSystemFont("Metal", "Arial", 14);
    // Width 5 and red are passed on purpose: the outline must come out as 2 and black whatever the
    // caller asks for.
    QVLabelUtil::createStroke(label, 5, platform::Color3B(255, 0, 0));
    EXPECT_EQ(2, label->getOutlineSize()) << "width and colour are the house's";
    EXPECT_EQ(platform::Color4B(0, 0, 0, 255), label->getOutlineColor());
    // The flag decides about the size: with false the label keeps its 14 points and only the font
    // changes, with true it becomes 20.
    QVUIUtilies::setLabelNomalStyle2(label, false);
    EXPECT_FLOAT_EQ(14, label->getSystemFontSize());
    EXPECT_EQ("Helvetica", label->getSystemFontName());
    QVUIUtilies::setLabelNomalStyle2(label, true);
    EXPECT_FLOAT_EQ(20, label->getSystemFontSize());
    EXPECT_EQ(platform::Color3B(255, 255, 255), label->getColor());
}

} // namespace
