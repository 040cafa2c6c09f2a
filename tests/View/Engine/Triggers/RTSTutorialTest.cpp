#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "Engine/UI/RTSCurtain.h"
#include "View/Core/RTSNpcTalk.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVRetryUtil.h"
#include "Game/REQ_DATA.h"
#include "Platform/Draw/LayerColor.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "support/TutorialScreens.h"

using namespace Quarvel;

namespace {

class RTSTutorialTest : public testsupport::TutorialScreensTest {
protected:
    static unsigned events(const char* name) { return RTSTriggers::shared()->getNotifyCount(name); }
    static std::string activeIds() {
        std::string ids;
        for (const RTSConfig::RTSCfgTrigger* t : RTSTriggers::shared()->getActiveTriggers()) ids += t->id() + " ";
        return ids;
    }
    static std::vector<IRTSUnit*> riflemen() {
        std::vector<IRTSUnit*> found;
        for (IRTSUnit* unit : RTSUnitManager::shared()->getUnits()) {
            if (unit->getModel()->getType() == "302") found.push_back(unit);
        }
        return found;
    }
    static void touch() { tap(platform::Vec2(512, 200)); }
};

} // namespace

// The built tutorial played headless from "Startup" to its end: the black screen, the
// delayed first lesson with its riflemen, pointer, pause and the commander's two messages
// touched away, then the riflemen marked and sent on and the lesson's battle called; the
// first death in it wins the lesson, and home again the tutorial ends: its account creation
// reaches the start-up retrier and comes back as "OnUserCreated".
TEST_F(RTSTutorialTest, TheFixtureTutorialPlaysFromStartupToItsEnd) {
    QVLoginUser::shared()->setInTutorial(true);
    RTSTriggersConfiguration::shared()->startup();
    RTSTriggers::notify("Startup");
    RTSTriggers::notify("onHome");

    // The screen goes black at once and the player's taps are held back.
    EXPECT_FALSE(RTSTriggersBiz::shared()->getAllowClickUnit());
    EXPECT_EQ(255, RTSCurtain::shared()->getVeil()->getOpacity());
    EXPECT_EQ(1u, events("onCurtainFadeIn"));
    EXPECT_EQ("hello tut_attack tut_battle tut_deploy tut_done tut_first_kill tut_talked ", activeIds());
    ASSERT_EQ(1u, platform::AnalyticsSdk::shared().events().size());
    EXPECT_EQ("tutorial_start", platform::AnalyticsSdk::shared().events()[0].parameters.at("stepName"));

    // 2.5 s in the script wait 2 s.
    seconds(1.95f);
    EXPECT_TRUE(riflemen().empty());
    seconds(0.1f);
    ASSERT_EQ(5u, riflemen().size());
    for (IRTSUnit* unit : riflemen()) {
        EXPECT_EQ(attacker(), unit->getOwnerPlayer());
        const platform::Vec2 p = unit->getModel()->getPosition();
        EXPECT_TRUE(p.x >= 390 && p.x < 410 && p.y >= 290 && p.y < 310) << p.x << "," << p.y;
    }
    EXPECT_EQ(10001, RTSTriggerActionPromptUI::shared()->getCurrentTarget());
    EXPECT_TRUE(RTSTriggerActionPromptUI::shared()->isPrompt(10000));
    EXPECT_EQ("1.000000", QVStorage::shared()->getValue("COOKIE_tutorial_step"));
    EXPECT_TRUE(RTSTriggersBiz::shared()->getAllowClickUnit());
    EXPECT_TRUE(RTSTriggersBiz::shared()->getGameIsPaused());
    EXPECT_FALSE(RTSTriggersBiz::shared()->getUIComponentVisibled("btnWorldMap"));
    EXPECT_EQ("step_1", RTSNpcTalk::shared()->getCurrentKey());

    // The curtain lifts over a second while the commander speaks.
    seconds(1.1f);
    EXPECT_EQ(1u, events("onCurtainFadeOut"));
    EXPECT_EQ(0, RTSCurtain::shared()->getVeil()->getOpacity());

    // The player touches the two messages away.
    seconds(0.3f);
    touch();
    seconds(1.15f);
    EXPECT_EQ("step_2", RTSNpcTalk::shared()->getCurrentKey());
    EXPECT_TRUE(RTSTriggersBiz::shared()->getGameIsPaused());
    seconds(1.3f);
    const unsigned ordersBefore = RTSAudio::shared()->getNotifyCount();
    touch();
    seconds(1.15f);
    EXPECT_EQ(1u, events("onNpcTalkClose"));

    // The battle goes on, the riflemen are marked and sent to the centre.
    EXPECT_FALSE(RTSTriggersBiz::shared()->getGameIsPaused());
    EXPECT_EQ(5u, RTSTriggersBiz::shared()->getPromptRects().size());
    EXPECT_EQ(ordersBefore + 5, RTSAudio::shared()->getNotifyCount());
    EXPECT_TRUE(RTSTriggersBiz::shared()->getUIComponentVisibled("btnWorldMap"));
    EXPECT_EQ("hello tut_attack tut_battle tut_deploy tut_done tut_first_kill ", activeIds());
    // The lesson's battle waits two seconds.
    EXPECT_EQ(std::vector<std::string>{"tut_attack"}, RTSTriggerActionDelayCallTrigger::shared()->getTriggerIds());

    // The first rifleman that dies wins the lesson; the tutorial ends at home.
    RTSTriggersBiz::shared()->setUnit(riflemen()[0]);
    RTSTriggers::notify("onUnitDie");
    EXPECT_TRUE(RTSTriggersBiz::shared()->getPromptRects().empty());
    EXPECT_EQ("hello tut_attack tut_battle tut_deploy tut_done tut_home ", activeIds());
    EXPECT_EQ(RETRY_NONE, QVRetryUtil::shared()->getRetryType());
    RTSTriggers::notify("onHome");
    EXPECT_TRUE(RTSTriggersBiz::shared()->getPromptRects().empty());
    EXPECT_EQ(0, RTSTriggerActionPromptUI::shared()->getCurrentTarget());
    EXPECT_EQ("3.000000", QVStorage::shared()->getValue("COOKIE_tutorial_step"));
    EXPECT_EQ("done", RTSTriggersVariables::shared()->getVariable("tutorial_state", ""));
    EXPECT_EQ("hello tut_attack tut_battle tut_deploy tut_done ", activeIds());
    EXPECT_EQ(RETRY_USER_CREATE, QVRetryUtil::shared()->getRetryType());
    EXPECT_EQ(1u, QVGameWorld::shared()->getSaveNowCount());
    const REQ_DATA* request = QVGateway::shared()->getHead();
    ASSERT_NE(nullptr, request);
    EXPECT_EQ("user/create", request->mod + "/" + request->act);
    EXPECT_EQ("android", std::string(request->data->getString("o")));

    // The gateway hands the server's answer to the retrier; its timer carries it.
    QVData* answer = QVJson::decode("{\"code\": 0}");
    request->callback(answer);
    answer->release();
    EXPECT_TRUE(QVRetryUtil::shared()->advanceTime(0.025f));
    EXPECT_EQ(1u, events("OnUserCreated"));
    EXPECT_FALSE(QVLoginUser::shared()->isInTutorial());
    EXPECT_EQ(RETRY_NONE, QVRetryUtil::shared()->getRetryType());

    // A later death finds the tutorial over.
    RTSTriggers::notify("onUnitDie");
    EXPECT_EQ(1u, events("OnUserCreated"));
    EXPECT_EQ(1u, QVGateway::shared()->getQueueSize());
}
