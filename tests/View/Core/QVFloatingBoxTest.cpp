/*
 * Checks the small box that pops up for a player: which buttons it offers, how it is laid out, and
 * what a touch on it does. A box is filled by init from a data record, placed, and then opened by
 * show with a mode number. There is one shared box, so its size, its record and its registered
 * touch nodes carry over from one init to the next, and several checks rest on that. Taps go
 * through the screen at the buttons' real positions instead of calling handlers.
 */
#include "View/Core/QVFloatingBox.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Foundation/QVData.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Platform/Draw/ControlButton.h"
#include "View/UI/v2/QVAbstractButton.h"
#include "View/UI/v2/QVLabelElement.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "support/UIWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class QVFloatingBoxTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const std::string icons = writablePath() + "assets/images/icon/";
        std::filesystem::create_directories(icons);
        testsupport::writePng(icons, "contentBack.png", 170, 150);
    }
    // A player record as the chat rows give it.
    static QVData* player(int baseId, int unionId) {
        auto* record = new QVData(QVData::DATA_TYPE_OBJECT);
        // The test keeps no reference of its own, so whoever wants the record beyond the frame has
        // to retain it.
        record->autorelease();
        record->set("title", "Kestrel");
        // An id of 0 means that the player has no base or no union, and the matching buttons stay
        // hidden.
        record->set("base_id", baseId);
        record->set("union_id", unionId);
        record->set("level", 17);
        record->set("user_id", 4242);
        record->set("union_name", "Iron Owls");
        return record;
    }
};

TEST_F(QVFloatingBoxTest, TheLayoutFollowsWhatTheRecordOffers) {
    // With both a base and a union, the title and the two base buttons sit 25 points higher than
    // with a base alone (55 to 80, 15 to 40, -35 to -10), which makes room for the union button at
    // -60. A unionY of 0 is only a filler for rows whose union button is hidden.
    struct Case {
        const char* label;
        int baseId, unionId;
        platform::Size background;
        float titleY;
        bool more, view, union_;
        float moreY, viewY, unionY;
    } cases[] = {
        {"base only", 77, 0, {160, 150}, 55, true, true, false, 15, -35, 0},
        {"neither keeps the size", 0, 0, {160, 150}, 55, false, false, false, 15, -35, 0},
        {"union only", 0, 5, {160, 100}, 25, false, false, true, 15, -35, -15},
        {"both", 77, 5, {160, 202}, 80, true, true, true, 40, -10, -60},
    };
    QVFloatingBox* box = QVFloatingBox::shared();
    // The rows run on the same box and their order counts: the second one expects the 160 x 150
    // that the first one left behind.
    for (const Case& c : cases) {
        box->init(player(c.baseId, c.unionId), false);
        EXPECT_EQ(c.background, box->getBackground()->getPreferredSize()) << c.label;
        EXPECT_EQ("Kestrel", box->getTitle()->getString()) << c.label;
        EXPECT_EQ(Vec2(13, c.titleY), box->getTitle()->getPosition()) << c.label;
        EXPECT_EQ(c.more, box->getMoreInfoButton()->isVisible()) << c.label;
        EXPECT_EQ(c.view, box->getViewButton()->isVisible()) << c.label;
        EXPECT_EQ(c.union_, box->getViewUnionButton()->isVisible()) << c.label;
        EXPECT_FLOAT_EQ(c.moreY, box->getMoreInfoButton()->getPositionY()) << c.label;
        EXPECT_FLOAT_EQ(c.viewY, box->getViewButton()->getPositionY()) << c.label;
        if (c.union_) {
            EXPECT_FLOAT_EQ(c.unionY, box->getViewUnionButton()->getPositionY()) << c.label;
        }
    }
    EXPECT_EQ("Visit", box->getViewButton()->getItemElement()->getTextContent());
    // The button's label keeps 5-point margins inside the asked 125 x 65.
    EXPECT_EQ(platform::Size(115, 55), box->getViewButton()->getContentSize());
    // Four inits have run on this box by now, so a count above three would show that init
    // registers the buttons again each time.
    EXPECT_EQ(3u, box->getTouchNodes().size()) << "each button registered once";
}

TEST_F(QVFloatingBoxTest, ATouchOutsideTheBoxHidesIt) {
    QVFloatingBox* box = QVFloatingBox::shared();
    box->init(player(77, 0), true);
    box->setPosition(300, 300);
    box->show(3);
    EXPECT_EQ(QVUILayers::shared()->tooltipLayer(), box->getParent());
    EXPECT_EQ(3, box->getMode());
    EXPECT_TRUE(box->getFlag());
    // The box is 150 high around its position, so a point 60 above the middle is within the 75 of
    // the upper half, yet above the upper button centred at +15.
    tap(Vec2(300, 360));   // inside, on no button
    EXPECT_TRUE(box->isVisible());
    tap(Vec2(900, 700));
    EXPECT_FALSE(box->isVisible());
    box->show(1);
    EXPECT_TRUE(box->isVisible());
    tap(centreOf(box->getMoreInfoButton()));
    EXPECT_FALSE(box->isVisible()) << "more info only closes the box";
    EXPECT_EQ(GAME_MODE_NONE, QVModeManager::shared()->getLoadingMode());
}

TEST_F(QVFloatingBoxTest, TheViewButtonVisitsThePlayersBase) {
    QVFloatingBox* box = QVFloatingBox::shared();
    box->init(player(77, 5), false);
    box->init(nullptr, false);   // no record: the held one stays
    box->setPosition(400, 300);
    box->show(0);
    // The record used here comes from the first init, as the null one after it must not have
    // cleared it.
    tap(centreOf(box->getViewButton()));
    EXPECT_FALSE(box->isVisible());
    QVBaseObject* target = QVAttack::shared()->getTarget();
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(77, target->getBaseId());
    EXPECT_EQ(17, target->getLevel());
    // The record carries no battle type, so -1 is what the visit itself sets.
    EXPECT_EQ(-1, target->getBattleType());
    EXPECT_EQ(4242, target->getUserId());
    EXPECT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getLoadingMode()) << "the view mode";
}

} // namespace
