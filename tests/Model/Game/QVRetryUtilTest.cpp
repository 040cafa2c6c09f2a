#include "Game/QVRetryUtil.h"

#include <filesystem>
#include <string>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVLocalFile.h"
#include "Game/QVFatalErrorManager.h"
#include "Game/QVReplayManager.h"
#include "Model/QVGoogleChannel.h"
#include "Game/QVPlatform.h"
#include "Game/QVRechargeProc.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/TextureCache.h"
#include "Platform/Files/FileUtils.h"
#include "support/GatewayWorld.h"
#include "support/ImageFiles.h"

namespace Quarvel {
namespace {

// The handshake against the loopback server: the gateway ticks once a virtual second, the
// handshake's timer every frame of a quarter second.
class QVRetryUtilTest : public testsupport::GatewayTest {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        GatewayTest::SetUp();
        platform::JavaBridge::shared().reset();
        retry_ = QVRetryUtil::shared();
    }
    void TearDown() override {
        platform::JavaBridge::shared().reset();
        GatewayTest::TearDown();
    }
    void startCheck() {
        retry_->setRetryType(RETRY_USER_CHECK);
        retry_->sendRequest();
    }
    // The gateway sends the queued request and its answer reaches the handshake.
    void answer() {
        ASSERT_EQ(1u, gateway_->getQueueSize());
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_TRUE(retry_->isAnswered());
    }
    // Frames until the handshake queues a request again; the frames it took (0: none
    // within the limit).
    int framesUntilResent(int limit) {
        for (int i = 1; i <= limit; ++i) {
            retry_->advanceTime(kFrame);
            if (gateway_->getQueueSize() > 0) return i;
        }
        return 0;
    }
    // The fields of the last request to the module and action the server saw.
    std::string lastField(const char* act, const char* field) {
        QVData* requests = serverRequests();
        std::string value;
        for (int i = 0; requests && i < requests->count(); ++i) {
            QVData* fields = requests->getItem(i)->getItem("fields");
            if (std::string("user") == fields->getString("mod") && std::string(act) == fields->getString("act")) {
                value = fields->hasProperty(field) ? fields->getString(field) : "<none>";
            }
        }
        if (requests) requests->release();
        return value;
    }
    // A JSON configuration text of exactly the size.
    static std::string configOfSize(size_t size) {
        const std::string head = R"({"flags":{"savedelay":2},"pad":")";
        const std::string tail = R"("})";
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    }
    // A user check whose store answer is changed: the members laid over and taken out.
    void scriptCheck(const std::string& fields, const std::string& drop = "[]") {
        ASSERT_TRUE(server_.script(R"({"answers":[{"match":"user_check","store":true,"fields":)" + fields +
                                   R"(,"drop":)" + drop + "}]}"));
    }

    QVRetryUtil* retry_ = nullptr;
};

TEST_F(QVRetryUtilTest, UserCheckTellsTheNetworkAndBillingSupport) {
    struct Case {
        bool wifi;
        bool billing;
        const char* network;
        const char* iap;
    };
    QVDevice::setStartParameters(R"({"Language":"en","WifiApn":"home-ap","SimType":"Vodafone","DeviceName":"Pixel 7"})");
    for (const Case& c : {Case{true, true, "wifi.home-ap", "yes"}, Case{false, false, "carrier.Vodafone", "no"}}) {
        platform::JavaBridge::shared().setWifiEnabled(c.wifi);
        QVPlatform::shared()->init();   // the Google channel, chosen once
        QVGoogleChannel::shared()->setBillingSupport(c.billing);
        startCheck();
        answer();
        EXPECT_EQ(c.network, lastField("check", "network"));
        EXPECT_EQ(c.iap, lastField("check", "iap"));
        EXPECT_EQ("Pixel 7", lastField("check", "m"));
        EXPECT_EQ("en", lastField("check", "l"));
    }
}

} // namespace
} // namespace Quarvel
