/*
 * Sends hand-built HTTP requests to a loopback server and checks the status, the JSON answer, the
 * X-Refused header and the server's own record of what arrived. Requests go out through exchange,
 * with zlibStream supplying the compressed bodies. The two table tests walk an array of cases,
 * reset the server before each one and then read its record back, so a case expects exactly one
 * entry there. The remaining tests cover scripted answers, the decoding of a compressed call and
 * the handshake's preloaded data. A QVData tree obtained from QVJson::decode belongs to the test,
 * which releases it once after the last read.
 */
#include <gtest/gtest.h>
#include <curl/curl.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

using Quarvel::QVData;
using Quarvel::QVJson;

// What the server answered to one hand-made request.
struct Reply {
    // Stays 0 when libcurl could not start or the transfer failed, so a comparison with a real
    // HTTP status then fails.
    long status = 0;
    std::string body;
    // The header lines as received, line ends included, which is why the tests can search for a
    // whole line ending in "\r\n".
    std::string headers;
};

// Sends exactly the given method, target, header lines and body, the way no client of the
// game would, so that the server's own checks are what is tested.
Reply exchange(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
               const std::string& body) {
    Reply reply;
    CURL* easy = curl_easy_init();
    if (!easy) return reply;
    // The list starts empty, and each append returns its head, so the result has to be assigned
    // back. The strings are copied by libcurl, but the list itself is only borrowed and must live
    // until the transfer is over.
    curl_slist* lines = nullptr;
    for (const std::string& line : headers) lines = curl_slist_append(lines, line.c_str());
    // A name with a colon and no value removes a header libcurl would add itself. Without this
    // line a large body could be announced with "Expect: 100-continue", adding a wait and an
    // interim answer to the exchange.
    lines = curl_slist_append(lines, "Expect:");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps a proxy set in the environment from taking over requests to the loopback address.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Bounds a hung server to ten seconds; the transfer then fails and the status stays 0.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines);
    // A GET is sent without a body, so the body argument is ignored here. The other methods share
    // the POST setup below.
    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        // libcurl keeps this pointer without copying the bytes. That works because body outlives
        // the transfer, which ends before this function returns. With POSTFIELDS libcurl also adds
        // a form content type by itself unless a header line replaces or removes it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        // The explicit length is needed for compressed bodies: without it libcurl would measure
        // the body with strlen and stop at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        // Replaces only the method word of the request, so PUT and DELETE still carry the body and
        // headers of a POST.
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // The unary plus turns the lambda into a plain function pointer. curl_easy_setopt takes
    // variable arguments, so the conversion would not happen there by itself. The return value
    // must equal the number of bytes offered, or libcurl aborts the transfer.
    auto append = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reply.headers);
    // A 4xx answer still counts as CURLE_OK, because CURLOPT_FAILONERROR is not set, so refusals
    // reach the tests with their real status and body. After a failed transfer body and headers
    // may hold partial data while the status is 0.
    if (curl_easy_perform(easy) == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(lines);
    curl_easy_cleanup(easy);
    return reply;
}

// Packs text into a zlib stream, the body form the tests send together with the "_g=1" marker.
// compressBound gives the worst-case size, so the buffer is large enough even for text that does
// not shrink.
std::string zlibStream(const std::string& text) {
    std::vector<Bytef> packed(compressBound(text.size()));
    // Goes in as the room available and comes back as the bytes written; the result is cut to that
    // length, as the buffer is usually larger.
    uLongf size = packed.size();
    if (compress(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()) != Z_OK) return "";
    return std::string(reinterpret_cast<const char*>(packed.data()), size);
}

// These constants are complete header lines, ready for exchange. The server compares the type
// strictly: the same value followed by "; charset=utf-8" is expected to be refused with 415.
const char* const kForm = "Content-Type: application/x-www-form-urlencoded";
const char* const kJson = "Content-Type: application/json";
// The type a plain GET has to carry to be served; without it, or with the form type, the table
// below expects 415.
const char* const kDownload = "Content-Type: application/force-download";
// A complete game call that needs no signature.
const std::string kCall = "mod=store&act=purchase2&v=1.0.0&lt=1767225600";

class LoopbackServerTest : public testsupport::PlatformTest {
protected:
    // The base class is set up first. A failed assertion here makes GoogleTest skip the test body,
    // so no test runs against a server that did not start.
    void SetUp() override {
        PlatformTest::SetUp();
        ::setenv("QV_SERVER_HASH", testsupport::testSigningValue(), 1);
        ::unsetenv("QV_SETTINGS_FILE");
        ASSERT_TRUE(server_.isRunning());
    }
    testsupport::LoopbackServer server_;
};

// Each row is one request with the outcome expected of it. A refusal is checked in three places
// that must agree: the answer's "refused" member, the X-Refused header and the server's record. A
// new rule of the server needs a row that breaks it and, where it helps, a neighbouring row that
// just keeps it.
TEST_F(LoopbackServerTest, RefusesWhatTheProtocolForbids) {
    struct Case {
        const char* label;
        const char* method;
        const char* target;   // path and query
        // Complete header lines. An entry "Content-Type:" with nothing after the colon strips the
        // type libcurl would add to a POST, which an empty list would not do.
        std::vector<std::string> headers;
        std::string body;
        // The HTTP status alone does not tell whether a call succeeded: a wrong signature is
        // served with 200 and reports the failure through code "5".
        long status;
        const char* refused;   // the reason; "" when the request is served
        // Null in the refused rows, where it is not read. A served row must give a value, because
        // the loop builds a std::string from it.
        const char* code;      // the served answer's "code"
    };
    // A zlib stream made by compress starts with the bytes 0x78 0x9C. The second lies above 0x7F,
    // so the row that sends this body without the marker expects "encoding", just like the row
    // with a raw accented letter.
    const std::string zlibCall = zlibStream(kCall);
    // Most rows append one change to kCall. Names are compared after decoding: %74 is "t", so
    // "&t=1&%74=2" is a duplicate. The delta %7B%22lt%22%3A5%7D reads {"lt":5} and clashes with
    // the call's lt of 1767225600. An empty "cvh=" still counts as present, so adding suid or sid
    // to it is refused. The oversized body inflates to more than 17 << 20 = 17825792 bytes, above
    // the 16 MiB limit of 16777216, though it travels much smaller.
    const Case cases[] = {
        {"a complete call", "POST", "/json2.php", {kForm}, kCall, 200, "", "0"},
        {"an encoded value", "POST", "/json2.php", {kForm}, kCall + "&t=a%20b%2B%26%C3%A9-._~", 200, "", "0"},
        {"an empty value", "POST", "/json2.php", {kForm}, kCall + "&t=", 200, "", "0"},

        {"PUT", "PUT", "/json2.php", {kForm}, kCall, 405, "method", nullptr},
        {"DELETE", "DELETE", "/json2.php", {kForm}, kCall, 405, "method", nullptr},
        {"a game call by GET", "GET", "/json2.php?mod=store&act=purchase2", {kDownload}, "", 405, "method", nullptr},
        {"a plain GET", "GET", "/file.png", {kDownload}, "", 200, "", "0"},
        {"a plain GET without its type", "GET", "/file.png", {}, "", 415, "content-type", nullptr},
        {"a plain GET as a form", "GET", "/file.png", {kForm}, "", 415, "content-type", nullptr},

        {"no content type", "POST", "/json2.php", {"Content-Type:"}, kCall, 415, "content-type", nullptr},
        {"another content type", "POST", "/json2.php", {"Content-Type: text/plain"}, kCall, 415, "content-type",
         nullptr},
        {"a form type with a charset", "POST", "/json2.php", {kForm + std::string("; charset=utf-8")}, kCall, 415,
         "content-type", nullptr},
        {"two content types", "POST", "/json2.php", {kForm, kForm}, kCall, 415, "content-type", nullptr},

        {"a space as +", "POST", "/json2.php", {kForm}, kCall + "&t=a+b", 400, "encoding", nullptr},
        {"a raw space", "POST", "/json2.php", {kForm}, kCall + "&t=a b", 400, "encoding", nullptr},
        {"a raw byte above 0x7F", "POST", "/json2.php", {kForm}, kCall + "&t=caf\xC3\xA9", 400, "encoding",
         nullptr},
        {"a raw reserved character", "POST", "/json2.php", {kForm}, kCall + "&t=a/b", 400, "encoding", nullptr},
        {"a bare percent", "POST", "/json2.php", {kForm}, kCall + "&t=100%", 400, "encoding", nullptr},
        {"a percent without hex digits", "POST", "/json2.php", {kForm}, kCall + "&t=%4G", 400, "encoding",
         nullptr},
        {"a raw = in a value", "POST", "/json2.php", {kForm}, kCall + "&t=a=b", 400, "encoding", nullptr},
        {"a name not encoded", "POST", "/json2.php", {kForm}, kCall + "&a b=1", 400, "encoding", nullptr},

        {"an empty pair", "POST", "/json2.php", {kForm}, kCall + "&&t=1", 400, "form", nullptr},
        {"a trailing &", "POST", "/json2.php", {kForm}, kCall + "&", 400, "form", nullptr},
        {"a pair without =", "POST", "/json2.php", {kForm}, kCall + "&t", 400, "form", nullptr},
        {"a value without a name", "POST", "/json2.php", {kForm}, kCall + "&=1", 400, "form", nullptr},
        {"a name given twice", "POST", "/json2.php", {kForm}, kCall + "&t=1&t=2", 400, "duplicate", nullptr},
        {"act given twice", "POST", "/json2.php", {kForm}, kCall + "&act=purchase2", 400, "duplicate", nullptr},
        {"a name given twice, once encoded", "POST", "/json2.php", {kForm}, kCall + "&t=1&%74=2", 400,
         "duplicate", nullptr},

        {"no mod", "POST", "/json2.php", {kForm}, "act=purchase2&v=1.0.0&lt=1767225600", 400, "mod-act", nullptr},
        {"an empty act", "POST", "/json2.php", {kForm}, "mod=store&act=&v=1.0.0&lt=1767225600", 400, "mod-act",
         nullptr},
        {"no mod on another path", "POST", "/payment/pay_callback_google_v3.php", {kForm},
         "user_id=7&sid=1&receipt=x&currency=USD&v=1.0.0", 200, "", "1"},
        {"a receipt without its fields", "POST", "/payment/pay_callback_google_v3.php", {kForm}, "user_id=7&v=1.0.0",
         400, "fields", nullptr},
        {"no version", "POST", "/json2.php", {kForm}, "mod=store&act=purchase2&lt=1767225600", 400,
         "common-fields", nullptr},
        {"no lt", "POST", "/json2.php", {kForm}, "mod=store&act=purchase2&v=1.0.0", 400, "common-fields", nullptr},
        {"an lt that is no number", "POST", "/json2.php", {kForm}, "mod=store&act=purchase2&v=1.0.0&lt=-5", 400,
         "common-fields", nullptr},
        {"an empty cv", "POST", "/json2.php", {kForm}, kCall + "&cv=", 400, "common-fields", nullptr},
        {"a delta with another lt", "POST", "/json2.php", {kForm}, kCall + "&delta=%7B%22lt%22%3A5%7D", 400,
         "common-fields", nullptr},
        {"a delta with the same lt", "POST", "/json2.php", {kForm}, kCall + "&delta=%7B%22lt%22%3A1767225600%7D",
         200, "", "0"},

        {"the session", "POST", "/json2.php", {kForm}, kCall + "&s=sess-1&suid=7&sid=3", 200, "", "0"},
        {"user/check without cvh", "POST", "/json2.php", {kForm},
         "mod=user&act=check&puid=p1&v=1.0.0&lt=1767225600&hn=12345&h=ff76b89caa32ed5e888260a460c69468", 400,
         "cvh", nullptr},
        {"a cvh that is no MD5", "POST", "/json2.php", {kForm}, kCall + "&cvh=ABCDEF", 400, "cvh", nullptr},
        {"cvh with the session", "POST", "/json2.php", {kForm},
         kCall + "&cvh=057ef3f10da37235c786296f89fc623b&s=sess-1", 400, "session-fields", nullptr},
        {"cvh with suid", "POST", "/json2.php", {kForm}, kCall + "&cvh=&suid=7", 400, "session-fields", nullptr},
        {"cvh with sid", "POST", "/json2.php", {kForm}, kCall + "&cvh=&sid=3", 400, "session-fields", nullptr},
        {"suid without the session", "POST", "/json2.php", {kForm}, kCall + "&suid=7", 400, "session-fields",
         nullptr},
        {"sid without the session", "POST", "/json2.php", {kForm}, kCall + "&sid=3", 400, "session-fields",
         nullptr},
        {"an empty session", "POST", "/json2.php", {kForm}, kCall + "&s=", 400, "session-fields", nullptr},
        {"a user id of 0", "POST", "/json2.php", {kForm}, kCall + "&s=sess-1&suid=0", 400, "session-fields",
         nullptr},
        {"a server id that is no number", "POST", "/json2.php", {kForm}, kCall + "&s=sess-1&sid=x", 400,
         "session-fields", nullptr},

        {"a nonce on an unsigned call", "POST", "/json2.php", {kForm}, kCall + "&hn=12345", 400, "unsigned-nonce",
         nullptr},
        {"a signature on an unsigned call", "POST", "/json2.php", {kForm},
         kCall + "&h=ff76b89caa32ed5e888260a460c69468", 400, "unsigned-nonce", nullptr},
        {"a signature on the payment callback", "POST", "/payment/pay_callback_google_v3.php", {kForm},
         "user_id=7&h=ff76b89caa32ed5e888260a460c69468", 400, "unsigned-nonce", nullptr},

        {"a compressed call", "POST", "/json2.php?_g=1", {kForm}, zlibCall, 200, "", "0"},
        {"the marker after a query", "POST", "/json2.php?server=2&_g=1", {kForm}, zlibCall, 200, "", "0"},
        {"a second ? before the marker", "POST", "/json2.php?server=2?_g=1", {kForm}, zlibCall, 400, "query",
         nullptr},
        {"another marker value", "POST", "/json2.php?_g=2", {kForm}, zlibCall, 400, "query", nullptr},
        {"the marker twice", "POST", "/json2.php?_g=1&_g=1", {kForm}, zlibCall, 400, "query", nullptr},
        {"a marker over a plain body", "POST", "/json2.php?_g=1", {kForm}, kCall, 400, "compressed-body", nullptr},
        {"a compressed body with more after it", "POST", "/json2.php?_g=1", {kForm}, zlibCall + "x", 400,
         "compressed-body", nullptr},
        {"a compressed body without the marker", "POST", "/json2.php", {kForm}, zlibCall, 400, "encoding",
         nullptr},
        {"an inflated body beyond 16 MiB", "POST", "/json2.php?_g=1", {kForm},
         zlibStream(kCall + "&t=" + std::string(17 << 20, 'a')), 413, "body-size", nullptr},

        // Signatures worked out by hand: MD5 of the test signing value, the covered members,
        // and the nonce 12345's mixed number 12345 * 31 + 7 = 382702.
        {"a signed user/check", "POST", "/json2.php", {kForm},
         "mod=user&act=check&puid=p1&cvh=&v=1.0.0&lt=1767225600&hn=12345&h=ff76b89caa32ed5e888260a460c69468", 200,
         "", "0"},
        {"user/create sends its own sid with cvh", "POST", "/json2.php", {kForm},
         "mod=user&act=create&puid=p1&m=Pixel_7&sid=3&cvh=057ef3f10da37235c786296f89fc623b&v=1.0.0&lt=1767225600"
         "&hn=12345&h=2ed67e5089cc957f93457b909321f482",
         200, "", "0"},
        {"a wrong signature", "POST", "/json2.php", {kForm},
         "mod=user&act=check&puid=p2&cvh=&v=1.0.0&lt=1767225600&hn=12345&h=ff76b89caa32ed5e888260a460c69468", 200,
         "", "5"},
        {"a signed call without its nonce", "POST", "/json2.php", {kForm},
         "mod=user&act=check&puid=p1&cvh=&v=1.0.0&lt=1767225600&h=ff76b89caa32ed5e888260a460c69468", 200, "", "5"},
        {"a nonce that is no number", "POST", "/json2.php", {kForm},
         "mod=user&act=check&puid=p1&cvh=&v=1.0.0&lt=1767225600&hn=1e5&h=ff76b89caa32ed5e888260a460c69468", 200,
         "", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous case left behind; the check below for exactly one recorded
        // request depends on it.
        ASSERT_TRUE(server_.reset());
        const Reply reply = exchange(c.method, server_.baseUrl() + c.target, c.headers, c.body);
        EXPECT_EQ(c.status, reply.status) << reply.body;
        const std::string reason = c.refused;
        QVData* answer = QVJson::decode(reply.body);
        // Refusals have to be JSON as well, so this holds for both kinds of row. The assertion
        // stops the test before a null answer is used.
        ASSERT_NE(nullptr, answer) << reply.body;
        // A served request must carry no trace of a refusal in either body or header; only then is
        // its code compared.
        if (reason.empty()) {
            EXPECT_FALSE(answer->hasProperty("refused")) << reply.body;
            EXPECT_EQ(std::string(c.code), answer->getString("code"));
            EXPECT_EQ(std::string::npos, reply.headers.find("X-Refused"));
        } else {
            EXPECT_EQ(reason, answer->getString("refused")) << reply.body;
            // The "\r\n" at the end makes the match cover the whole value, so a longer reason that
            // merely begins with the expected one does not pass.
            EXPECT_NE(std::string::npos, reply.headers.find("X-Refused: " + reason + "\r\n")) << reply.headers;
        }
        answer->release();

        // The server's record names the same reason.
        QVData* seen = QVJson::decode(server_.requests());
        ASSERT_NE(nullptr, seen);
        // Fatal, because the lines below read item 0.
        ASSERT_EQ(1, seen->count());
        // For a served request the expected reason is "", so the record must show no reason then.
        // The item belongs to seen and is not released separately.
        EXPECT_EQ(reason, std::string(seen->getItem(0)->getString("refused")));
        EXPECT_EQ(std::string(c.method), seen->getItem(0)->getString("method"));
        seen->release();
    }
}

// One scripted answer is queued and two calls are sent. The first breaks the encoding rule with a
// raw "+" and gets 400; the second must still receive the script's code 3. If a refusal used up
// the queued answer, the second call would not get it.
TEST_F(LoopbackServerTest, ARefusedRequestLeavesTheScriptedAnswer) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":3,"fields":{"x":"scripted"}}]})"));
    Reply reply = exchange("POST", server_.gameUrl(), {kForm}, kCall + "&t=a+b");
    EXPECT_EQ(400, reply.status);
    reply = exchange("POST", server_.gameUrl(), {kForm}, kCall);
    EXPECT_EQ(200, reply.status);
    QVData* answer = QVJson::decode(reply.body);
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(3, answer->getInteger("code"));
    // The script nests x under "fields", while the answer carries it at the top level beside
    // "code".
    EXPECT_EQ(std::string("scripted"), answer->getString("x"));
    answer->release();
}

// Tries both script endpoints with text that is not JSON, JSON that is not an object, and
// "answers" holding a number or a string instead of an array.
TEST_F(LoopbackServerTest, ABadScriptBodyIsRefusedAndTheServerStaysUp) {
    for (const char* path : {"/_script", "/_side_script"}) {
        for (const char* body : {"not json", "[1, 2]", R"({"answers": 5})", R"({"answers": "x"})"}) {
            EXPECT_EQ(400, exchange("POST", server_.baseUrl() + path, {kJson}, body).status) << path << " " << body;
        }
        // The same server must accept a well-formed script right after the four bad ones. An empty
        // list is valid, and a server that had gone down would show up here as status 0.
        EXPECT_EQ(200, exchange("POST", server_.baseUrl() + path, {kJson}, R"({"answers": []})").status) << path;
    }
}

// Sends the marker behind another query parameter and reads the request back from the server's
// record, to show that the fields are those of the uncompressed form.
TEST_F(LoopbackServerTest, ACompressedCallIsReadAsItsPlainForm) {
    const Reply reply = exchange("POST", server_.baseUrl() + "/json2.php?server=2&_g=1", {kForm},
                                 zlibStream(kCall + "&t=a%20b"));
    EXPECT_EQ(200, reply.status);
    QVData* seen = QVJson::decode(server_.requests());
    ASSERT_NE(nullptr, seen);
    ASSERT_EQ(1, seen->count());
    QVData* request = seen->getItem(0);
    EXPECT_TRUE(request->getBoolean("compressed"));
    // The length is that of the inflated body before percent-decoding. "&t=a%20b" is 8 characters
    // long and kCall 45, so 53 is expected; after decoding, the value would be two characters
    // shorter.
    EXPECT_EQ(static_cast<int>(kCall.size()) + 8, request->getInteger("raw_length"));
    EXPECT_EQ(std::string("a b"), request->getItem("fields")->getString("t"));
    EXPECT_EQ(std::string("purchase2"), request->getItem("fields")->getString("act"));
    seen->release();
}

// The statistics, push-token and analytics pages beside the game: never held to the game
// call's rules, always to their own.
class LoopbackSidePagesTest : public testsupport::PlatformTest {
protected:
    // The order matters: the environment is prepared first and the server is started last.
    void SetUp() override {
        PlatformTest::SetUp();
        // The server reads the salt from the environment it starts with.
        ::setenv("QV_STATS_SALT", "qv-test-salt", 1);
        ::unsetenv("QV_SETTINGS_FILE");
        // Built here and not as a direct member, because a member is constructed before SetUp runs
        // and would start without the salt.
        server_.reset(new testsupport::LoopbackServer());
        ASSERT_TRUE(server_->isRunning());
    }
    // Empty until SetUp creates the server; the fixture owns it and stops holding it when the test
    // object is destroyed.
    std::unique_ptr<testsupport::LoopbackServer> server_;
};

// Same pattern as the game table, but the answers' bodies are not decoded: the status, the
// X-Refused header and the two request records decide.
TEST_F(LoopbackSidePagesTest, EachPageKeepsItsOwnRules) {
    struct Case {
        const char* label;
        const char* method;
        const char* target;
        std::vector<std::string> headers;
        std::string body;
        long status;
        const char* refused;   // "" when served
    };
    // The token is the MD5 of "time" and the test salt.
    const std::string log = "userInfo=%7B%22pid%22%3A%22d1%22%7D&stats=%5B%22user%2C1%2Clogin%22%5D&time=1767225600";
    // Kept apart from the batch so that rows can replace or drop it. A wrong token is expected to
    // give 403 "token", a missing one 400 "fields".
    const std::string token = "&token=466c20b9d3ce533471f2c5fb1b38cb62";
    // The token in this form is an ordinary field of the push page, not a checksum; the value t1
    // is expected to be accepted.
    const std::string push = "o=android&c=gp&p=player%201&l=en&r=US&a=com.example&token=t1";
    // The content type and method rules differ by page: a heartbeat is a GET served without any
    // type, while a GET of /log.php is refused with 405 even though it carries the download type.
    // The "field twice" row adds a second time to a batch that already has one.
    const Case cases[] = {
        {"a batch", "POST", "/log.php", {kForm}, log + token, 200, ""},
        {"a batch with a wrong token", "POST", "/log.php", {kForm}, log + "&token=0123456789abcdef0123456789abcdef", 403,
         "token"},
        {"a batch without its token", "POST", "/log.php", {kForm}, log, 400, "fields"},
        {"a batch by GET", "GET", "/log.php", {kDownload}, "", 405, "method"},
        {"a batch as text", "POST", "/log.php", {"Content-Type: text/plain"}, log + token, 415, "content-type"},
        {"a batch with a space as +", "POST", "/log.php", {kForm}, log + token + "&x=a+b", 400, "encoding"},
        {"a batch with a field twice", "POST", "/log.php", {kForm}, log + token + "&time=1", 400, "duplicate"},
        {"a push token", "POST", "/report_push_token.php", {kForm}, push, 200, ""},
        {"a push token without the package", "POST", "/report_push_token.php", {kForm},
         "o=android&c=gp&p=player%201&l=en&r=US&token=t1", 400, "fields"},
        {"a visit", "POST", "/analytics/v4/qv2/player%201", {kForm}, "action=visit&update=channel%2Cgp", 200, ""},
        {"a visit with another action", "POST", "/analytics/v4/qv2/player%201", {kForm}, "action=view", 400,
         "action"},
        {"a heartbeat without a content type", "GET", "/analytics/v4/qv2/player%201?action=heartbeat", {}, "", 200,
         ""},
        {"a GET of another action", "GET", "/analytics/v4/qv2/player%201?action=visit", {}, "", 400, "action"},
        {"a heartbeat with a broken query", "GET", "/analytics/v4/qv2/player%201?action=heartbeat&&", {}, "", 400,
         "query"},
        {"a heartbeat without a user", "GET", "/analytics/v4/qv2/?action=heartbeat", {}, "", 400, "user"},
        {"a PUT", "PUT", "/analytics/v4/qv2/player%201", {kForm}, "action=visit", 405, "method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Has to clear the side pages' record too, since each case expects a single entry in it.
        ASSERT_TRUE(server_->reset());
        const Reply reply = exchange(c.method, server_->baseUrl() + c.target, c.headers, c.body);
        EXPECT_EQ(c.status, reply.status) << reply.body;
        const std::string reason = c.refused;
        if (reason.empty()) {
            EXPECT_EQ(std::string::npos, reply.headers.find("X-Refused"));
        } else {
            EXPECT_NE(std::string::npos, reply.headers.find("X-Refused: " + reason + "\r\n")) << reply.headers;
        }

        // Recorded with the side pages' requests, never as a game request.
        QVData* seen = QVJson::decode(server_->sideRequests());
        ASSERT_NE(nullptr, seen);
        // Refused requests are recorded as well, so the count is 1 for both kinds of row.
        ASSERT_EQ(1, seen->count());
        EXPECT_EQ(reason, std::string(seen->getItem(0)->getString("refused")));
        EXPECT_EQ(std::string(c.method), seen->getItem(0)->getString("method"));
        seen->release();
        QVData* game = QVJson::decode(server_->requests());
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(0, game->count());
        game->release();
    }
}

} // namespace

// Runs the same signed request twice and changes only the server's tutorial switch, so a
// difference in the preloaded data comes from that switch. The puid and the other signed fields
// must stay as they are, or the signature h no longer fits and the code is 5.
TEST_F(LoopbackServerTest, TheHandshakeHandsAPlayerOutOfTheTutorialTheWorldMapsOpponents) {
    // The signed user/check of the protocol table, from a returning player and from a new
    // one in the tutorial, whose world map shows no opponents.
    const std::string check =
        "mod=user&act=check&puid=p1&cvh=&v=1.0.0&lt=1767225600&hn=12345&h=ff76b89caa32ed5e888260a460c69468";
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "a new player in the tutorial" : "a returning player");
        ASSERT_TRUE(server_.reset());
        // Set after the reset and in both passes, so neither pass relies on what the switch was
        // before.
        ASSERT_TRUE(server_.newPlayersInTutorial(tutorial));
        const Reply reply = exchange("POST", server_.baseUrl() + "/json2.php", {kForm}, check);
        QVData* answer = QVJson::decode(reply.body);
        ASSERT_NE(nullptr, answer) << reply.body;
        EXPECT_EQ(0, answer->getInteger("code"));
        QVData* preloaded = answer->getItem("preloaded");
        ASSERT_NE(nullptr, preloaded) << reply.body;
        // In the tutorial the member must be missing altogether; an empty list would fail the
        // check below. The preloaded block itself is required in both passes.
        QVData* forts = preloaded->getItem("attacklist");
        if (tutorial) {
            EXPECT_EQ(nullptr, forts) << reply.body;
        } else {
            ASSERT_NE(nullptr, forts) << reply.body;
            // Fatal, so that the first entry is read only when the list has the expected length.
            ASSERT_EQ(4, forts->count());
            EXPECT_EQ(31, forts->getItem(0)->getInteger("ld"));
            EXPECT_EQ(50031, forts->getItem(0)->getInteger("id"));
        }
        answer->release();
    }
}
