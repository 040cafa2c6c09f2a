#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "View/Dlg/QVAwardDlg.h"
#include "support/GatewayScreens.h"

using namespace Quarvel;
using testsupport::finishFirstLoading;
using testsupport::runLoadingToTheGameScene;

namespace {

// The loopback server tells the own base of gifts waiting ("rw"), in the handshake and in
// a build-mode load alike, until the last is received.
class LoopbackAwardsTest : public testsupport::GatewayTest {
protected:
    // The player's own base loaded in build mode: whether the answer tells of gifts.
    bool buildLoadTellsOfGifts() {
        send("base", "load", R"({"type": "build", "bt": 0, "userid": 0, "baseid": 0})");
        if (!tickAndAnswer() || recorder_->answers.empty() || !recorder_->answers.back()) return false;
        return recorder_->answers.back()->hasProperty("rw");
    }
};

TEST_F(LoopbackAwardsTest, TheOwnBaseTellsOfGiftsWhileTheyWait) {
    ASSERT_TRUE(finishFirstLoading());
    EXPECT_FALSE(QVAwardDlg::shared()->getIsShow()) << "no gift waits";
    EXPECT_FALSE(buildLoadTellsOfGifts());

    const std::string user = std::to_string(QVLoginUser::shared()->getUserId());
    ASSERT_TRUE(server_.seedGifts(R"({"userid": )" + user + R"(, "gifts": [{"id": 3, "t": 1, "c": 10}]})"));
    QVGameWorld::shared()->restart();
    ASSERT_TRUE(runLoadingToTheGameScene());
    EXPECT_TRUE(QVAwardDlg::shared()->getIsShow()) << "the handshake's base told of the gift";
    EXPECT_TRUE(buildLoadTellsOfGifts());

    send("gift", "reward", R"({"type": 2, "giftid": 0, "userid": )" + user + R"(, "baseid": 0})");
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_FALSE(buildLoadTellsOfGifts()) << "every gift received";
}

} // namespace
