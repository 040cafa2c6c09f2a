/*
 * Exercises the bridge that answers calls to static Java methods. A method is looked up by class,
 * name and signature, which gives an id or 0, and is then called through that id with a list of
 * JavaArg values. Calls are recorded with their arguments, while persisted values and
 * notifications are kept in stores of their own. The bridge is one shared object, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Platform/Android/JavaBridge.h"

namespace {

using platform::JavaArg;
using platform::JavaBridge;

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { JavaBridge::shared().reset(); }
    void TearDown() override { JavaBridge::shared().reset(); }

    // Name and signature have to match together; otherwise the id is 0.
    JavaBridge::MethodId method(const char* name, const char* signature) {
        return JavaBridge::shared().getStaticMethodID(JavaBridge::kDeviceHelperClass, name, signature);
    }
};

TEST_F(JavaBridgeTest, PersistsValuesAndAnswersNullForUnknownKeys) {
    JavaBridge& java = JavaBridge::shared();
    auto getValue = method("getValue", "(Ljava/lang/String;)Ljava/lang/String;");
    auto setValue = method("setValue", "(Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(getValue, 0);
    ASSERT_NE(setValue, 0);

    // An unknown key gives no value at all, so a caller can tell it from a stored empty text.
    EXPECT_FALSE(java.callStaticStringMethod(getValue, {JavaArg::text("k")}).has_value());
    java.callStaticVoidMethod(setValue, {JavaArg::text("k"), JavaArg::text("v")});
    EXPECT_EQ(java.callStaticStringMethod(getValue, {JavaArg::text("k")}).value_or("?"), "v");
    EXPECT_EQ(java.persistedValue("k").value_or("?"), "v");

    // Two reads and one write, with the write in the middle. Looking into the store with
    // persistedValue is not a call and leaves no record.
    ASSERT_EQ(java.calls().size(), 3u);
    EXPECT_EQ(java.calls()[1].method, "setValue");
    EXPECT_EQ(java.calls()[1].arguments[1].stringValue, "v");
}

TEST_F(JavaBridgeTest, NotificationsAreKeptByIdAndCancelled) {
    JavaBridge& java = JavaBridge::shared();
    auto send = method("sendNotify", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    auto cancel = method("cancelNotify", "(I)V");
    // The arguments follow the signature: the id, three texts, then the delay in seconds.
    java.callStaticVoidMethod(send, {JavaArg::number(7), JavaArg::text(""), JavaArg::text("T"),
                                     JavaArg::text("first"), JavaArg::number(60)});
    java.callStaticVoidMethod(send, {JavaArg::number(7), JavaArg::text(""), JavaArg::text("T"),
                                     JavaArg::text("second"), JavaArg::number(90)});
    // The id is the key, so the second notification with id 7 replaces the first, message and
    // delay alike.
    ASSERT_EQ(java.notifications().size(), 1u);
    EXPECT_EQ(java.notifications().at(7).message, "second");
    EXPECT_EQ(java.notifications().at(7).delaySeconds, 90);
    java.callStaticVoidMethod(cancel, {JavaArg::number(7)});
    EXPECT_TRUE(java.notifications().empty());
}

TEST_F(JavaBridgeTest, RemovedMethodsAndClassesFailTheirLookUp) {
    JavaBridge& java = JavaBridge::shared();
    auto wifi = method("isWifiEnabled", "()Z");
    EXPECT_TRUE(java.callStaticBooleanMethod(wifi));
    java.setWifiEnabled(false);
    // The id found earlier sees the new setting without another lookup.
    EXPECT_FALSE(java.callStaticBooleanMethod(wifi));

    EXPECT_EQ(method("isWifiEnabled", "(I)Z"), 0) << "a wrong signature finds nothing";
    java.removeStaticMethod(JavaBridge::kDeviceHelperClass, "isWifiEnabled", "()Z");
    EXPECT_EQ(method("isWifiEnabled", "()Z"), 0);
    java.removeClass(JavaBridge::kDeviceHelperClass);
    EXPECT_FALSE(java.findClass(JavaBridge::kDeviceHelperClass));
    java.clearCalls();
    // With the class gone the lookup gives 0. Calling through 0 answers false and is not recorded,
    // which the cleared record makes visible.
    EXPECT_FALSE(java.callStaticBooleanMethod(method("isConnectedToNetwork", "()Z")));
    EXPECT_TRUE(java.calls().empty());

    java.reset();
    // The reset brings back the removed class and method under the same id, so an id held by a
    // caller stays valid.
    EXPECT_EQ(method("isWifiEnabled", "()Z"), wifi) << "method ids stay stable across resets";
}

// A long run keeps only the latest calls: the oldest tenth goes when the record is full.
TEST_F(JavaBridgeTest, TheRecordKeepsTheLatestCalls) {
    JavaBridge& java = JavaBridge::shared();
    auto setValue = method("setValue", "(Ljava/lang/String;Ljava/lang/String;)V");
    // The loop runs one call past the limit. With a limit of 1000, call 1001 would find the record
    // full, the oldest 100 would go, and 901 would stay, from "100" to "1000".
    for (size_t i = 0; i <= JavaBridge::kMaxCalls; ++i) {
        java.callStaticVoidMethod(setValue, {JavaArg::text("k"), JavaArg::text(std::to_string(i))});
    }
    const auto& calls = java.calls();
    ASSERT_EQ(JavaBridge::kMaxCalls - JavaBridge::kMaxCalls / 10 + 1, calls.size());
    EXPECT_EQ(std::to_string(JavaBridge::kMaxCalls / 10), calls.front().arguments[1].stringValue);
    EXPECT_EQ(std::to_string(JavaBridge::kMaxCalls), calls.back().arguments[1].stringValue);
    // Trimming touches the record alone; the stored value is still the last one written.
    EXPECT_EQ(java.persistedValue("k").value_or("?"), std::to_string(JavaBridge::kMaxCalls));
}

TEST_F(JavaBridgeTest, RemembersTheAttachedThread) {
    JavaBridge& java = JavaBridge::shared();
    EXPECT_FALSE(java.isAttachedThread());
    ASSERT_TRUE(java.attachCurrentThread());
    EXPECT_TRUE(java.isAttachedThread());
    // Starts as true so that the check passes only if the thread really wrote false. The join
    // makes sure it has done so before the value is read.
    bool otherIsAttached = true;
    std::thread([&] { otherIsAttached = java.isAttachedThread(); }).join();
    EXPECT_FALSE(otherIsAttached);
    java.setAttachFails(true);
    // A failing attach is reported even on a thread that was attached before.
    EXPECT_FALSE(java.attachCurrentThread());
}

} // namespace
