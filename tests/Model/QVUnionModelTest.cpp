/*
 * Drives the union model against a scripted server: a test lays out the answers, calls a model
 * method with a callback, and lets tickAndAnswer bring the reply before it looks at the state.
 * Callbacks from record() gather their result codes in codes_, so a test can compare the whole
 * series at its end. The order of script, request, tick and check matters, because the checks read
 * what the answer left in the model. The last test needs no server and feeds configuration and
 * login data straight in.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVUnionModelFixture.h"

using namespace Quarvel;

namespace {

using QVUnionModelTest = QVUnionModelFixture;

// A refusal (code 3) must leave the local union as it was; the member list changes when the server
// answers 0.
TEST_F(QVUnionModelTest, RefusedLeaveDestroyAndKickKeepTheUnion) {
    model_->setUnionId(42);
    // The two union_kick answers are used up in order: the first kick is refused with 3, the
    // second succeeds with 0.
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"union_leave","code":3},{"match":"union_destroy","code":3},)"
                               R"({"match":"union_memberlist","fields":{"union":{"id":42,"n":"Owls"},)"
                               R"("meb":[{"id":8,"u":7,"n":"Bea","l":12,"p":1},{"id":20,"u":21,"n":"Cid","l":3}]}},)"
                               R"({"match":"union_kick","code":3},{"match":"union_kick","code":0}]})"));
    model_->quitUnion(recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(42, model_->getUnionId());
    model_->destroyUnion(recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(42, model_->getUnionId());
    // Loads the member list that the kicks work on. Its empty callback records nothing, so five
    // requests leave four codes in codes_.
    model_->getUnionDetal(recorder_, QVUnionModel::UnionCallback());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(2u, model_->getMyUnion()->members.size());
    // The member's u (21) goes before its id (20); swapped, the numbers would match no member of
    // the list.
    model_->kickPlayer(21, 20, recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(2u, model_->getMyUnion()->members.size());
    model_->kickPlayer(21, 20, recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1u, model_->getMyUnion()->members.size());
    EXPECT_EQ(1, model_->getMyUnion()->memberCount);
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{3, 3, 3, 0}), codes_);
}

TEST_F(QVUnionModelTest, RecommendedUnionsAndMembersInOrder) {
    std::string unions;
    for (int i = 0; i < 150; ++i) {
        // 37 and 150 share no factor, so the experiences are the numbers 0 to 149 once each, out
        // of order: 0, 37, 74, 111, 148, 35 and so on.
        unions += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i + 1) + ",\"n\":\"u" +
                  std::to_string(i) + "\",\"e\":" + std::to_string((i * 37) % 150) + "}";
    }
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"union_recommendlist","fields":{"unions":[)" + unions + "]}}]}"));
    std::vector<int> experience;
    model_->getRecommendUnions(recorder_, [&experience](QV_UNION_ERROR code, const std::vector<QVVoUnion*>& list) {
        EXPECT_EQ(0, code);
        for (QVVoUnion* u : list) experience.push_back(u->experience);
    });
    ASSERT_TRUE(tickAndAnswer());
    // 150 unions are sent, but the callback gets a list cut to 120.
    ASSERT_EQ(120u, experience.size());
    for (size_t i = 1; i < experience.size(); ++i) EXPECT_GE(experience[i - 1], experience[i]) << i;

    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"union_memberlist","fields":{"union":{"id":42,"n":"Owls"},)"
                               R"("meb":[{"id":1,"u":1,"n":"m5","l":5},{"id":2,"u":2,"n":"o3","l":3,"p":2},)"
                               R"({"id":8,"u":7,"n":"lead","l":1,"p":1},{"id":4,"u":4,"n":"m9","l":9},)"
                               R"({"id":5,"u":5,"n":"o8","l":8,"p":2}],"apl":[{"id":6,"n":"a2","l":2},{"id":9,"n":"a4","l":4}]}}]})"));
    std::string order;
    model_->getUnionDetal(recorder_, [&order](QV_UNION_ERROR, QVVoUnion* u) {
        for (QVVoPlayer* p : u->members) order += p->name + " ";
        for (QVVoPlayer* p : u->applicants) order += p->name + " ";
    });
    ASSERT_TRUE(tickAndAnswer());
    // Rank goes before level: p 1 leads in spite of level 1, then p 2 by falling level (8, 3),
    // then the rest (9, 5). Applicants follow in a list of their own, also by falling level (4,
    // 2).
    EXPECT_EQ("lead o8 o3 m9 m5 a4 a2 ", order);
    EXPECT_EQ(2, model_->getShownUnion()->officerCount);
    EXPECT_EQ("lead", model_->getShownUnion()->leaderName);
    EXPECT_EQ(1, model_->getPosition());
}

TEST_F(QVUnionModelTest, GiftsSortedReceivedAndCleared) {
    create("Wolves");
    const int unionId = model_->getUnionId();
    // The answer carries the id of the union just founded, so create has to run first.
    ASSERT_TRUE(server_.social("/_union_gifts", "{\"unionid\":" + std::to_string(unionId) +
                                                    R"(,"l":2,"e":30,"ne":90,"gifts":[{"gid":5,"t":1,"s":1,"rs":[]},)"
                                                    R"({"gid":9,"t":2,"s":0},{"gid":7,"t":3,"s":1,"rs":[],"ge":4}]})"));
    model_->getUnionGifts(recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    std::vector<int> ids;
    for (int i = 0; i < model_->getUnionGiftCount(); ++i) ids.push_back(model_->getUnionGiftByIndex(i)->getGiftID());
    // The gifts arrive as 5, 9, 7; both with s 1 come before the one with s 0.
    EXPECT_EQ((std::vector<int>{7, 5, 9}), ids);
    EXPECT_EQ(2, model_->getMyUnion()->getGiftLevel());
    EXPECT_EQ(nullptr, model_->getUnionGiftByIndex(3));

    model_->receiveUnionGifts("7", recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    ids.clear();
    for (int i = 0; i < model_->getUnionGiftCount(); ++i) ids.push_back(model_->getUnionGiftByIndex(i)->getGiftID());
    // The received gift 7 stays in the list but moves to the end, even behind gift 9.
    EXPECT_EQ((std::vector<int>{5, 9, 7}), ids);

    // Several ids travel as one comma-separated text, and their order need not match the list.
    model_->clearUnionGifts(1, "9,5", recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1, model_->getUnionGiftCount());
    EXPECT_EQ(7, model_->getUnionGiftByIndex(0)->getGiftID());
    // The first code comes from create, the other three from listing, receiving and clearing.
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{0, 0, 0, 0}), codes_);
}

// A threshold belongs to the level it opens: with 100 and 300, 99 is still level 1, 100 is level 2
// and 300 is level 3. Experience beyond the last threshold stays at the top level.
TEST_F(QVUnionModelTest, LevelsFromExperienceAndNames) {
    QVConfigs::shared()->setup(R"({"general":{"union":{"exp":[100,300]}}})");
    struct Case {
        int experience;
        int level;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (const Case& c : cases) {
        // Events pile up over the cases, so the count is taken anew before each lookup.
        const size_t events = platform::AnalyticsSdk::shared().events().size();
        EXPECT_EQ(c.level, model_->getLevelByExp(c.experience)) << c.experience;
        // The top level is reported to the analytics.
        const auto& after = platform::AnalyticsSdk::shared().events();
        ASSERT_EQ(events + (c.level == 3 ? 1 : 0), after.size()) << c.experience;
        if (c.level == 3) {
            EXPECT_EQ("unionMission", after.back().name);
            EXPECT_EQ("3", after.back().parameters.at("unionLevel"));
        }
    }
    EXPECT_EQ("images/icon/icon_box6.png", QVUnionModel::getUnionGiftImg(6));
    EXPECT_EQ("", QVUnionModel::getUnionGiftImg(7));

    QVData* login = QVJson::decode(R"({"unionid":42,"unionname":"Owls","flag":3,"leavedunion":1,"aplunion":[5,"x",9]})");
    model_->dealDataUnion(login, 0);
    // Released before the checks, so what they read must be held by the model itself.
    login->release();
    EXPECT_EQ(42, model_->getUnionId());
    EXPECT_EQ("Owls", model_->getMyUnion()->name);
    EXPECT_EQ(3, model_->getMyUnion()->flag);
    EXPECT_EQ(1, model_->getLeavedUnion());
    // The entry "x" is no number and is left out; the others keep their order.
    EXPECT_EQ((std::vector<int>{5, 9}), model_->getAppliedUnions());
}

} // namespace
