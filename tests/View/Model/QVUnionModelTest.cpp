/*
 * Sends union requests from QVUnionModel through the gateway to a test server and checks the
 * model's state, the tips and the codes that callers receive. A call queues one request and makes
 * the model busy; tickAndAnswer() then delivers it and its answer, after which the next call is
 * possible. The callbacks made by record() collect their codes in codes_, so an empty or unchanged
 * list shows that a caller heard nothing.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/GatewayScreens.h"
#include "support/fixtures/QVUnionModelFixture.h"

using namespace Quarvel;

namespace {

using testsupport::messageBoxShown;
using testsupport::openAMessageBox;

class QVUnionModelTest : public QVUnionModelFixture {
protected:
    // Gives an empty text when no tip was shown, so that a comparison fails plainly instead of
    // reading the back of an empty list.
    std::string lastTip() {
        const auto& tips = QVUIManager::shared()->getShownTips();
        return tips.empty() ? "" : tips.back().first;
    }
};

TEST_F(QVUnionModelTest, OneRequestAtATime) {
    model_->joinUnion(5, recorder_, record());
    model_->joinUnion(6, recorder_, record());
    EXPECT_EQ("Please wait", lastTip());
    const size_t tips = QVUIManager::shared()->getShownTips().size();
    bool heard = false;
    // A read while the join is under way is dropped: no tip, no place in the queue, and its
    // callback does not run later either.
    model_->getUnionDetal(recorder_, [&heard](QV_UNION_ERROR, QVVoUnion*) { heard = true; });
    EXPECT_EQ(tips, QVUIManager::shared()->getShownTips().size());   // a busy read is silent
    EXPECT_EQ(1u, gateway_->getQueueSize());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(model_->isBusy());
    EXPECT_EQ(1, unionRequests());
    EXPECT_FALSE(heard);
    // The server knows no union 5: the join failed.
    EXPECT_EQ("Request failed", lastTip());
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{1}), codes_);

    // This call is turned down before a request is made. The model must not stay busy after it, or
    // the next call would be told to wait.
    model_->modifyUnion(4, "x", 1, 1, recorder_, record());
    EXPECT_FALSE(model_->isBusy());
    EXPECT_EQ(0u, gateway_->getQueueSize());
}

TEST_F(QVUnionModelTest, CodesPassedThroughAndHandledHere) {
    model_->setUnionId(42);
    // The two answers for union_create are used up in order, 56 by the first call and 9 by the
    // second.
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"union_create","code":56},{"match":"union_create","code":9},)"
                               R"({"match":"union_upgrade","code":65},{"match":"union_destroy","code":60}]})"));
    model_->createUnion("Owls", "", recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    model_->createUnion("Owls", "", recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    // 56 reaches the caller as it is, while 9 arrives as the general failure -1.
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{56, -1}), codes_);

    // Code 65 is dealt with by a tip and leaves the union id at 42. Code 60, further down, sets
    // the id to 0 and closes the open message box.
    model_->upgradeUnion(recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ("Union changed", lastTip());
    EXPECT_EQ(42, model_->getUnionId());
    openAMessageBox();
    ASSERT_TRUE(messageBoxShown());
    model_->destroyUnion(recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, model_->getUnionId());
    EXPECT_FALSE(messageBoxShown());
    EXPECT_EQ(2u, codes_.size());   // 65 and 60 reached no callback
}

TEST_F(QVUnionModelTest, UnionIsCreatedListedAndLeftOnTheServer) {
    create("Wolves");
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{0}), codes_);
    const int unionId = model_->getUnionId();
    EXPECT_EQ(101, unionId) << "the id the server gave the new union";
    EXPECT_EQ("Wolves", model_->getMyUnion()->name);

    QVVoUnion* shown = nullptr;
    model_->getUnionDetal(recorder_, [&shown](QV_UNION_ERROR, QVVoUnion* u) { shown = u; });
    ASSERT_TRUE(tickAndAnswer());
    // The details of the player's own union come back as the model's own object, not as a second
    // copy.
    ASSERT_EQ(model_->getMyUnion(), shown);
    EXPECT_EQ(1, shown->memberCount);
    EXPECT_EQ("player7", shown->leaderName);
    EXPECT_TRUE(model_->isUnionLeader());

    // A name already taken: the server says 56. Its other answer, code 0 with an error,
    // is tipped with the name and the caller hears nothing.
    codes_.clear();
    // Purging ends the shared model, so model_ has to be fetched again before it is used. The
    // fresh model then acts for user 9, who is in no union.
    QVUnionModel::purge();
    model_ = QVUnionModel::shared();
    QVLoginUser::shared()->setUserId(9);
    create("Wolves");
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{56}), codes_);
    codes_.clear();
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"union_create","fields":{"error":1,"name":"Wolves"}}]})"));
    create("Wolves");
    EXPECT_EQ("Wolves is taken", lastTip());
    EXPECT_TRUE(codes_.empty());

    // The leader leaves; the union is gone on the server.
    QVUnionModel::purge();
    model_ = QVUnionModel::shared();
    QVLoginUser::shared()->setUserId(7);
    // The new model knows nothing of the union made earlier, so the leader's id is given back to
    // it before quitting.
    model_->setUnionId(unionId);
    model_->quitUnion(recorder_, record());
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ((std::vector<QV_UNION_ERROR>{0}), codes_);
    EXPECT_EQ(0, model_->getUnionId());
}

} // namespace
