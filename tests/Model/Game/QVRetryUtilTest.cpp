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
#include "support/fixtures/QVRetryUtilFixture.h"

namespace Quarvel {
namespace {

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
