/*
 * Checks what units show on screen against expected files and numbers: icon pictures by type and
 * size, heroes in battle, progress bars, stacked header information and header icons. The fixture
 * extends the battle data by two units and prepares picture folders under the first search path,
 * so a test can write small images and read back which one a sprite took. The range rules of
 * progress bars need none of this and run on a bar that only counts its redraws.
 */
#include "Engine/UI/RTSUIFactory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/UI/IRTSProgressBar.h"
#include "Engine/UI/IRTSUnitHeaderIcon.h"
#include "Engine/UI/RTSHeaderInfoUI.h"
#include "Engine/UI/RTSHeroesManager.h"
#include "Engine/UI/RTSProgressBar.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Foundation/QVPolygon.h"
#include "support/BattleWorld.h"
#include "support/ImageFiles.h"

using namespace Quarvel;
using platform::Size;
using platform::Vec2;

namespace {

class RTSUIFactoryTest : public testsupport::BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        RTSConfig::RTSCfgFile file = battleFile();
        RTSConfig::RTSCfgUnit* shown = file.add_units();   // shows the soldier's icon
        shown->CopyFrom(file.units(3));
        shown->set_id("305");
        // Type 305 ends up with the pictures of 302; the trailing letter does not reach the file
        // name.
        shown->set_displayicon("302x");
        RTSConfig::RTSCfgUnit* hero = file.add_units();    // a hero without an icon of its own
        hero->CopyFrom(file.units(6));
        hero->set_id("6010");
        hero->set_displayicon("");
        // The loaded data is dropped first, so that the extended file with 305 and 6010 takes its
        // place.
        resetBattleData();
        loadDataFile(file);
        folder = platform::FileUtils::shared().getSearchPaths().front();
        std::filesystem::create_directories(folder + "images/icon");
        std::filesystem::create_directories(folder + "images/hero");
    }
    std::string iconPath(platform::Sprite* sprite) const {
        // The conditional yields a temporary string in both cases, and binding it to a const
        // reference keeps it alive to the end of the function. A sprite without a texture gives an
        // empty path.
        const std::string& path = sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; a path outside the folder is returned whole.
        return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
    }
    std::string folder;
};

TEST_F(RTSUIFactoryTest, TheIconFileFollowsSizeAndHeroism) {
    // Ordinary units share one picture for sizes 1 and 2, while a hero has a separate picture for
    // each of the three sizes.
    const struct { int type; int size; const char* file; } cases[] = {
        {302, 0, "images/icon/icon_small_302.png"},
        {302, 1, "images/icon/icon_302.png"},
        {302, 2, "images/icon/icon_302.png"},
        {305, 0, "images/icon/icon_small_302.png"},   // its display icon names another type
        {6009, 0, "images/icon/icon_6009.png"},
        {6009, 1, "images/hero/hero_mid_6009.png"},
        {6009, 2, "images/hero/hero6009.png"},
        {6010, 2, "images/hero/hero6010.png"},
        {6500, 2, "images/icon/icon_6500.png"},        // no definition: not a hero
    };
    // Every picture exists before the first lookup, so a wrong choice shows up as another path and
    // not as a missing file.
    for (const auto& c : cases) testsupport::writePng(folder, c.file, 8, 8);
    for (const auto& c : cases) {
        platform::Sprite* icon = RTSUIFactory::shared()->getUnitIcon(c.type, c.size, false);
        EXPECT_EQ(c.file, iconPath(icon)) << c.type << " size " << c.size;
        EXPECT_FALSE(icon->isGrey());
    }
    EXPECT_TRUE(RTSUIFactory::shared()->getLargeUnitIcon(302, true)->isGrey());
    // An unsupported size still returns a sprite, only without a texture, so callers get no null
    // pointer here.
    EXPECT_EQ(nullptr, RTSUIFactory::shared()->getUnitIcon(302, 3, false)->getTexture()) << "no such size";
    RTSUIFactory::shared()->setUnitIcon(nullptr, 302, 0, false);   // nothing to set
    EXPECT_TRUE(RTSHeroesManager::shared()->isHero(6009));
    EXPECT_FALSE(RTSHeroesManager::shared()->isHero(302));
}

TEST_F(RTSUIFactoryTest, HeroesAreAttachedWhileTheyFight) {
    buildBattle();
    EXPECT_TRUE(RTSHeroesManager::shared()->isAttached(attacker(), 6009));
    EXPECT_FALSE(RTSHeroesManager::shared()->isAttached(defender(), 6009));
    // 6010 has a hero definition but takes no part in this battle; being defined is not enough to
    // be attached.
    EXPECT_FALSE(RTSHeroesManager::shared()->isAttached(attacker(), 6010));
}

// A bar that counts its redraws.
struct CountingBar : IRTSProgressBar {
    void updateProgressUI() override { ++redraws; }
    int redraws = 0;
};

// The arguments are minimum, maximum and current value. With 50, 10, 70 the minimum drops to 10
// and the value is clamped to 10 as well.
TEST(RTSProgressBarTest, ValuesStayInRangeAndRedrawOnlyOnChange) {
    CountingBar bar;
    bar.initProgressBar(50, 10, 70);
    EXPECT_EQ(10, bar.getMinValue()) << "the minimum is lowered to the maximum";
    EXPECT_EQ(10, bar.getCurrentValue());
    bar.initProgressBar(0, 100, 40);
    // Taken after initialization, so that redraws made by the setup are not counted.
    const int before = bar.redraws;
    bar.setCurrentValue(140);
    EXPECT_EQ(100, bar.getCurrentValue());
    bar.setCurrentValue(100);
    EXPECT_EQ(before + 1, bar.redraws) << "the same value draws nothing";
    bar.setMinValue(150);
    EXPECT_EQ(100, bar.getMinValue());
    bar.setMaxValue(20);
    EXPECT_EQ(100, bar.getMaxValue()) << "the maximum is raised to the minimum";
}

TEST_F(RTSUIFactoryTest, TheHealthBarTurnsFromGreenToRedAndShrinks) {
    RTSProgressBar* bar = RTSProgressBar::create(RTS_PROGRESSBAR_STYLE_HEALTH, RTS_PROGRESSBAR_SIZE_NORMAL);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(Size(100, 7), bar->getBackground()->getContentSize());
    EXPECT_EQ(Size(98, 5), bar->getBar()->getContentSize());
    bar->updateSize(25);
    EXPECT_EQ(Size(50, 5), bar->getContentSize());
    // At size 25 the bar is 50 wide and its fill 2 less, so the scale is 48/98 when full and 36/98
    // at 75. Red rises over the upper half and green falls over the lower half; half of 255 is cut
    // to 127.
    const struct { float value; float red, green, scale; } cases[] = {
        {100, 0, 1, 48.0f / 98}, {75, 127.0f / 255, 1, 36.0f / 98}, {50, 1, 1, 24.0f / 98},
        {25, 1, 127.0f / 255, 12.0f / 98}, {0, 1, 0, 0},
    };
    bar->initProgressBar(0, 100, 100);
    for (const auto& c : cases) {
        bar->setCurrentValue(c.value);
        // The first row sets the value the bar already has, which draws nothing by itself, so the
        // redraw is asked for directly.
        bar->updateProgressUI();
        EXPECT_FLOAT_EQ(c.red, bar->getBar()->getFillColor().r) << c.value;
        EXPECT_FLOAT_EQ(c.green, bar->getBar()->getFillColor().g) << c.value;
        EXPECT_FLOAT_EQ(0, bar->getBar()->getFillColor().b) << c.value;
        EXPECT_FLOAT_EQ(c.scale, bar->getBar()->getScaleX()) << c.value;
    }
    const struct { int style; float green, blue; } styles[] = {{1, 1, 1}, {2, 0.6f, 1}};
    for (const auto& s : styles) {
        RTSProgressBar* other = RTSProgressBar::create(s.style, 3);
        // At 2 of 10 a health bar would have full red; these styles show none.
        other->initProgressBar(0, 10, 2);
        EXPECT_FLOAT_EQ(0, other->getBar()->getFillColor().r);
        EXPECT_FLOAT_EQ(s.green, other->getBar()->getFillColor().g);
        EXPECT_FLOAT_EQ(s.blue, other->getBar()->getFillColor().b);
        EXPECT_EQ(Size(98, 3), other->getBar()->getContentSize());
    }
}

TEST_F(RTSUIFactoryTest, InfoStacksStandOnTheirOriginFirstChildOnTop) {
    RTSHeaderInfoUI* stack = RTSHeaderInfoUI::create();
    const float heights[] = {10, 20, 5};
    std::vector<platform::Node*> nodes;
    for (float h : heights) {
        platform::Node* node = platform::Node::create();
        node->setContentSize(Size(30, h));
        stack->getContainer()->addChild(node);
        nodes.push_back(node);
    }
    nodes[2]->setVisible(false);
    stack->updateLayout();
    // Each visible child takes its height plus 1: -(10 + 1) = -11, then -11 - 20 - 1 = -32. The
    // container is raised by 10 + 20 = 30, and the hidden child's 5 enters neither sum.
    EXPECT_EQ(Vec2(0, -11), nodes[0]->getPosition());
    EXPECT_EQ(Vec2(0, -32), nodes[1]->getPosition());
    EXPECT_EQ(30, stack->getContainer()->getPositionY());
    EXPECT_EQ(Vec2(0.5f, 0), stack->getAnchorPoint());
}

TEST_F(RTSUIFactoryTest, HeaderIconsByKindSkipMissingPictures) {
    platform::Texture2D* texture = platform::Texture2D::createWithSize(16, 16);
    // Only the oil frame is put in the cache, which leaves the metal icon as the missing picture.
    platform::SpriteFrameCache::shared().addSpriteFrame(
        platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, 16, 16)), "collectOil.png");
    struct Holder : IRTSUnitHeaderIcon {
        Holder() {
            headerHolder = platform::Node::create();
            // The holder keeps its own reference to the node that the icons are added to.
            headerHolder->retain();
        }
    } holder;
    platform::LogBuffer::clear();
    holder.showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON_OIL);
    holder.showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON_OIL);
    holder.showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON_NONE);
    holder.showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON_METAL);   // frame not loaded
    // Four calls leave one icon: the repeated kind is not added twice, NONE adds nothing, and
    // METAL only logs the name of its frame.
    EXPECT_EQ(1u, holder.getHeaderIcons().size());
    EXPECT_EQ(1u, holder.getHeaderIconHolder()->getChildrenCount());
    EXPECT_EQ(Vec2(0.5f, 0), holder.getHeaderIcons().at(QV_ENGINE_UNIT_HEADER_ICON_OIL)->getAnchorPoint());
    EXPECT_TRUE(platform::LogBuffer::contains("collectMetal.png"));
    holder.hideUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON_OIL);
    EXPECT_EQ(0u, holder.getHeaderIconHolder()->getChildrenCount());
    holder.showUnitHeaderIcon(QV_ENGINE_UNIT_HEADER_ICON_OIL);
    holder.hideAllUnitHeaderIcons();
    EXPECT_TRUE(holder.getHeaderIcons().empty());
}

} // namespace
