/*
 * Checks that initSDK gives the support SDK an identifier made of server id and user id, and does
 * so once until purge() resets the device.
 */
#include <gtest/gtest.h>

#include "Game/QVLoginUser.h"
#include "support/fixtures/QVDeviceFixture.h"

namespace {

// The device's SDKs told who the game's signed-in player is.
using QVDeviceTest = QVDeviceFixture;

TEST_F(QVDeviceTest, SupportSdkGetsThePlayersIdentityOncePerProcess) {
    platform::SupportSdk& support = platform::SupportSdk::shared();
    Quarvel::QVLoginUser* user = Quarvel::QVLoginUser::shared();
    user->setServerId(12);
    user->setUserId(345678);
    QVDevice::initSDK();
    EXPECT_EQ(support.userIdentifier(), "qv2-12-345678");

    // With new ids, a second identification would show as "qv2-3-99".
    user->setServerId(3);
    user->setUserId(99);
    QVDevice::initSDK();
    QVDevice::initSDK();
    EXPECT_EQ(support.userIdentifier(), "qv2-12-345678") << "later calls do nothing";
    EXPECT_EQ(support.callsOf("setUserIdentifier").size(), 1u);

    QVDevice::purge();   // a new process
    QVDevice::initSDK();
    // The SDK's call log survives purge(), so the count goes from 1 to 2.
    ASSERT_EQ(support.callsOf("setUserIdentifier").size(), 2u);
    EXPECT_EQ(support.userIdentifier(), "qv2-3-99");
}

} // namespace
