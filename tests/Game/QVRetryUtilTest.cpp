#include "Game/QVRetryUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVJson.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/REQ_DATA.h"
#include "Platform/Core/Log.h"
#include "support/GatewayWorld.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

class QVRetryUtilTest : public testsupport::PlatformTest {
protected:
    static const REQ_DATA* last() {
        const REQ_DATA* head = QVGateway::shared()->getHead();
        return head;
    }
    static void answer(const char* json) {
        QVData* data = QVJson::decode(json);
        QVRetryUtil::shared()->onHttpResponse(data);
        data->release();
    }
};

} // namespace

// The end of the tutorial: the base is saved, then user/create goes out with the
// device's values and the player's server.
TEST_F(QVRetryUtilTest, TheUserCreateSavesTheBaseAndNamesTheDeviceAndServer) {
    QVDevice::setStartParameters(R"({"DeviceName": "Pixel 7 Pro", "Country": "DE"})");
    QVLoginUser::shared()->setInTutorial(true);   // the tutorial base's saves are answered locally
    QVLoginUser::shared()->setPlatformUserId("p-42");
    QVLoginUser::shared()->setServerId(3);
    QVRetryUtil* retry = QVRetryUtil::shared();
    retry->setRetryType(QVRetryUtil::RETRY_USER_CREATE);
    retry->sendRequest();
    EXPECT_EQ(1u, QVGameWorld::shared()->getSaveNowCount());
    const REQ_DATA* request = last();
    ASSERT_NE(nullptr, request);
    EXPECT_EQ("user/create", request->mod + "/" + request->act);
    EXPECT_EQ("p-42", std::string(request->data->getString("puid")));
    EXPECT_EQ("Pixel_7_Pro", std::string(request->data->getString("m")));
    EXPECT_EQ("DE", std::string(request->data->getString("r")));
    EXPECT_EQ(3, request->data->getInteger("sid"));
    EXPECT_TRUE(retry->isWaiting());
}

// A refused user create is sent again after 2, 4 and 8 s; after the fourth failure the
// count starts over. Nothing is sent without a kind.
TEST_F(QVRetryUtilTest, AFailedUserCreateIsRetriedWithAGrowingDelay) {
    QVRetryUtil* retry = QVRetryUtil::shared();
    EXPECT_FALSE(retry->advanceTime(10));
    retry->sendRequest();
    EXPECT_EQ(0u, retry->getSentCount());

    retry->setRetryType(QVRetryUtil::RETRY_USER_CREATE);
    retry->sendRequest();
    for (int failure = 1; failure <= 3; ++failure) {
        answer("{\"code\": 5}");
        EXPECT_FALSE(retry->advanceTime(0.025f));
        EXPECT_EQ(failure, retry->getRetries());
        const float wait = float(1 << failure);
        EXPECT_FALSE(retry->advanceTime(wait - 0.1f));
        EXPECT_EQ(unsigned(failure), retry->getSentCount()) << failure;
        retry->advanceTime(0.2f);
        EXPECT_EQ(unsigned(failure + 1), retry->getSentCount()) << failure;
    }
    answer("{\"code\": 5}");
    retry->advanceTime(0.025f);
    EXPECT_EQ(0, retry->getRetries());
    EXPECT_TRUE(platform::LogBuffer::contains("m_nRetry > MAX_RETRY_COUNT"));
}

// A good answer ends the tutorial and clears the retrier.
TEST_F(QVRetryUtilTest, AGoodAnswerEndsTheTutorial) {
    QVLoginUser::shared()->setInTutorial(true);
    QVRetryUtil* retry = QVRetryUtil::shared();
    retry->setRetryType(QVRetryUtil::RETRY_USER_CREATE);
    retry->sendRequest();
    answer("{\"code\": 0}");
    EXPECT_TRUE(retry->advanceTime(0.025f));
    EXPECT_FALSE(QVLoginUser::shared()->isInTutorial());
    EXPECT_EQ(2u, QVGameWorld::shared()->getSaveNowCount());
    EXPECT_EQ(QVRetryUtil::RETRY_NONE, retry->getRetryType());
    EXPECT_FALSE(retry->advanceTime(0.025f));
}

namespace {
class QVRetryUtilServerTest : public testsupport::GatewayTest {};
}

// Against the game server: the user create passes its checks, and its answer, carried by
// the timer, ends the tutorial and raises "OnUserCreated".
TEST_F(QVRetryUtilServerTest, TheServerAnswersTheUserCreateAndTheTutorialEnds) {
    RTSTriggers::notify("Startup");   // the engine counts the events it hears once armed
    QVLoginUser::shared()->setInTutorial(true);
    QVLoginUser::shared()->setPlatformUserId("device-7");
    QVLoginUser::shared()->setServerId(1);
    QVRetryUtil* retry = QVRetryUtil::shared();
    retry->setRetryType(QVRetryUtil::RETRY_USER_CREATE);
    retry->sendRequest();
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(1, serverRequestsOf("user"));
    bool done = false;
    for (int i = 0; i < 40 && !done; ++i) done = retry->advanceTime(0.025f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(QVLoginUser::shared()->isInTutorial());
    EXPECT_EQ(1u, RTSTriggers::shared()->getNotifyCount("OnUserCreated"));
}
