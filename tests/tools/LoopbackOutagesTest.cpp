#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVData.h"
#include "Game/QVNetwork.h"
#include "support/GatewayWorld.h"

namespace {

using Quarvel::QVData;

// A scripted outage: the server takes the request and goes down under it.
class LoopbackOutagesTest : public testsupport::SignedInGatewayTest {};

} // namespace

// A dropped request reaches its caller as a transport failure with no answer; the server
// saw it, and the next request is answered as usual.
TEST_F(LoopbackOutagesTest, ADroppedRequestIsATransportFailure) {
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "gift_get", "drop": true}]})"));
    QVData* answer = answerOf("gift", "get", R"({"userid": 7, "baseid": 8})");
    ASSERT_NE(nullptr, answer);
    const int noAnswer = Quarvel::QVNetwork::CODE_NO_ANSWER;
    EXPECT_EQ(noAnswer, answer->getInteger("code"));
    answer = answerOf("gift", "get", R"({"userid": 7, "baseid": 8})");
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(0, answer->getInteger("code"));
    EXPECT_NE(nullptr, answer->getItem("infos"));
    QVData* seen = serverRequests();
    ASSERT_NE(nullptr, seen);
    EXPECT_EQ(2, seen->count());
    seen->release();
}
