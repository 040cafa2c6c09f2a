/*
 * Runs the user check under two device set-ups and reads back the network, billing, device and
 * language fields it reported.
 */
#include "Game/QVRetryUtil.h"

#include "Model/QVGoogleChannel.h"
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
    // Wifi and billing flip together, so two rows cover both values of each. With wifi on, the
    // access point's name follows "wifi."; with it off, the SIM type follows "carrier.".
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
