/*
 * Drives the HTTP transport on its own: a call goes out through the shared HTTP client, its
 * completion arrives while the main thread is pumped, and the callback stores the status and the
 * answer. The tests look at both ends, at what the callback was given and at the server's own
 * record of the request. The transport carries one request at a time, so isInProc() has to turn
 * false before an outcome is read or another call is made. Connect and read time-outs belong to
 * the shared client and outlast a single network object, so they are set again for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GatewayWorld.h"
#include "support/RawHttpServer.h"

namespace {

using Quarvel::QVConfigs;
using Quarvel::QVData;
using Quarvel::QVJson;
using Quarvel::QVNetwork;

// The transport alone, against the loopback server.
class QVNetworkTest : public testsupport::GatewayTest {
protected:
    // The base fixture goes first, because the callback registered here needs its recorder. The
    // recorder takes only the answer, so the lambda keeps the status beside it.
    void SetUp() override {
        GatewayTest::SetUp();
        network_ = new QVNetwork(30, 60);
        platform::HttpClient::shared().setTimeoutForConnectMs(2000);
        platform::HttpClient::shared().setTimeoutForReadMs(5000);
        network_->setResponseCallback(recorder_, [this](int status, QVData* answer) {
            status_ = status;
            recorder_->onAnswer(answer);
        });
    }
    // A request still in flight is dropped first. The callback goes next, since its lambda
    // captures this fixture and the recorder, and neither may be reached once they are torn down.
    void TearDown() override {
        network_->clear();
        network_->setResponseCallback(nullptr, QVNetwork::ResponseCallback());
        network_->release();
        GatewayTest::TearDown();
    }
    // The fields of a complete game call that the server answers without a signature.
    static QVNetwork::Fields gameCall() {
        // These four fields are a minimum the server accepts: without "v" it refuses the call. The
        // encoding test also counts on there being four.
        return {{"mod", "store"}, {"act", "purchase2"}, {"v", "1.0.0"}, {"lt", "1767225600"}};
    }
    // A size of 0 means no compression at all, so even a body of 5000 bytes goes out plain.
    void setGzipSize(int size) {
        QVConfigs::shared()->setup("{\"flags\":{\"gzip_size\":" + std::to_string(size) + "}}");
    }
    // Calls with one field, waits for the completion and answers the server's record of it.
    QVData* callAndWait(const QVNetwork::Fields& fields, const std::string& url) {
        // A started call returns a positive number. EXPECT is used because the ASSERT macros
        // return without a value, which a function with a result does not allow.
        EXPECT_GT(network_->call(&fields, url.c_str()), 0);
        EXPECT_TRUE(testsupport::pumpMainThreadUntil([this] { return !network_->isInProc(); }));
        QVData* seen = serverRequests();
        // The server's list grows with every request, so the last item belongs to this call. It is
        // cloned because the list is released before returning; the caller must release the clone,
        // and gets null when nothing was recorded.
        QVData* last = seen && seen->count() > 0 ? seen->getItem(seen->count() - 1)->clone() : nullptr;
        if (seen) seen->release();
        return last;
    }

    QVNetwork* network_ = nullptr;
    // Status of the latest completion: the HTTP status, or -1 when no usable HTTP answer arrived.
    int status_ = 0;
};

// The setting is a strict limit: with 1000, a body of 1000 bytes goes plain and one of 1001 is
// compressed. A compressed request says so with "_g=1" in its address, joined by "&" when a query
// is already there. Payment callbacks are exempt whatever their length.
TEST_F(QVNetworkTest, BodiesAboveTheSettingAreCompressed) {
    struct Case {
        const char* label;
        int gzipSize;
        size_t bodyLength;   // "a=" and the value
        const char* path;
        bool compressed;
        const char* query;   // as the server received it
    };
    const Case cases[] = {
        {"no setting", 0, 5000, "/form.php", false, ""},
        {"exactly at the setting", 1000, 1000, "/form.php", false, ""},
        {"one byte above", 1000, 1001, "/form.php", true, "_g=1"},
        {"an address with a query", 1000, 1001, "/form.php?server=2", true, "server=2&_g=1"},
        {"an address with a query, not compressed", 1000, 1000, "/form.php?server=2", false, "server=2"},
        {"payment callbacks never", 1000, 5000, "/payment/pay_callback_google_v3.php", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setGzipSize(c.gzipSize);
        // The name and "=" take two bytes, so a length of 1001 needs 999 letters. The letter x is
        // not changed by URL encoding, so the encoded body has exactly the wanted length.
        QVNetwork::Fields fields{{"a", std::string(c.bodyLength - 2, 'x')}};
        size_t rawLength = c.bodyLength;
        if (std::string(c.path).find("pay_callback_") != std::string::npos) {
            // A receipt carries its own fields too: "&name=value" each.
            const QVNetwork::Fields receipt{{"user_id", "7"}, {"sid", "1"}, {"receipt", "r"}, {"currency", "USD"},
                                            {"v", "1.0.0"}};
            // For example "&user_id=7" adds 1 + 7 + 1 + 1 = 10 bytes. The five fields add 47, so
            // the payment body is 5047 bytes long.
            for (const auto& field : receipt) rawLength += 1 + field.first.size() + 1 + field.second.size();
            fields.insert(receipt.begin(), receipt.end());
        }
        QVData* seen = callAndWait(fields, server_.baseUrl() + c.path);
        ASSERT_NE(nullptr, seen);
        EXPECT_FALSE(seen->hasProperty("refused")) << seen->getString("refusal");
        EXPECT_EQ(c.compressed, seen->getBoolean("compressed"));
        EXPECT_EQ(std::string(c.query), seen->getString("query"));
        // The raw length is that of the body before compression, so the same figure is expected
        // whether or not the request was compressed.
        EXPECT_EQ(static_cast<int>(rawLength), seen->getInteger("raw_length"));
        EXPECT_EQ(static_cast<int>(c.bodyLength - 2), static_cast<int>(std::string(seen->getItem("fields")->getString("a")).size()));
        EXPECT_EQ(std::string("application/x-www-form-urlencoded"), seen->getString("content_type"));
        seen->release();
        // The receipt names no purchase the server sold: it answers code 1, delivered whole.
        EXPECT_EQ(rawLength != c.bodyLength ? 1 : 0, recorder_->last()->getInteger("code"));
    }
}

TEST_F(QVNetworkTest, NamesAndValuesAreUrlEncoded) {
    // The strict server refuses "+" for a space, raw bytes above 0x7F and a bare "&".
    QVNetwork::Fields fields = gameCall();
    // The value mixes a space, a literal plus, both separators, a percent sign and a two-byte
    // UTF-8 letter; all of it must come back byte for byte.
    fields["t"] = "a b+&c=d/\xC3\xA9%~";
    // With its "&" left bare, this name would split and the server would see a second field "x",
    // which is checked for below.
    fields["odd name&x=1"] = "v";
    fields[""] = "a value without a name";
    QVData* seen = callAndWait(fields, server_.gameUrl());
    ASSERT_NE(nullptr, seen);
    EXPECT_FALSE(seen->hasProperty("refused")) << seen->getString("refusal");
    QVData* received = seen->getItem("fields");
    EXPECT_EQ(std::string("a b+&c=d/\xC3\xA9%~"), received->getString("t"));
    EXPECT_EQ(std::string("v"), received->getString("odd name&x=1"));
    EXPECT_FALSE(received->hasProperty("x"));
    // Four fields of the game call plus "t" and the odd name make six.
    EXPECT_EQ(6, received->count());   // the nameless field is not sent
    seen->release();
    EXPECT_EQ(0, recorder_->last()->getInteger("code"));
    EXPECT_TRUE(platform::LogBuffer::contains("act.purchase2"));
    EXPECT_TRUE(platform::LogBuffer::contains("a field without a name is not sent"));
}

// Whatever happens to a request, the callback runs once and gets an answer with a code. An HTTP
// error status gives 100001, a time-out 100002, and a missing or unusable answer 100003, while an
// empty body with status 200 has a code of its own. JSON that is no object, or has no "code",
// counts as unusable, and its text is passed on in "msg".
TEST_F(QVNetworkTest, EveryOutcomeBecomesOneAnswer) {
    struct Case {
        const char* label;
        const char* script;   // scripted answer; null: nothing listens
        long readTimeoutMs;
        int status;           // as handed to the callback; 0 = not checked
        const char* code;     // the answer's "code" as text
        const char* msg;      // the answer's "msg"; null = not checked
    };
    const Case cases[] = {
        {"json answer", R"({"answers":[{"code":3,"fields":{"x":1}}]})", 5000, 200, "3", nullptr},
        {"status 201", R"({"answers":[{"status":201,"code":0,"fields":{"x":1}}]})", 5000, 201, "0", nullptr},
        {"empty 200", R"({"answers":[{"empty":true}]})", 5000, 200, "9999999", "client_error:9999999"},
        {"empty 500", R"({"answers":[{"empty":true,"status":500}]})", 5000, 500, "100001", "HTTP status 500"},
        {"not JSON", R"({"answers":[{"body":"<html>oops</html>"}]})", 5000, 200, "100003", "<html>oops</html>"},
        {"JSON without code", R"({"answers":[{"body":"{\"x\":1}"}]})", 5000, 200, "100003", "{\"x\":1}"},
        {"JSON array", R"({"answers":[{"body":"[1,2]"}]})", 5000, 200, "100003", "[1,2]"},
        {"time-out", R"({"answers":[{"delay":1.0}]})", 300, -1, "100002", ""},
        {"no server", nullptr, 5000, -1, "100003", ""},
        {"zlib answer with its raw size", R"({"answers":[{"gzip":true,"code":0,"fields":{"k":"v"}}]})", 5000,
         200, "0", nullptr},
        {"zlib answer without raw size", R"({"answers":[{"gzip":true,"raw_size":false,"code":0}]})", 5000, 200,
         "0", nullptr},
        {"raw size beyond the cap", R"({"answers":[{"gzip":true,"raw_size":999999999999,"code":0}]})", 5000, 200,
         "100003", nullptr},
        {"raw size too small", R"({"answers":[{"gzip":true,"raw_size":3,"code":0}]})", 5000, 200, "100003", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The read time-out is set for every case because the shared client keeps the last value.
        // Only the time-out case is short: 300 ms against an answer held back for a second.
        platform::HttpClient::shared().setTimeoutForReadMs(c.readTimeoutMs);
        std::string url = server_.gameUrl();
        if (c.script) {
            ASSERT_TRUE(server_.script(c.script));
        } else {
            // This server lives only to the end of the block. Its address is copied out, and by
            // the time of the call nothing listens there.
            testsupport::LoopbackServer gone;
            url = gone.gameUrl();
        }
        QVNetwork::Fields fields = gameCall();
        // The recorder collects answers over all cases, so the count before the call is what
        // proves that exactly one more came.
        const size_t before = recorder_->answers.size();
        ASSERT_GT(network_->call(&fields, url.c_str()), 0);
        ASSERT_TRUE(testsupport::pumpMainThreadUntil([this] { return !network_->isInProc(); }));
        ASSERT_EQ(before + 1, recorder_->answers.size());
        QVData* answer = recorder_->last();
        ASSERT_NE(nullptr, answer);
        EXPECT_EQ(c.status, status_);
        EXPECT_EQ(std::string(c.code), answer->getString("code"));
        if (c.msg) {
            EXPECT_EQ(std::string(c.msg), answer->getString("msg"));
        }
    }
}

// The server's record names the rule that was broken, while the caller learns only the status, in
// the same form as for any other HTTP error.
TEST_F(QVNetworkTest, ARefusedRequestIsAnHttpError) {
    QVNetwork::Fields fields = gameCall();
    fields.erase("v");   // a game call without the application version
    QVData* seen = callAndWait(fields, server_.gameUrl());
    ASSERT_NE(nullptr, seen);
    EXPECT_EQ(std::string("common-fields"), seen->getString("refused"));
    seen->release();
    EXPECT_EQ(400, status_);
    EXPECT_EQ(100001, recorder_->last()->getInteger("code"));
    EXPECT_EQ(std::string("HTTP status 400"), recorder_->last()->getString("msg"));
}

// With no raw size given, the inflated length is limited by a factor of the compressed one. At 18
// to 1 these 200000 letters would need more than 11000 compressed bytes, and a run of one letter
// takes far fewer.
TEST_F(QVNetworkTest, ALargeAnswerWithoutRawSizeThatInflatesBeyondTheFactorFails) {
    // A long run of one letter compresses far better than 18 to 1.
    const std::string padding(200000, 'a');
    ASSERT_TRUE(server_.script(R"({"answers":[{"gzip":true,"raw_size":false,"fields":{"p":")" + padding +
                               R"("}}]})"));
    QVNetwork::Fields fields = gameCall();
    ASSERT_GT(network_->call(&fields, server_.gameUrl().c_str()), 0);
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([this] { return !network_->isInProc(); }));
    EXPECT_EQ(100003, recorder_->last()->getInteger("code"));
}

// An answer past the transport's cap fails the call as a transfer that brought nothing.
TEST_F(QVNetworkTest, AnAnswerPastSixteenMegabytesIsATransportFailure) {
    // The letters alone fill 16 MiB, and the 17 bytes of JSON around them take the body past it.
    // The server's handler refers to this string, so it is declared first and outlives the server.
    const std::string body = "{\"code\":0,\"p\":\"" + std::string(16 * 1024 * 1024, 'a') + "\"}";
    testsupport::RawHttpServer big([&](const std::string&) { return testsupport::RawHttpServer::answer(200, body); });
    ASSERT_TRUE(big.isRunning());
    QVNetwork::Fields fields = gameCall();
    ASSERT_GT(network_->call(&fields, big.url("/qv/game.php").c_str()), 0);
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([this] { return !network_->isInProc(); }, 30));
    // The server did answer 200, but neither that status nor any part of the body reaches the
    // callback.
    EXPECT_EQ(-1, status_);
    EXPECT_EQ(100003, recorder_->last()->getInteger("code"));   // no answer
    EXPECT_EQ(std::string(), recorder_->last()->getString("msg"));
}

TEST_F(QVNetworkTest, OneRequestAtATimeAndAClearedOneIsIgnored) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"delay":0.5}]})"));
    QVNetwork::Fields fields = gameCall();
    EXPECT_EQ(1, network_->call(&fields, server_.gameUrl().c_str()));
    EXPECT_TRUE(network_->isInProc());
    // A call during a running one is turned away with 0 and does not disturb it; a call without an
    // address gets 0 too.
    EXPECT_EQ(0, network_->call(&fields, server_.gameUrl().c_str()));
    EXPECT_EQ(0, network_->call(nullptr, nullptr));
    // Clearing frees the network at once, although the HTTP client still has the request pending.
    network_->clear();
    EXPECT_FALSE(network_->isInProc());
    // The late completion arrives and is dropped.
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([] { return platform::HttpClient::shared().getPendingCount() == 0; }));
    // The wait is for the client itself, because isInProc() is already false. Checked any earlier,
    // an empty list would prove nothing.
    EXPECT_TRUE(recorder_->answers.empty());
    // The number is 2 because the refused calls used none up.
    EXPECT_EQ(2, network_->call(nullptr, (server_.baseUrl() + "/file").c_str()));   // a plain GET
    ASSERT_TRUE(testsupport::pumpMainThreadUntil([this] { return !network_->isInProc(); }));
    EXPECT_EQ(1u, recorder_->answers.size());
    EXPECT_TRUE(platform::LogBuffer::contains("file [HttpGet]"));
}

} // namespace
