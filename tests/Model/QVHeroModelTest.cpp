/*
 * Checks the hero model over whole request round trips. A feed, an exchange or a star upgrade
 * takes the heroes it uses off the map at once, and the loopback server's answer decides whether
 * they stay away or come back. The server is seeded or scripted before the request, tickAndAnswer
 * carries it out, and the callback's results gather in results_. Draws and paid revives take
 * another path: they act at once and queue their request with the next save. The tables and sorted
 * lists are checked without the server.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVNetwork.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Model/QVHeroModel.h"
#include "Model/QVStore.h"
#include "Platform/Core/Clock.h"
#include "Platform/Network/HttpClient.h"
#include "support/BaseWorld.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

// The own base with heroes, and a gateway pointed at a fresh loopback server on which
// the player (an unknown session: the server's "guest") has the same heroes.
class QVHeroModelTest : public testsupport::BaseWorldTest {
protected:
    // The base world comes first, since the steps after it work on its singletons. The address is
    // set before anything is sent, and the timeouts bound a transfer that gets no reply.
    void SetUp() override {
        BaseWorldTest::SetUp();
        ::setenv("QV_SERVER_HASH", testsupport::testSigningValue(), 1);
        ASSERT_TRUE(server_.isRunning());
        QVGlobals::setServerBaseAddress(server_.baseUrl());
        platform::HttpClient::shared().setTimeoutForConnectMs(2000);
        platform::HttpClient::shared().setTimeoutForReadMs(5000);
        QVLoginUser::shared()->setSession("sess-1");
        QVData* base = record(R"({"userid": 7, "baseid": 8})");
        QVGameWorld::shared()->setup(base);
        base->release();
    }
    // The gateway goes first, so that nothing new is sent. Transfers still pending are then waited
    // for on the main thread, so that none of them finishes into a world already torn down.
    void TearDown() override {
        QVGateway::purge();
        testsupport::pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; });
        BaseWorldTest::TearDown();
    }

    // A hero of the player: {"id", "l", "exp", "q" (star)} and its quality grade.
    static RTSHero* hero(int id, int level = 1, int exp = 0, int star = 1, int quality = 0, int container = 0) {
        QVData* data = record("{\"t\": \"6009\", \"id\": " + std::to_string(id) + ", \"l\": " + std::to_string(level) +
                              ", \"exp\": " + std::to_string(exp) + ", \"q\": " + std::to_string(star) +
                              ", \"c\": " + std::to_string(container) + "}");
        RTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
        data->release();
        RTSHero* created = dynamic_cast<RTSHero*>(unit);
        // The quality is not part of the record built above, so it is set on the finished model.
        // The result is null if the factory gives no hero, which is why tests assert the heroes
        // they go on to use.
        if (created && created->getHeroModel()) created->getHeroModel()->setQuality(quality);
        return created;
    }
    // Sorted, so that tests compare which heroes are on the map and not the manager's order.
    static std::vector<int> heroIds() {
        std::vector<int> ids;
        for (RTSHero* h : RTSUnitManager::shared()->getHeroes()) ids.push_back(static_cast<int>(h->getModel()->getId()));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Keeps the order it is given, because the order of the model's lists is what the tests
    // compare.
    static std::vector<int> idsOf(const std::vector<RTSHero*>& heroes) {
        std::vector<int> ids;
        for (RTSHero* h : heroes) ids.push_back(static_cast<int>(h->getModel()->getId()));
        return ids;
    }
    // One second of the game for the gateway, then waits for the transfer in flight.
    bool tickAndAnswer() {
        // The clock has to move before the tick, which sends what is queued. A true result says
        // that the transfer has ended, not that the server agreed; that is read from results_ and
        // lastCode_.
        platform::Clock::advance(1.0);
        QVGateway::shared()->tick();
        return testsupport::pumpMainThreadUntil([] { return !QVGateway::shared()->getNetwork()->isInProc(); });
    }
    QVHeroModel::Callback recording() {
        // -99 marks a callback that came without an answer, apart from the -1 lastCode_ starts
        // with, which means that no callback ran. The callback writes into the fixture, so it may
        // not outlive the test.
        return [this](QV_HERO_REP result, QVData* answer) {
            results_.push_back(result);
            lastCode_ = answer ? answer->getInteger("code") : -99;
        };
    }
    static platform::Ref* target() { return QVGameWorld::shared(); }
    // The server's record of the guest player.
    QVData* guest() {
        players_ = QVJson::decode(server_.players().c_str());
        return players_ ? players_->getItem("guest") : nullptr;
    }
    ~QVHeroModelTest() override {
        if (players_) players_->release();
    }

    testsupport::LoopbackServer server_;
    std::vector<QV_HERO_REP> results_;
    int lastCode_ = -1;
    QVData* players_ = nullptr;
};

TEST_F(QVHeroModelTest, TheExperienceAndFeedingTables) {
    EXPECT_EQ(500, QVHeroModel::getHeroExp(0, 1));
    EXPECT_EQ(1800, QVHeroModel::getHeroExp(3, 1));
    EXPECT_EQ(75, QVHeroModel::getHeroExpByEat(0, 1));
    EXPECT_EQ(165, QVHeroModel::getHeroExpByEat(0, 2));
    // There is no step for level 0: both tables give 0 for it.
    EXPECT_EQ(0, QVHeroModel::getHeroExp(0, 0));
    EXPECT_EQ(0, QVHeroModel::getHeroExpByEat(2, 0));
    const struct {
        int experience;
        int level;
    } cases[] = {{499, 1}, {500, 2}, {501, 2}, {478499, 50}, {478500, 50}, {9000000, 50}};
    // A level begins exactly at its threshold: 499 is still level 1, and 500 is level 2. Level 50
    // is the ceiling, so 9000000 gives no more than 478499 does.
    for (const auto& c : cases) EXPECT_EQ(c.level, QVHeroModel::getHeroLvByExp(0, c.experience)) << c.experience;
}

TEST_F(QVHeroModelTest, TheListsSortByTheirKind) {
    // For feeding, the fed hero and the housed 6 drop out. That leaves 4 with quality 0, then 3
    // before 2, equal in quality and level but with 20 against 10 experience, and last 5 with
    // quality 2. The other list keeps all six: 5 and 6 lead with quality 2, and 4 comes before 1
    // by its level 9.
    RTSHero* fed = hero(1);
    hero(2, 3, 10, 1, 1);
    hero(3, 3, 20, 1, 1);
    hero(4, 9, 0, 1, 0);
    hero(5, 1, 0, 1, 2);
    hero(6, 1, 0, 1, 2, 56);   // housed in the barracks
    ASSERT_TRUE(fed);
    // Kind 2: lower quality first, then higher level, then more experience.
    EXPECT_EQ((std::vector<int>{4, 3, 2, 5}), idsOf(QVHeroModel::shared()->getCanEatHeros(fed)));
    // Kind 1 (nothing blocked) and kind 0: higher quality first.
    EXPECT_EQ((std::vector<int>{5, 6, 3, 2, 4, 1}), idsOf(QVHeroModel::shared()->getCanSettingHeros()));
    EXPECT_EQ(std::vector<int>{6009}, QVHeroModel::shared()->getHasBaseHeroTypes());
    // All six heroes share type 6009, so blocking that one type empties the list.
    QVConfigs::shared()->getItem(6009)->blocked = true;
    EXPECT_TRUE(QVHeroModel::shared()->getCanSettingHeros().empty());
}

TEST_F(QVHeroModelTest, AListOfOneOtherHeroComesUnsorted) {
    RTSHero* fed = hero(1);
    hero(2, 5);
    ASSERT_TRUE(fed);
    // The hero to be fed is never offered as its own food, which leaves a single entry here.
    EXPECT_EQ(std::vector<int>{2}, idsOf(QVHeroModel::shared()->getCanEatHeros(fed)));
}

TEST_F(QVHeroModelTest, TheStarMaterialsAreTheSameTypeAtMostAsHigh) {
    RTSHero* raised = hero(1, 1, 0, 2);
    hero(2, 1, 0, 2);
    hero(3, 1, 0, 3);
    hero(4, 1, 0, 1);
    // Star 2 is the limit set by the raised hero: 2 is equal and 4 is below, while 3 is above it.
    // The raised hero itself is not in the list.
    EXPECT_EQ((std::vector<int>{2, 4}), QVHeroModel::shared()->getUpgradeStarHero(raised));
}

TEST_F(QVHeroModelTest, AFedHeroTakesTheServersExperienceAndLevel) {
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "guest", "heroes": [{"id": 1, "t": 6009, "exp": 950},
        {"id": 2, "t": 6009}, {"id": 3, "t": 6009}]})"));
    RTSHero* fed = hero(1, 1, 950);
    hero(2);
    hero(3);
    // The eaten heroes leave the map when the request is queued, not when it is answered, so 1 is
    // already alone before the first tick.
    QVHeroModel::shared()->req_eatHeros(1, {2, 3}, 2, target(), recording());
    EXPECT_TRUE(QVHeroModel::shared()->isBusy());
    EXPECT_EQ(std::vector<int>{1}, heroIds());
    // Busy: a second request is ignored.
    QVHeroModel::shared()->req_eatHeros(1, {2}, 1, target(), recording());
    // Still one request: the busy model has turned the second feed away without queuing it. It
    // gets no callback either, as the single result below shows.
    EXPECT_EQ(1u, QVGateway::shared()->getQueueSize());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, results_.size());
    EXPECT_EQ(QV_HERO_REP_SUCCESS, results_[0]);
    EXPECT_FALSE(QVHeroModel::shared()->isBusy());
    // 950 and 1150 are 200 apart for two eaten heroes. The level rises with the same answer; until
    // then the fed hero keeps its old values.
    EXPECT_EQ(1150, static_cast<int>(fed->getHeroModel()->getExp()));
    EXPECT_EQ(2, static_cast<int>(fed->getModel()->getLevel()));
    EXPECT_EQ(std::vector<int>{1}, heroIds());
    QVData* player = guest();
    ASSERT_TRUE(player);
    EXPECT_EQ(1, player->getItem("heroes")->count());
}

TEST_F(QVHeroModelTest, AFeedTheServerRefusesBringsTheEatenHeroesBack) {
    // The server knows none of these heroes and answers code 1.
    RTSHero* fed = hero(1, 3, 950);
    // Level 2 and 40 experience differ from the defaults of hero(), so the level check at the end
    // can tell a restored hero from one made anew.
    hero(2, 2, 40);
    QVHeroModel::shared()->req_eatHeros(1, {2}, 1, target(), recording());
    EXPECT_EQ(std::vector<int>{1}, heroIds());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, results_.size());
    EXPECT_EQ(QV_HERO_REP_FAIL, results_[0]);
    EXPECT_EQ(1, lastCode_);
    EXPECT_EQ((std::vector<int>{1, 2}), heroIds());
    // The fed hero was not touched while waiting, so a refusal has nothing to take back from it.
    EXPECT_EQ(950, static_cast<int>(fed->getHeroModel()->getExp()));
    EXPECT_EQ(2, static_cast<int>(RTSUnitManager::shared()->getHero(2)->getModel()->getLevel()));
}

TEST_F(QVHeroModelTest, AFeedOfNoHeroIsIgnored) {
    hero(1);
    // An empty feed has to be dropped before the model marks itself busy. No answer would ever end
    // that state, and later requests would be ignored.
    QVHeroModel::shared()->req_eatHeros(1, {}, 0, target(), recording());
    EXPECT_FALSE(QVHeroModel::shared()->isBusy());
    EXPECT_EQ(0u, QVGateway::shared()->getQueueSize());
}

TEST_F(QVHeroModelTest, AFailedRedeemLeavesTheHeroesInPlace) {
    hero(1, 4, 300, 2);
    hero(2);
    // The script refuses this command with code 3 whatever heroes the server has, so lastCode_
    // shows that the server's own code reaches the callback.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "heroes_redeem", "code": 3}]})"));
    QVHeroModel::shared()->req_redeemHeros(6009, {1, 2}, target(), recording());
    // An exchange uses up all the heroes it names, unlike a feed, where the fed one stays on the
    // map.
    EXPECT_TRUE(heroIds().empty());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, results_.size());
    EXPECT_EQ(QV_HERO_REP_FAIL, results_[0]);
    EXPECT_EQ(3, lastCode_);
    EXPECT_EQ((std::vector<int>{1, 2}), heroIds());
    // They come back as they were.
    RTSHero* back = RTSUnitManager::shared()->getHero(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(4, static_cast<int>(back->getModel()->getLevel()));
    EXPECT_EQ(300, static_cast<int>(back->getHeroModel()->getExp()));
    EXPECT_EQ(2, static_cast<int>(back->getHeroModel()->getStarLv()));
}

TEST_F(QVHeroModelTest, ARedeemGivesTheServersNewHero) {
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "guest", "heroes": [{"id": 1, "t": 6009}, {"id": 2, "t": 6009}]})"));
    hero(1);
    hero(2);
    // The type asked for has to differ from 6009, the type of both heroes given: the server
    // refuses an exchange for their own type.
    QVHeroModel::shared()->req_redeemHeros(6010, {1, 2}, target(), recording());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, results_.size());
    EXPECT_EQ(QV_HERO_REP_SUCCESS, results_[0]);
    // The new hero takes the id the client offered: the next free one.
    EXPECT_EQ(std::vector<int>{3}, heroIds());
}

// The server takes only heroes of the kind each call consumes: none serving in an army,
// no copy of the type an exchange gives.
TEST_F(QVHeroModelTest, TheServerRefusesHeroesTheCallDoesNotTake) {
    struct Case {
        const char* what;
        int heroType;   // of the exchange; 0 feeds hero 1
        std::vector<int> ids;
    };
    // Hero 3 is in container 5 on both sides and so counts as serving in an army. The second row
    // pairs it with the free hero 2: one unfit hero is enough to refuse the whole list.
    const Case cases[] = {{"an exchange for their own type", 6009, {2}},
                          {"an exchange of a hero in an army", 6010, {2, 3}},
                          {"a feed of a hero in an army", 0, {3}}};
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "guest", "heroes": [{"id": 1, "t": 6009}, {"id": 2, "t": 6009},
                                                                    {"id": 3, "t": 6009, "c": 5}]})"));
    hero(1);
    hero(2);
    hero(3, 1, 0, 1, 0, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one model, one server and the same three heroes, so results are cleared,
        // and each refusal has to restore everything before the next row can run.
        results_.clear();
        if (c.heroType) {
            QVHeroModel::shared()->req_redeemHeros(c.heroType, c.ids, target(), recording());
        } else {
            QVHeroModel::shared()->req_eatHeros(1, c.ids, static_cast<int>(c.ids.size()), target(), recording());
        }
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(1u, results_.size());
        EXPECT_EQ(QV_HERO_REP_FAIL, results_[0]);
        EXPECT_EQ(1, lastCode_);
        EXPECT_EQ((std::vector<int>{1, 2, 3}), heroIds());
        QVData* stored = guest() ? guest()->getItem("heroes") : nullptr;
        ASSERT_NE(nullptr, stored);
        EXPECT_EQ(3, stored->count()) << "the server keeps them all";
    }
}

TEST_F(QVHeroModelTest, AnUnansweredUpgradeBringsTheMaterialsBackWithoutACallback) {
    RTSHero* raised = hero(1, 1, 0, 1);
    hero(2, 1, 0, 1);
    // The delay holds the answer back in real time, while the loop below lets game seconds pass at
    // once. The gateway therefore gives up before the server speaks.
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "heroes_upgrade", "delay": 2}]})"));
    QVHeroModel::shared()->req_upgradeStar(raised, target(), recording());
    EXPECT_EQ(std::vector<int>{1}, heroIds());
    // One tick more than the timeout: the first sends the request, and the rest let the full
    // waiting time run out.
    for (int i = 0; i <= QVGateway::REQUEST_TIMEOUT_TICKS; ++i) {
        platform::Clock::advance(1.0);
        QVGateway::shared()->tick();
    }
    // This is where a time-out differs from a refusal, which does call back. The caller hears
    // nothing, yet the model has to be free again and the material back on the map.
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(QVHeroModel::shared()->isBusy());
    EXPECT_EQ((std::vector<int>{1, 2}), heroIds());
}

TEST_F(QVHeroModelTest, AnUpgradeRaisesTheStar) {
    ASSERT_TRUE(server_.seedPlayer(R"({"puid": "guest", "heroes": [{"id": 1, "t": 6009, "q": 2}, {"id": 2, "t": 6009}]})"));
    RTSHero* raised = hero(1, 1, 0, 2);
    hero(2, 1, 0, 1);
    // The call names no materials. The model picks them itself, here hero 2, which has the same
    // type and a star no higher than the raised hero's 2.
    QVHeroModel::shared()->req_upgradeStar(raised, target(), recording());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, results_.size());
    EXPECT_EQ(QV_HERO_REP_SUCCESS, results_[0]);
    EXPECT_EQ(3, static_cast<int>(raised->getHeroModel()->getStarLv()));
    EXPECT_EQ(std::vector<int>{1}, heroIds());
}

TEST_F(QVHeroModelTest, ADrawPaidAsResourcesFundsPastFullStoragesAndQueuesTheDraw) {
    QVGameWorld* world = QVGameWorld::shared();
    world->setCapacity(0, 100);
    // The storage is full at 100 of 100. The draw's 500 still goes in whole and makes 600, so this
    // income is not cut to the capacity.
    world->setResurce(0, 100);
    QVData* offer = record(R"({"id": 6009, "level": 2, "r": {"r1": 500, "r2": 0, "r3": 0}})");
    QVPreloadedData::shared()->set("hero_one_draw", offer);
    offer->release();
    QVData* shown = nullptr;
    // The callback runs before req_lottery returns, since no tick follows and its result is read
    // at once. It keeps a clone, which belongs to the test and is released below.
    QVHeroModel::shared()->req_lottery(HERO::HERO_LOTTERY_ONE, target(), [&shown](QV_HERO_REP, QVData* result) {
        shown = result->clone();
    });
    EXPECT_EQ(600, world->getResource(0));
    ASSERT_EQ(1u, QVHeroModel::shared()->getLotteryHeros().size());
    // The hero is listed as drawn although the draw paid in resources, so it carries the flag that
    // keeps it out of the save.
    EXPECT_TRUE(QVHeroModel::shared()->getLotteryHeros()[0]->isNoSave());
    ASSERT_TRUE(shown);
    EXPECT_EQ(2, shown->getInteger("type"));
    EXPECT_TRUE(shown->getBoolean("getcard"));
    EXPECT_EQ(500, shown->getItem("res")->getInteger("r1"));
    shown->release();
    // The draw is not sent on its own but waits among the requests that go before a save. It names
    // the user, the 7 from the base record.
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    QVData* queued = QVPreSaveRequest::shared()->getRequest(0);
    EXPECT_STREQ("heroes2", queued->getString("mod"));
    EXPECT_STREQ("lottery", queued->getString("act"));
    EXPECT_EQ(7, queued->getInteger("user_id"));
    // The preloaded offer is used up by the draw, so it cannot pay out a second time.
    EXPECT_EQ(nullptr, QVPreloadedData::shared()->getHeroLottery(2));
}

// The last draw's heroes are those still in the battle: a start of the game again (or a
// feed) takes them off, and nothing may reach them afterwards.
TEST_F(QVHeroModelTest, TheLastDrawListsOnlyHeroesStillInTheBattle) {
    QVData* offer = record(R"({"id": 6009, "level": 2})");
    QVPreloadedData::shared()->set("hero_one_draw", offer);
    offer->release();
    // This offer has no "r", so nothing is paid as resources. The draw also has to work without a
    // target and a callback.
    QVHeroModel::shared()->req_lottery(HERO::HERO_LOTTERY_ONE, nullptr, nullptr);
    ASSERT_EQ(1u, QVHeroModel::shared()->getLotteryHeros().size());
    RTSHero* drawn = QVHeroModel::shared()->getLotteryHeros()[0];
    RTSUnitManager::shared()->removeHeroes({drawn->getModel()->getId()});
    // Draining lets go of what the pool still holds, so the list is read after the removed hero
    // may have been destroyed. A pointer kept in the list would then lead to freed memory.
    platform::AutoreleasePool::shared().drain();
    EXPECT_TRUE(QVHeroModel::shared()->getLotteryHeros().empty());
    RTSHero* kept = hero(5);
    // A null entry is dropped when the list is set, so readers of the list need no check for it.
    QVHeroModel::shared()->setLotteryHeros({kept, nullptr});
    EXPECT_EQ(std::vector<RTSHero*>{kept}, QVHeroModel::shared()->getLotteryHeros());
}

TEST_F(QVHeroModelTest, ARevivePaidForBringsTheHeroBackAndOneUnpaidDoesNot) {
    RTSHero* fallen = hero(1);
    ASSERT_TRUE(fallen);
    fallen->getHeroModel()->setReviveCD(120);
    fallen->getModel()->setAlive(false);
    // The price for these 120 seconds is 5 credits: with 4 the hero stays down, and with 5 it
    // rises and leaves 0.
    QVLoginUser::shared()->setCredits(0, 4);
    EXPECT_EQ(120, QVHeroModel::shared()->req_revive(1));
    EXPECT_FALSE(fallen->getModel()->isAlive());
    QVLoginUser::shared()->setCredits(0, 5);
    // The result is 120 again, as for the unpaid try: it is the waiting time found at the call,
    // not a sign of success. Whether the revive happened shows in the hero's own state.
    EXPECT_EQ(120, QVHeroModel::shared()->req_revive(1));
    EXPECT_TRUE(fallen->getModel()->isAlive());
    EXPECT_EQ(0, static_cast<int>(fallen->getHeroModel()->getReviveCD()));
    EXPECT_EQ(0, QVHeroModel::shared()->getReviveHeroId());
    EXPECT_EQ(0, QVLoginUser::shared()->getCredits());
    // One request after two tries: the unpaid one queued nothing.
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    EXPECT_STREQ("BHEROT", QVPreSaveRequest::shared()->getRequest(0)->getString("code"));
}

} // namespace
