/*
 * Checks the strip of unit groups shown in a battle, with its slots, the hero's skill face and the
 * auto and all-in toggles. Groups are filled through RTSAttack, and spawn() lands them when a test
 * needs units on the field; then the shared panel is shown and its slots are read or tapped. A tap
 * works on shared state: the selection in RTSUnitManager, the chosen group and skill in
 * RTSTriggersBiz and RTSAttack, and the pending action in QVReplayManager. Changes made behind the
 * panel's back show after tick() or updateSlots().
 */
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"

#include <gtest/gtest.h>

#include "Engine/Army/RTSAttack.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Game/QVABTest.h"
#include "Game/QVReplayManager.h"
#include "Platform/Draw/Label.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/OrbitCamera.h"
#include "support/BattleHudWorld.h"
#include "support/Taps.h"

namespace Quarvel {
namespace {

class QVBattleFieldUnitsPanelTest : public testsupport::BattleHudTest {
protected:
    // Adds the units one by one to a group. A negative quality leaves the default of ENTITY_DATA
    // in place.
    static void addUnits(int container, int type, int count, int quality = -1) {
        for (int i = 0; i < count; ++i) {
            ENTITY_DATA unit;
            unit.t = type;
            unit.c = 1;
            if (quality >= 0) unit.quality = quality;
            RTSAttack::shared()->addAttacker(container, unit);
        }
    }
    // Group 1, two riflemen led by hero 6009, landed with nothing selected: its hero.
    static RTSHero* landHeroGroup() {
        addUnits(1, 302, 2);
        addUnits(1, 6009, 1, 2);
        RTSAttack::shared()->spawn(1, platform::Vec2(600, 600));
        // Clears the selection after landing, so that a later choice of the group is the test's
        // own doing.
        RTSUnitManager::shared()->setSelect(false, 0);
        return RTSUnitManager::shared()->getHeroByContainer(1);
    }
    // Call it once the groups are filled. The one frame lets the panel settle before its slots are
    // read.
    QVBattleFieldUnitsPanel* showPanel() {
        QVBattleFieldUnitsPanel* panel = QVBattleFieldUnitsPanel::shared();
        scene_->addChild(panel);
        frame();
        return panel;
    }
    // Gives null for a group without a slot, as with a hero who stands alone.
    static QVBattleFieldUnitsPanelSlot* slotOf(QVBattleFieldUnitsPanel* panel, int container) {
        for (QVBattleFieldUnitsPanelSlot* slot : panel->getSlots())
            if (slot->getContainer() == container) return slot;
        return nullptr;
    }
    static std::string countOf(QVBattleFieldUnitsPanelSlot* slot) {
        auto* label = dynamic_cast<platform::Label*>(slot->member("lblUnitCount"));
        return label ? label->getString() : "<none>";
    }
    // Presses and releases at the middle of a node on screen.
    static void tapNode(platform::Node* node) {
        testsupport::tapCentreOf(node);
    }
};

TEST_F(QVBattleFieldUnitsPanelTest, AHeroAloneHasNoSlotAndAHeroGroupCountsItsSoldiers) {
    addUnits(1, 6009, 1, 2);            // a hero on its own
    addUnits(2, 302, 2);
    addUnits(2, 6009, 1, 3);            // two soldiers and their hero
    addUnits(3, 303, 1);
    QVBattleFieldUnitsPanel* panel = showPanel();
    ASSERT_EQ(2u, panel->getSlots().size());
    EXPECT_EQ(nullptr, slotOf(panel, 1));
    QVBattleFieldUnitsPanelSlot* heroes = slotOf(panel, 2);
    ASSERT_NE(nullptr, heroes);
    EXPECT_TRUE(heroes->isHeroic());
    // The hero is left out of the number: two soldiers and their hero count as 2.
    EXPECT_EQ(2, heroes->getCount());
    EXPECT_EQ("2", countOf(heroes));
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_WAITING, heroes->getStatus());
    // Slots stand 120 apart from 20 on. Group 1 has none, so group 3 takes the second place at 20
    // + 120 = 140, and the content is 20 + 2 x 120 = 260 wide.
    EXPECT_FLOAT_EQ(20, heroes->getPositionX());
    EXPECT_FLOAT_EQ(140, slotOf(panel, 3)->getPositionX());
    EXPECT_FLOAT_EQ(-110, heroes->getPositionY());
    EXPECT_FLOAT_EQ(260, panel->getSlotView()->getContent()->getContentSize().width);
}

TEST_F(QVBattleFieldUnitsPanelTest, FiveDeployedGroupsMaxOutTheRest) {
    for (int c = 1; c <= 6; ++c) addUnits(c, 302, 2);
    // Five of the six groups land, which reaches the limit, so the sixth is greyed although its
    // units are still waiting.
    for (int c = 1; c <= 5; ++c) RTSAttack::shared()->spawn(c, platform::Vec2(600, 600));
    ASSERT_EQ(5, RTSAttack::shared()->getSpawnContainerCount());
    // With nothing selected, the landed groups read as deployed and not as selected.
    RTSUnitManager::shared()->setSelect(false, 0);
    QVBattleFieldUnitsPanel* panel = showPanel();
    QVBattleFieldUnitsPanelSlot* last = slotOf(panel, 6);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_LIMIT, last->getStatus());
    EXPECT_TRUE(last->member("nodeTishi")->isVisible());
    EXPECT_EQ("Maxed out", dynamic_cast<platform::Label*>(last->member("lblTishi"))->getString());
    EXPECT_TRUE(last->member("imgSlotBg")->isGrey());
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_DEPLOYED, slotOf(panel, 1)->getStatus());
    EXPECT_FALSE(slotOf(panel, 1)->member("imgSlotBg")->isGrey());
}

TEST_F(QVBattleFieldUnitsPanelTest, AnEmptySlotStaysEmpty) {
    addUnits(1, 302, 2);
    QVBattleFieldUnitsPanel* panel = showPanel();
    QVBattleFieldUnitsPanelSlot* slot = slotOf(panel, 1);
    // Zero units empty the slot for good, although the group in RTSAttack still has its two.
    // Neither a later setSlot() nor a selection brings the slot back.
    slot->setSlot(1, 0, 0, -1);
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_EMPTY, slot->getStatus());
    EXPECT_EQ("0", countOf(slot));
    slot->setSlot(1, 2, 2, -1);
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_EMPTY, slot->getStatus()) << "later fills are ignored";
    EXPECT_EQ("0", countOf(slot));
    slot->setSelected(true, false);
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_EMPTY, slot->getStatus());
    // -1 means that no group is chosen for deployment.
    EXPECT_EQ(-1, QVBattleFieldUnitsPanel::getDropContainer()) << "an empty group is never chosen";
}

TEST_F(QVBattleFieldUnitsPanelTest, TappingTheArmedSkillFaceCancelsTheSkill) {
    RTSHero* hero = landHeroGroup();
    ASSERT_NE(nullptr, hero);
    QVBattleFieldUnitsPanel* panel = showPanel();
    QVBattleFieldUnitsPanelSlot* slot = slotOf(panel, 1);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(hero, slot->getHero());

    // Choosing the group selects its units and makes it the group to deploy.
    tapNode(slot->member("nodeClick"));
    EXPECT_EQ(1, QVBattleFieldUnitsPanel::getDropContainer());
    EXPECT_TRUE(slot->isSelected());
    EXPECT_EQ(QVBattleFieldUnitsPanelSlot::STATUS_SELECTED, slot->getStatus());
    EXPECT_EQ(1, RTSTriggersBiz::shared()->getSelectedGroup());

    // Brought up by hand, because this test is about cancelling and not about the energy that
    // normally turns the card.
    slot->member("nodeSkillClick")->setVisible(true);   // the skill face is up
    slot->selectSkill();
    ASSERT_TRUE(slot->isSkillArmed());
    // The skill is known by the hero's own type, 6009, and is noted in both places.
    EXPECT_EQ(6009, RTSAttack::shared()->getSelectSkillID());
    EXPECT_EQ(6009, RTSTriggersBiz::shared()->getSelectedSkill());
    tapNode(slot->member("nodeSkillClick"));
    // The two places have different values for no skill: 0 in RTSAttack and -1 in RTSTriggersBiz.
    EXPECT_EQ(0, RTSAttack::shared()->getSelectSkillID());
    EXPECT_EQ(-1, RTSTriggersBiz::shared()->getSelectedSkill());
    EXPECT_FALSE(slot->isSkillArmed());
}

// The skill face shows on the chosen hero slot once the hero's energy covers his skill's
// cost, and turns back to the unit face when the energy falls short again.
TEST_F(QVBattleFieldUnitsPanelTest, TheChosenHeroSlotTurnsToItsSkillOnceTheEnergyCoversTheCost) {
    // The battle's data is changed so that the hero's weapon costs 80 energy, which gives the
    // checks below a known price.
    RTSConfig::RTSCfgFile file = battleFile();
    for (RTSConfig::RTSCfgWeapon& weapon : *file.mutable_weapons()) {
        if (weapon.id() != "w_hero") continue;
        weapon.mutable_firecost()->set_type(RTSConfig::RTS_WEAPON_FIRE_COST_TYPE_ENERGY);
        weapon.mutable_firecost()->set_amount(80);
    }
    // The loaded configuration and its file data are dropped before the changed file is loaded, so
    // that the old cost cannot remain. The hero lands only after that.
    RTSConfiguration::purge();
    RTSConfiguration::clearFileData();
    loadDataFile(file);
    platform::FileUtils::shared().addSearchPath(QV_SOURCE_ASSETS, false);   // the layouts again
    RTSHero* hero = landHeroGroup();
    ASSERT_NE(nullptr, hero);
    QVBattleFieldUnitsPanel* panel = showPanel();
    QVBattleFieldUnitsPanelSlot* slot = slotOf(panel, 1);
    ASSERT_NE(nullptr, slot);

    // Exactly the cost is enough: 80 of 80 lights the ready mark. The model does not tell the
    // panel, so updateSlots() has to carry the new energy over.
    hero->getModel()->setEnergy(80);
    panel->updateSlots();
    EXPECT_TRUE(slot->member("imgSkillOk")->isVisible());
    EXPECT_FALSE(slot->isSkillFaceShown()) << "not while the group is not chosen";
    // The energy is already there, so choosing the group is all that was missing for the card to
    // turn.
    tapNode(slot->member("nodeClick"));
    EXPECT_TRUE(slot->isSkillFaceShown());
    EXPECT_TRUE(slot->member("nodeSkillClick")->isVisible());

    hero->getModel()->setEnergy(40);
    panel->updateSlots();
    // The bar shows the share of the cost, 40 / 80 = 0.5. The group is still chosen, so it is the
    // lack of energy that turns the card back.
    EXPECT_FLOAT_EQ(0.5f, slot->member("imgEnergy")->getScaleY());
    EXPECT_FALSE(slot->member("imgSkillOk")->isVisible());
    EXPECT_FALSE(slot->isSkillFaceShown());
    EXPECT_FALSE(slot->member("nodeSkillClick")->isVisible());
}

TEST_F(QVBattleFieldUnitsPanelTest, AutoOffDefendsAndIsRecordedAllInSelectsEveryone) {
    addUnits(1, 302, 2);
    addUnits(1, 6009, 1, 2);
    addUnits(2, 303, 1);
    RTSAttack::shared()->spawn(1, platform::Vec2(600, 600));
    RTSAttack::shared()->spawn(2, platform::Vec2(600, 700));
    // Recording is switched on before the taps, so that they leave a pending action to check.
    QVReplayManager::shared()->setRecording(true);
    QVBattleFieldUnitsPanel* panel = showPanel();
    panel->tick(1);
    ASSERT_TRUE(panel->member("img_auto")->isVisible());
    EXPECT_TRUE(panel->isAuto());

    tapNode(panel->member("img_auto"));
    EXPECT_FALSE(panel->isAuto());
    EXPECT_FALSE(QVABTest::shared()->autoBattle) << "remembered for later attacks";
    // Turning auto off is recorded as action 1; the all-in selection below leaves 3.
    EXPECT_EQ(1, QVReplayManager::shared()->getPendingAction());
    int soldiers = 0;
    // Structures, heroes and the other player's units are skipped, so the stance is checked on the
    // own soldiers alone.
    for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
        if (unit->isStructure() || unit->isHeroic() || unit->getOwnerPlayer() != RTSGame::shared()->getCurrentPlayer()) continue;
        EXPECT_EQ(QVBattleFieldUnitsPanel::kStanceDefend, unit->getModel()->getStance());
        ++soldiers;
    }
    // Two from group 1 and one from group 2. Without the count, the loop would also pass if it met
    // no soldier.
    EXPECT_EQ(3, soldiers) << RTSUnitManager::shared()->getUnits().size();
    EXPECT_TRUE(panel->member("img_nauto")->isVisible());
    EXPECT_FALSE(panel->member("img_auto_o")->isVisible());

    // All-in needs a start with nobody selected, and the tick lets the panel take note of that
    // before the tap.
    RTSUnitManager::shared()->setSelect(false, 0);
    panel->tick(1);
    ASSERT_FALSE(panel->isAllIn());
    tapNode(panel->member("img_allin"));
    EXPECT_TRUE(panel->isAllIn());
    EXPECT_TRUE(RTSUnitManager::shared()->isAllUnitSelected());
    EXPECT_EQ(3, QVReplayManager::shared()->getPendingAction()) << "the selection is recorded";
    for (QVBattleFieldUnitsPanelSlot* slot : panel->getSlots()) EXPECT_TRUE(slot->isSelected());
    EXPECT_TRUE(panel->member("img_isAllin")->isVisible());
}

TEST_F(QVBattleFieldUnitsPanelTest, TheRetreatGreysTheTogglesAndHidesTheStrip) {
    addUnits(1, 302, 2);
    QVBattleFieldUnitsPanel* panel = showPanel();
    panel->tick(1);
    EXPECT_FALSE(panel->member("img_auto")->isGrey());
    // The flag alone greys nothing; the toggles change at the next tick.
    RTSAttack::shared()->setRetreating(true);
    panel->tick(1);
    EXPECT_TRUE(panel->member("img_auto")->isGrey());
    EXPECT_TRUE(panel->member("img_allin")->isGrey());
    EXPECT_TRUE(panel->member("img_auto_o")->isGrey()) << "their pictures too";
    // The name reads like a question, but the call changes the panel: true hides the strip and
    // takes the toggle's tap away, false brings the strip back.
    panel->isRemoveBtnOuto(true);
    EXPECT_FALSE(panel->member("layoutScrollView")->isVisible());
    // The state is compared with the one before the tap, so the test does not depend on how auto
    // was set.
    const bool autoBefore = panel->isAuto();
    tapNode(panel->member("img_auto"));
    EXPECT_EQ(autoBefore, panel->isAuto()) << "no longer a button";
    panel->isRemoveBtnOuto(false);
    EXPECT_TRUE(panel->member("layoutScrollView")->isVisible());
}

TEST_F(QVBattleFieldUnitsPanelTest, TheCardTurnsOverTimedOrbits) {
    addUnits(1, 302, 2);
    QVBattleFieldUnitsPanel* panel = showPanel();
    QVBattleFieldUnitsPanelSlot* slot = slotOf(panel, 1);
    for (int i = 0; i < 16; ++i) frame();   // the entry's turn to the unit face is over
    slot->setSelected(true, true);
    EXPECT_FALSE(slot->isSkillFaceShown());
    // The logical state changes at once, while the pictures follow the animation: the skill face
    // counts as shown and can be clicked before the unit picture has gone. After 8 frames of 25 ms
    // the first turn is over and the pictures have changed places.
    slot->changeToSkill();
    EXPECT_TRUE(slot->isSkillFaceShown());
    EXPECT_TRUE(slot->member("nodeSkillClick")->isVisible());
    EXPECT_TRUE(slot->member("nodeImg")->isVisible()) << "the face turns away first";
    for (int i = 0; i < 8; ++i) frame();   // 0.2 s
    EXPECT_FALSE(slot->member("nodeImg")->isVisible());
    EXPECT_TRUE(slot->member("nodeImgSkill")->isVisible());
}

} // namespace
} // namespace Quarvel
