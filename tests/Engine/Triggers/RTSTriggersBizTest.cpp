/*
 * Checks the shared board on which scripts keep their switches, selected skill and prompt markers,
 * and the random unit type they can ask for. The board is a single shared object, so clearing it
 * must bring back every default a script has changed. The last test ties the random type to the
 * battle seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Node.h"
#include "support/TriggerWorld.h"

using namespace Quarvel;

namespace {
class RTSTriggersBizTest : public testsupport::TriggerWorldTest {};
}

TEST_F(RTSTriggersBizTest, TheBoardStartsOpenAndClearsBackToIt) {
    RTSTriggersBiz* board = RTSTriggersBiz::shared();
    EXPECT_FALSE(board->getGameIsPaused());
    EXPECT_TRUE(board->getBattleTimerEnabled());
    EXPECT_EQ(-1, board->getSelectedSkill());
    EXPECT_TRUE(board->getAllowClickUnit() && board->getAllowMoveBuilding() && board->getAllowOrderPosition() &&
                board->getAllowSwitchUnitGroup());
    EXPECT_TRUE(board->getUIComponentVisibled("btnWorldMap")) << "a name never set shows";
    // A stored false and a missing name must stay distinct: clearing drops the stored value, and
    // the name shows again.
    board->setUIComponentVisibled("btnWorldMap", false);
    board->setAllowClickUnit(false);
    board->setSelectedSkill(3);
    board->setGameIsPaused(true);
    EXPECT_FALSE(board->getUIComponentVisibled("btnWorldMap"));
    board->clear();
    EXPECT_TRUE(board->getUIComponentVisibled("btnWorldMap"));
    EXPECT_TRUE(board->getAllowClickUnit());
    EXPECT_EQ(-1, board->getSelectedSkill());
    EXPECT_FALSE(board->getGameIsPaused());
}

TEST_F(RTSTriggersBizTest, ClearingPromptMarkersTakesThemOffTheScreen) {
    platform::Node* layer = platform::Node::create();
    // The layer has no parent to hold it, so the test keeps its own reference until the final
    // release.
    layer->retain();
    RTSTriggersBiz* board = RTSTriggersBiz::shared();
    for (int i = 0; i < 3; ++i) {
        platform::Sprite* marker = platform::Sprite::create();
        layer->addChild(marker);
        board->addPromptRect(marker);
    }
    // A null marker is ignored, so the count below stays at 3.
    board->addPromptRect(nullptr);
    EXPECT_EQ(3u, board->getPromptRects().size());
    // Clearing does more than empty the list: each marker also leaves its parent, which is why the
    // layer ends with no children.
    board->clearPromptRect();
    EXPECT_TRUE(board->getPromptRects().empty());
    EXPECT_EQ(0u, layer->getChildrenCount());
    layer->release();
}

// The random unit type of scripts is one draw of the battle generator, so a replay with
// the same seed picks the same types.
TEST_F(RTSTriggersBizTest, RandomUnitTypesRepeatWithTheBattleSeed) {
    QVRandom* battle = QVGlobals::shared()->battleRandom;
    battle->init(77);
    std::vector<int32_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(RTSTriggersUtil::getRandUnitId());
    // Seeding again rewinds the sequence, so any hidden extra draw or other source of chance would
    // break the match.
    battle->init(77);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], RTSTriggersUtil::getRandUnitId());
    for (int32_t type : first) {
        EXPECT_TRUE(type == 302 || type == 303 || type == 304 || type == 310 || type == 314) << type;
    }
    // Pins the actual sequence for seed 77. Reordering the type table would still pass the repeat
    // check above but would change what a recorded seed produces, and it fails here.
    EXPECT_EQ((std::vector<int32_t>{314, 304, 304, 314, 314}), std::vector<int32_t>(first.begin(), first.begin() + 5));
}
