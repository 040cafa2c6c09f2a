/*
 * Runs the gateway against a local test server and checks both directions of a call. send() queues
 * a request, a tick sends it with the common fields and the signature added, and the answer comes
 * back to the recorder with packed tables unpacked and general fields applied to their owners.
 * Tests look at serverRequests() for what went out and at the recorder for what the caller got.
 * The virtual clock and the seeded generator fix the time and the nonce, without which no
 * signature could be compared with a constant. User, world and statistics are shared objects that
 * the tests read back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Foundation/QVLocalFile.h"
#include "Foundation/QVRandom.h"
#include "Game/QVFatalErrorManager.h"
#include "support/GatewayWorld.h"

namespace {

using namespace Quarvel;

using QVGatewayTest = testsupport::GatewayTest;

// A null record gives an empty text, so a missing part fails a comparison instead of ending the
// test run. Numbers are read as their digits, which lets a "code" of 0 compare with "0".
std::string text(QVData* record, const char* key) {
    return record ? record->getString(key) : "";
}

TEST_F(QVGatewayTest, RefusesGameCallsWithoutModAndAct) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "base");
    request->set("act", "");
    // send() answers 1 for a request it has queued and 0 for one it refuses. An "act" that is
    // present but empty is refused like a missing one.
    EXPECT_EQ(0, gateway_->send(request, nullptr, recorder_, &testsupport::AnswerRecorder::onAnswer));
    EXPECT_EQ(0, gateway_->send(nullptr, "", recorder_, &testsupport::AnswerRecorder::onAnswer));
    EXPECT_EQ(0u, gateway_->getQueueSize());
    // An explicit address takes data without them.
    EXPECT_EQ(1, gateway_->send(request, (server_.baseUrl() + "/payment/pay_callback_google_v3.php").c_str(),
                                recorder_, &testsupport::AnswerRecorder::onAnswer));
    // The queued request survives this release, since the gateway holds a copy of its own.
    request->release();
    EXPECT_EQ(1u, gateway_->getQueueSize());
}

TEST_F(QVGatewayTest, CommonFieldsAndSignature) {
    struct Case {
        const char* label;
        const char* mod;
        const char* act;
        bool session;        // the player has a session
        bool tutorial;
        const char* signingValue;
        bool signedCall;     // "hn" and "h" present
        bool signatureOk;    // as the server found it
        bool sessionFields;  // "s", "suid", "sid" present
        bool configHash;     // "cvh" present
    };
    // The table changes one circumstance at a time. Session fields go out when there is a session,
    // unless the call is user/check or the player is in the tutorial; in those two cases "cvh"
    // takes their place. store/purchase2 goes without a nonce and signature but keeps the session
    // fields. With another signing value the request looks complete, and it is the server's own
    // check that fails.
    const Case cases[] = {
        {"signed call with a session", "base", "load", true, false, nullptr, true, true, true, false},
        {"signed call without a session", "gift", "get", false, false, nullptr, true, true, false, false},
        {"unsigned call", "store", "purchase2", true, false, nullptr, false, false, true, false},
        {"user/check sends the config hash, not the session", "user", "check", true, false, nullptr, true, true,
         false, true},
        {"in the tutorial", "base", "save", true, true, nullptr, true, true, false, true},
        {"another signing value", "base", "load", true, false, "qv-other-signing-value-000000000", true, false,
         true, false},
    };
    // The configuration hash "cvh" is the MD5 of this saved text followed by lt, worked
    // out by hand for lt 1767225601.
    QVConfigs::shared()->setConfigVersion("1.2.3");
    // The padding is part of the hashed text, so a change to its length or letters calls for a new
    // "cvh" constant below.
    ASSERT_TRUE(QVLocalFile::shared()->saveConfig("1.2.3", "{\"pad\":\"" + std::string(1100, 'x') + "\"}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::Clock::reset();   // every request goes out at lt 1767225601
        // The server forgets the requests of the last case, which the count of 1 below depends on.
        ASSERT_TRUE(server_.reset());
        ::setenv("QV_SERVER_HASH", c.signingValue ? c.signingValue : testsupport::testSigningValue(), 1);
        QVStorage::purge();
        QVLoginUser::shared()->setSession(c.session ? "sess-1" : "");
        QVLoginUser::shared()->setUserId(7);
        QVLoginUser::shared()->setServerId(3);
        QVLoginUser::shared()->setInTutorial(c.tutorial);
        QVConfigs::shared()->setConfigVersion("1.2.3");

        // "hn" and "h" of the caller's own never go out.
        QVData* request = QVJson::decode(R"({"userid":7,"baseid":8,"delta":{"x":1},"note":"a&b","hn":"1","h":"x"})");
        request->set("mod", c.mod);
        request->set("act", c.act);
        ASSERT_EQ(1, gateway_->send(request, nullptr, recorder_, &testsupport::AnswerRecorder::onAnswer));
        ASSERT_TRUE(tickAndAnswer());
        // The caller's record is not touched: the gateway works on its copy.
        EXPECT_FALSE(request->hasProperty("lt"));
        EXPECT_FALSE(request->hasProperty("v"));
        // The copy goes down to nested records: "lt" is written into the delta that is sent, as
        // checked further down, and not into the caller's.
        EXPECT_FALSE(request->getItem("delta")->hasProperty("lt"));
        request->release();

        // A record of what the server received, to be released by the test. The fields pointer
        // below leads into it and must not be used after that release.
        QVData* seen = serverRequests();
        ASSERT_EQ(1, seen->count());
        // A wrong signature is noted by this server but does not make it refuse the request, so
        // this check holds for the other signing value too.
        EXPECT_FALSE(seen->getItem(0)->hasProperty("refused")) << seen->getItem(0)->getString("refusal");
        QVData* fields = seen->getItem(0)->getItem("fields");
        const std::string lt = "1767225601";
        EXPECT_EQ(lt, text(fields, "lt"));
        EXPECT_EQ("1.0.0", text(fields, "v"));
        EXPECT_EQ("1.2.3", text(fields, "cv"));
        EXPECT_EQ("a&b", text(fields, "note"));
        // A nested record travels as JSON text inside one field, so it has to be decoded before
        // its own "lt" can be read.
        QVData* delta = QVJson::decode(text(fields, "delta").c_str());
        ASSERT_NE(nullptr, delta);
        EXPECT_EQ(lt, text(delta, "lt"));
        delta->release();
        EXPECT_EQ(c.signedCall, fields->hasProperty("hn"));
        EXPECT_EQ(c.signedCall, fields->hasProperty("h"));
        if (c.signedCall) {
            // The caller's "1" was replaced by the gateway's nonce, and its "x" by an MD5 in hex,
            // which is 32 characters long.
            EXPECT_NE("1", text(fields, "hn"));
            EXPECT_EQ(32u, text(fields, "h").size());
            EXPECT_EQ(c.signatureOk, seen->getItem(0)->getBoolean("signature_ok"));
        } else {
            // For an unsigned call the server gives no verdict at all, which is different from a
            // verdict of false.
            EXPECT_FALSE(seen->getItem(0)->hasProperty("signature_ok"));
        }
        EXPECT_EQ(c.sessionFields, fields->hasProperty("s"));
        EXPECT_EQ(c.sessionFields, fields->hasProperty("suid"));
        EXPECT_EQ(c.sessionFields, fields->hasProperty("sid"));
        if (c.sessionFields) {
            EXPECT_EQ("sess-1", text(fields, "s"));
            EXPECT_EQ("7", text(fields, "suid"));
            EXPECT_EQ("3", text(fields, "sid"));
        }
        EXPECT_EQ(c.configHash, fields->hasProperty("cvh"));
        if (c.configHash) {
            EXPECT_EQ("057ef3f10da37235c786296f89fc623b", text(fields, "cvh"));
        }
        seen->release();
        // The signing value in use must not appear in the log, whether or not the server accepted
        // the signature.
        EXPECT_FALSE(platform::LogBuffer::contains(c.signingValue ? c.signingValue : testsupport::testSigningValue()));
    }
}

// Signatures worked out by hand for the test signing value "qv-test-signing-value-0000000000":
// MD5 of the signing value, the call's covered members in its key-list order, then "mod",
// "act", "suid", "s", "v", "sid", "lt", "cv", then the nonce's mixed number
// (hn * 31 + 7) mod 1000000007. Every request here is sent by a player with session
// "sess-1", user id 7, server id 3, configuration version "1.2.3", application version
// "1.0.0", at lt 1767225601 (a second after the virtual clock's start), with the general
// generator seeded with 13, whose first draw gives the nonce 517772354. user/check goes
// with "cvh" = MD5 of the saved configuration text and lt,
// 057ef3f10da37235c786296f89fc623b, instead of the session fields.
class QVGatewaySignatureTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        QVConfigs::shared()->setConfigVersion("1.2.3");
        ASSERT_TRUE(QVLocalFile::shared()->saveConfig("1.2.3", "{\"pad\":\"" + std::string(1100, 'x') + "\"}"));
    }
    // Sends one call as the player above and answers the fields the server received.
    QVData* sendSigned(const char* mod, const char* act, const std::string& membersJson) {
        // Clock and generator go back to the same start for each call because "lt" and the nonce
        // are both part of the signed text. A call sent one second later, or with the generator's
        // second draw, would give another "h" than the table's.
        platform::Clock::reset();
        QVGlobals::shared()->random->init(13);
        QVLoginUser* user = QVLoginUser::shared();
        user->setInTutorial(false);
        user->setSession("sess-1");
        user->setUserId(7);
        user->setServerId(3);
        EXPECT_TRUE(server_.reset());
        EXPECT_EQ(1, send(mod, act, membersJson));
        EXPECT_TRUE(tickAndAnswer());
        QVData* seen = serverRequests();
        // The request is part of the list released on the next line, so a clone is handed out, and
        // the caller has to release it. The result is null unless exactly one request arrived, so
        // callers check for null before they read it.
        QVData* request = seen && seen->count() == 1 ? seen->getItem(0)->clone() : nullptr;
        if (seen) seen->release();
        return request;
    }
};

TEST_F(QVGatewaySignatureTest, EveryKeyListSignsItsMembersInOrder) {
    struct Case {
        const char* mod;
        const char* act;
        const char* members;   // every member of the key list, and one it does not cover
        const char* h;
    };
    // A value is made of the member's name and its place in the key list, counted from 0:
    // "presave" at place 2 of base/load is "presave2". Two members in the wrong order therefore
    // change the hash, which equal values would hide. The chat text is the exception and has a
    // value of its own. "extra" was left out when "h" was worked out, so a gateway that signed it
    // would miss the constant.
    const Case cases[] = {
        {"user", "check",
         R"({"puid":"puid0","r":"r1","o":"o2","c":"c3","l":"l4","a":"a5","m":"m6","csid":"csid9",)"
         R"("network":"network10","iap":"iap11","extra":"not-signed"})",
         "075668fefd4ae0067c253dfe00d2e6d5"},
        {"user", "create",
         R"({"puid":"puid0","r":"r1","o":"o2","c":"c3","a":"a4","m":"m5","extra":"not-signed"})",
         "ef37320911a5ff6d2a1d820d7ca14857"},
        {"user", "save",
         R"({"userid":"userid0","baseid":"baseid1","name":"name2","extra":"not-signed"})",
         "17213c3a2427a709a832b9e958b29808"},
        {"user", "online", R"({"userid":"userid0","extra":"not-signed"})", "e2bbbf55698e62f590fc3ad5a7468c91"},
        {"base", "load",
         R"({"userid":"userid0","baseid":"baseid1","presave":"presave2","type":"type3","bt":"bt4",)"
         R"("extra":"not-signed"})",
         "be0a40cdbdc455fe7f94bfcc19ad4351"},
        {"base", "save",
         R"({"userid":"userid0","baseid":"baseid1","puid":"puid2","attackeruserid":"attackeruserid3",)"
         R"("attackerbaseid":"attackerbaseid4","resources":"resources5","academy":"academy6","type":"type7",)"
         R"("level":"level8","basesaveid":"basesaveid9","replay":"replay10","tick":"tick11",)"
         R"("buildingdata":"buildingdata12","win":"win13","attacksaveseq":"attacksaveseq14",)"
         R"("presave":"presave15","bt":"bt16","basepoints":"basepoints17",)"
         R"("resourcevalidation":"resourcevalidation18","star":"star19","damage":"damage20",)"
         R"("monsters":"monsters21","attackcreatures":"attackcreatures22","attackloot":"attackloot23",)"
         R"("over":"over24","honor":"honor25","heroes":"heroes26","attackheroes":"attackheroes27",)"
         R"("purchase":"purchase28","lid":"lid29","extra":"not-signed"})",
         "9f53fa0fe87d836efec06187d4979ede"},
        {"battle_log", "load",
         R"({"userid":"userid0","type2":"type21","extra":"not-signed"})",
         "bc309cc2967e91c1f8212b90e602f37a"},
        {"battle_log", "replay",
         R"({"id":"id0","defenderuserid":"defenderuserid1","extra":"not-signed"})",
         "540e35107d9bfd46ea114a88d60def23"},
        {"chat", "load",
         R"({"userid":"userid0","mode":"mode1","modeValue":"modeValue2","history":"history3",)"
         R"("extra":"not-signed"})",
         "491773120bdd85eb3195aa230e7ee137"},
        {"chat", "send",
         R"({"userid":"userid0","name":"name1","mode":"mode2","contents":"hi there & \u00e9",)"
         R"("modeValue":"modeValue4","flag":"flag5","extra":"not-signed"})",
         "6d7320a35da4abfb978bb64f8d37d4d3"},
        {"store", "purchase",
         R"({"cost":"cost0","userid":"userid1","code":"code2","data":"data3","time":"time4","baseid":"baseid5",)"
         R"("t":"t6","op":"op7","l":"l8","r1":"r19","r2":"r210","r3":"r311","r4":"r412","r5":"r513",)"
         R"("extra":"not-signed"})",
         "9ef7754f76a5f30c2b9068e36610dec0"},
        {"store", "genorder",
         R"({"userid":"userid0","credits":"credits1","money":"money2","currency":"currency3","r":"r4","c":"c5",)"
         R"("extra":"not-signed"})",
         "86d65f9f60f061ebbc4cbd3cc8ab8031"},
        {"store", "checkorder",
         R"({"userid":"userid0","orderid":"orderid1","extra":"not-signed"})",
         "202b56de4833436198288b1e5f9eff71"},
        {"neighbour", "check",
         R"({"baseid":"baseid0","mode":"mode1","bt":"bt2","purchase":"purchase3","extra":"not-signed"})",
         "7fcd7be8be186f5fa0101261ff97b00d"},
        {"neighbour", "get",
         R"({"baseid":"baseid0","userid":"userid1","extra":"not-signed"})",
         "99e8c6d82e6efb8e2f0b7a63b2639ec7"},
        {"neighbour", "fbfriends",
         R"({"userid":"userid0","baseid":"baseid1","puid":"puid2","fbid":"fbid3","fbemail":"fbemail4",)"
         R"("fbcredits":"fbcredits5","myallfbids":"myallfbids6","type":"type7","extra":"not-signed"})",
         "255966875cfffca36910889de3779a9c"},
        {"account", "login_gamecenter",
         R"({"email":"email0","password":"password1","puid":"puid2","user_id":"user_id3","base_id":"base_id4",)"
         R"("extra":"not-signed"})",
         "8616371eeb03f94dc211eafd7dc1c238"},
        {"account", "register",
         R"({"email":"email0","password":"password1","puid2":"puid22","extra":"not-signed"})",
         "e76ccb6558e280eedbaea1b29503c333"},
        {"account", "login",
         R"({"email":"email0","password":"password1","puid1":"puid12","extra":"not-signed"})",
         "d9139d6b500b2296646c4d8c35900657"},
        {"account", "modifypassword",
         R"({"email":"email0","oldpassword":"oldpassword1","newpassword":"newpassword2","extra":"not-signed"})",
         "a730121d0665fdb41eeda43d15b87182"},
        {"account", "forcelogin",
         R"({"email":"email0","flogin":"flogin1","extra":"not-signed"})",
         "1e10b178ab93197551936f5ee4536c84"},
        {"account", "relink",
         R"({"puid1":"puid10","puid2":"puid21","s2":"s22","scode":"scode3","c":"c4","extra":"not-signed"})",
         "d9433b8e8897b76410b22dfc449302a9"},
        {"account", "gencode", R"({"s2":"s20","c":"c1","extra":"not-signed"})", "92f0a0bd30d35c76fc3f9720bff76887"},
        {"account", "codecheck",
         R"({"scode":"scode0","c":"c1","extra":"not-signed"})",
         "9233f5521bc3533f539dcdb71cec0736"},
        {"map", "changeopponent", R"({"ld":"ld0","extra":"not-signed"})", "e610ece31ae63511463cbd7cb29e6113"},
        {"map", "expendcloud",
         R"({"clouddata":"clouddata0","resources":"resources1","extra":"not-signed"})",
         "de94b0b0452d755eba93747b883f3f92"},
        {"heroes", "eat",
         R"({"user_id":"user_id0","base_id":"base_id1","id":"id2","ids":"ids3","extra":"not-signed"})",
         "eccb1a420f2588b305c05748c97f54c5"},
        {"heroes", "redeem",
         R"({"user_id":"user_id0","base_id":"base_id1","hero_type":"hero_type2","c_id":"c_id3","ids":"ids4",)"
         R"("extra":"not-signed"})",
         "f1db035ce4d8f52cc0fb453210308ec3"},
        {"heroes", "upgrade",
         R"({"user_id":"user_id0","base_id":"base_id1","id":"id2","ids":"ids3","extra":"not-signed"})",
         "7a1932380c184be53989973295a1238e"},
        {"union", "create",
         R"({"baseid":"baseid0","userid":"userid1","unionname":"unionname2","description":"description3",)"
         R"("extra":"not-signed"})",
         "6a952d822893687798252ff4a0aae958"},
        {"union", "recommendlist", R"({"level":"level0","extra":"not-signed"})", "a1993b52dcfc9af9335db22fbf019a30"},
        {"union", "search", R"({"unionname":"unionname0","extra":"not-signed"})", "f5834167c37f26d94620b5cb1ce7d72c"},
        {"union", "join",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","extra":"not-signed"})",
         "d2150704f10edaf055fcfff37cb2d2df"},
        {"union", "memberlist",
         R"({"baseid":"baseid0","userid":"userid1","extra":"not-signed"})",
         "86b7bda3a57b905d02e5d8db5571776e"},
        {"union", "leave",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","extra":"not-signed"})",
         "19f1edd5d8630d091eeabc82351bc722"},
        {"union", "destroy",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","extra":"not-signed"})",
         "2bea17a82f295d6dc99450cf8b956b7b"},
        {"union", "kick",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","kickid":"kickid3",)"
         R"("kickbase":"kickbase4","extra":"not-signed"})",
         "af082b496cc000ff15040081d8817cc6"},
        {"union", "modify",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","dealtype":"dealtype3",)"
         R"("description":"description4","needlevel":"needlevel5","flag":"flag6","extra":"not-signed"})",
         "df144537d55a935e38a380ed1d4ebb5b"},
        {"union", "transfer",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","dealtype":"dealtype3",)"
         R"("target_baseid":"target_baseid4","permission":"permission5","extra":"not-signed"})",
         "57a503ee9725e39c500c63c883a41459"},
        {"union", "dealapplication",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","dealtype":"dealtype3",)"
         R"("target_baseid":"target_baseid4","extra":"not-signed"})",
         "88748079e9cd3cc0b6b6e3bc0548e6ae"},
        {"union", "getcopy",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","extra":"not-signed"})",
         "30aa52e2bd31889ca2bdfe035107d641"},
        {"union", "opencopy",
         R"({"baseid":"baseid0","userid":"userid1","unionid":"unionid2","extra":"not-signed"})",
         "00bb8c98a4202be2200dbd5d3e12c135"},
        {"gift", "get",
         R"({"userid":"userid0","baseid":"baseid1","extra":"not-signed"})",
         "a5247c82a4b052d822fe51d7fff3ab59"},
        {"gift", "reward",
         R"({"userid":"userid0","baseid":"baseid1","type":"type2","giftid":"giftid3","extra":"not-signed"})",
         "01f4c5eefa58976aae3af668c147828e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mod) + "/" + c.act);
        QVData* request = sendSigned(c.mod, c.act, c.members);
        ASSERT_NE(nullptr, request);
        EXPECT_FALSE(request->hasProperty("refused")) << request->getString("refusal");
        QVData* fields = request->getItem("fields");
        // The first draw after seeding with 13. It enters the hash as (517772354 * 31 + 7) mod
        // 1000000007 = 50942869, and the product, 16050942974, does not fit into 32 bits. One more
        // draw before the nonce is taken would change this value and with it every "h" in the
        // table.
        EXPECT_EQ("517772354", text(fields, "hn"));
        EXPECT_EQ(c.h, text(fields, "h"));
        // The signature is checked from two sides: the constant comes from outside the program,
        // and the server judges the fields it received. A key list that was wrong in the same way
        // in gateway and server would pass here but fail on the constant.
        EXPECT_TRUE(request->getBoolean("signature_ok"));
        request->release();
    }
}

TEST_F(QVGatewaySignatureTest, TheChatTextIsSigned) {
    struct Case {
        const char* contents;
        const char* h;
    };
    // The first text is that of chat/send in the table above, written there with a JSON escape and
    // here as the two UTF-8 bytes of the same letter, so the hash must be the same. The second
    // text differs in that letter alone and gets another hash, which shows that the text is
    // covered.
    const Case cases[] = {
        {"hi there & \xC3\xA9", "6d7320a35da4abfb978bb64f8d37d4d3"},
        {"hi there & e", "1f675c22a283ec5ce5622a70671c4e67"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        QVData* members = QVJson::decode(R"({"userid":"userid0","name":"name1","mode":"mode2",)"
                                         R"("modeValue":"modeValue4","flag":"flag5","extra":"not-signed"})");
        // The text is set after decoding, so the record's own toString() does the escaping on the
        // way to sendSigned().
        members->set("contents", c.contents);
        QVData* request = sendSigned("chat", "send", members->toString());
        members->release();
        ASSERT_NE(nullptr, request);
        // The ampersand and the two-byte letter have to arrive unchanged; a server that read
        // another text would also work out another signature.
        EXPECT_EQ(c.contents, text(request->getItem("fields"), "contents"));
        EXPECT_EQ(c.h, text(request->getItem("fields"), "h"));
        EXPECT_TRUE(request->getBoolean("signature_ok"));
        request->release();
    }
}

TEST_F(QVGatewayTest, OneRequestInFlightAndOneSentASecond) {
    // The delay of 0.3 seconds keeps the first answer open while the second tick runs. With an
    // immediate answer there would be no request in flight to hold the queue back.
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"chat_load","delay":0.3}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_EQ(1, send("chat", "send"));
    EXPECT_EQ(2u, gateway_->getQueueSize());
    tick();   // the first goes out
    EXPECT_TRUE(gateway_->getNetwork()->isInProc());
    tick();   // still in flight: nothing more is sent
    // The first tick sent the request, and the second did no more than raise its age to 1.
    EXPECT_EQ(1, gateway_->getHead()->age);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(1u, recorder_->answers.size());
    // A request stays at the head of the queue until its answer is in. What remains now is
    // chat/send, which the answer itself did not set off.
    EXPECT_EQ(1u, gateway_->getQueueSize());
    QVData* seen = serverRequests();
    EXPECT_EQ(1, seen->count());   // the second waits for the next tick
    seen->release();
    ASSERT_TRUE(tickAndAnswer());
    seen = serverRequests();
    ASSERT_EQ(2, seen->count());
    EXPECT_EQ("send", text(seen->getItem(1)->getItem("fields"), "act"));
    seen->release();
    EXPECT_EQ(2u, recorder_->answers.size());
    EXPECT_EQ(0u, gateway_->getQueueSize());
}

TEST_F(QVGatewayTest, AnyTwoHundredStatusIsASuccess) {
    QVModeManager::shared()->setCurrentModeName(1);
    // The status is 201, not 200, while "code" is 0. "r1" and "credits" are general fields with
    // owners of their own, and "x" is there to show that the caller gets the remaining fields as
    // well.
    ASSERT_TRUE(server_.script(R"({"answers":[{"status":201,"code":0,"fields":{"r1":9,"credits":12,"x":"y"}}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1u, recorder_->answers.size());
    EXPECT_EQ("0", text(recorder_->last(), "code"));
    EXPECT_EQ("y", text(recorder_->last(), "x"));
    EXPECT_EQ(9, QVGameWorld::shared()->getResource(0));   // the general fields are applied
    EXPECT_EQ(12, QVLoginUser::shared()->getCredits());
    // A success leaves no error event behind.
    EXPECT_EQ(0, QVStats::shared()->getQueueSize());
    // The line is logged for a status other than 200 even when the call counts as a success, so on
    // its own it does not mean that the call failed.
    EXPECT_TRUE(platform::LogBuffer::contains("------------ HttpError: 201 ------------"));
}

TEST_F(QVGatewayTest, TransportFailuresReachTheCallerAndTheStatistics) {
    struct Case {
        const char* label;
        const char* script;
        const char* code;   // the answer's "code" as the caller reads it
        int codeType;       // its type: a number, or for the empty answer a text
    };
    const int number = QVData::DATA_TYPE_INT;
    // Three kinds of failure have three codes: 100001 for a bad status, 100003 for a body that is
    // no JSON, and 9999999 for an empty answer. The bodies carry made-up secrets that must not
    // reach the statistics. In the third case the body lacks its closing brace, and the token's
    // value contains an escaped quote: a filter that took this quote for the end of the value
    // would let "hunter2" through.
    const Case cases[] = {
        {"status 500", R"({"answers":[{"status":500,"body":"s=secret-session&x=1"}]})", "100001", number},
        {"not JSON", R"({"answers":[{"body":"password=hunter2&s=abc"}]})", "100003", number},
        {"an escaped quote in a secret", R"({"answers":[{"body":"{\"token\":\"a\\\"hunter2\",\"x\":1"}]})", "100003",
         number},
        {"empty", R"({"answers":[{"empty":true}]})", "9999999", QVData::DATA_TYPE_STRING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server_.script(c.script));
        // The recorder keeps the answers of earlier cases, so growth by one shows that this call
        // was answered, and answered once.
        const size_t before = recorder_->answers.size();
        ASSERT_EQ(1, send("chat", "load"));
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(before + 1, recorder_->answers.size());
        QVData* code = recorder_->last()->getItem("code");
        ASSERT_NE(nullptr, code);
        EXPECT_EQ(c.codeType, code->getType());
        EXPECT_EQ(c.code, text(recorder_->last(), "code"));
        QVStats* stats = QVStats::shared();
        ASSERT_GT(stats->getQueueSize(), 0);
        // Events pile up over the cases, and the newest is the last. Its element 0 is the kind,
        // element 2 the code as a number and element 3 the text.
        const QVData* event = stats->getEvent(stats->getQueueSize() - 1);
        EXPECT_STREQ("error", event->getString(0));
        EXPECT_EQ(std::atoi(c.code), event->getInteger(2));
        // A find() result of 0 means that the text begins with this part, so code and call come
        // before anything taken from the answer.
        EXPECT_EQ(0u, std::string(event->getString(3)).find(std::string("code=") + c.code + ", mod=chat, act=load"));
        const std::string report = stats->getEventText(stats->getQueueSize() - 1);
        EXPECT_EQ(std::string::npos, report.find("hunter2")) << report;
        EXPECT_EQ(std::string::npos, report.find("secret-session")) << report;
    }
    // The recorder's last answer is now that of the empty case. The server sent no text there, so
    // this message was made on the client.
    EXPECT_EQ("client_error:9999999", text(recorder_->last(), "msg"));
    EXPECT_TRUE(platform::LogBuffer::contains("------------ HttpError: 500 ------------"));
}

// The statistics take only the head of an answer that is no JSON, with its length; the
// caller still gets the whole body.
TEST_F(QVGatewayTest, TheStatisticsTakeOnlyTheHeadOfALongAnswer) {
    // The body has 12 + 5000 + 7 = 5019 bytes, so the report should name "(5019 bytes)". The
    // marker at the very end would show up in the report if the body had been passed on whole.
    const std::string body = "Bad gateway " + std::string(5000, 'z') + "TAILEND";
    ASSERT_TRUE(server_.script(R"({"answers":[{"body":")" + body + R"("}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(body, text(recorder_->last(), "msg"));
    QVStats* stats = QVStats::shared();
    ASSERT_GT(stats->getQueueSize(), 0);
    const std::string report = stats->getEventText(stats->getQueueSize() - 1);
    EXPECT_NE(std::string::npos, report.find("msg=Bad gateway zzz")) << report;
    EXPECT_NE(std::string::npos, report.find("(" + std::to_string(body.size()) + " bytes)")) << report;
    EXPECT_EQ(std::string::npos, report.find("TAILEND"));
    EXPECT_LT(report.size(), 400u);
}

TEST_F(QVGatewayTest, RegisteredFieldsReachTheirOwnersInTheOrderTheyWereRegistered) {
    std::vector<std::string> seen;
    QVGateway::registerGeneralField("t_first", [&seen](QVData* answer) { seen.push_back(std::string("first ") + answer->getString("t_first")); });
    QVGateway::registerGeneralField("t_second", [&seen](QVData* answer) { seen.push_back(std::string("second ") + answer->getString("t_second")); });
    // Registered again: the field keeps its place and takes the new handler.
    QVGateway::registerGeneralField("t_first", [&seen](QVData* answer) { seen.push_back(std::string("again ") + answer->getString("t_first")); });
    // The first answer names "t_second" before "t_first", so an order taken from the answer would
    // differ from the order of registration. The second answer leaves "t_first" out.
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":0,"fields":{"t_second":"b","t_first":"a"}},{"code":0,"fields":{"t_second":"c"}}]})"));
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(1, send("chat", "load"));
    ASSERT_TRUE(tickAndAnswer());
    // A field an answer lacks reaches no one.
    EXPECT_EQ((std::vector<std::string>{"again a", "second b", "second c"}), seen);
}

TEST_F(QVGatewayTest, PackedTablesAreUnpacked) {
    // Rows are separated by ";" and values by ",", and a value's place decides its key. Within a
    // building row the last value is a list of its own, separated by "!" and read in pairs:
    // a!b!c!d!e gives (a, b) and (c, d). "attacklist" sits one level deeper, inside "preloaded",
    // and is unpacked there too.
    const char* fields =
        R"({"pack":1,"monsters":"1,2,3;4,5,","buildingdata":"10,1,20,14,3,,,,,,,a!b!c!d!e",)"
        R"("preloaded":{"attacklist":"5,6,7,1,Fort,,,,2,0"},"extra":"1,2"})";
    struct Case {
        const char* label;
        const char* mod;
        const char* act;
        const char* answerFields;
        bool unpacked;
    };
    // Unpacking needs both a non-zero "pack" and a call that is known to answer with tables. The
    // third case sends the same packed fields to chat/load, and the fourth sends "pack" 0 to
    // base/load.
    const Case cases[] = {
        {"base/load", "base", "load", fields, true},
        {"user/create", "user", "create", fields, true},
        {"another call", "chat", "load", fields, false},
        {"pack 0", "base", "load", R"({"pack":0,"monsters":"1,2,3"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(server_.script(std::string(R"({"answers":[{"code":0,"fields":)") + c.answerFields + "}]}"));
        ASSERT_EQ(1, send(c.mod, c.act));
        ASSERT_TRUE(tickAndAnswer());
        QVData* answer = recorder_->last();
        ASSERT_NE(nullptr, answer);
        if (!c.unpacked) {
            // The table stays the text the server sent, and no empty "heroes" is added, so code
            // that handles such an answer cannot count on an array.
            EXPECT_FALSE(answer->getItem("monsters")->isArray());
            EXPECT_FALSE(answer->hasProperty("heroes"));
            continue;
        }
        QVData* monsters = answer->getItem("monsters");
        ASSERT_TRUE(monsters && monsters->isArray());
        ASSERT_EQ(2, monsters->count());
        EXPECT_EQ("1", text(monsters->getItem(0), "id"));
        EXPECT_EQ("3", text(monsters->getItem(0), "c"));
        // Unpacked values stay texts even when they look like numbers, as nothing in the packed
        // form tells the two apart.
        EXPECT_EQ(QVData::DATA_TYPE_STRING, monsters->getItem(0)->getItem("c")->getType());
        EXPECT_EQ(2, monsters->getItem(1)->count());   // the empty last value leaves "c" out
        EXPECT_FALSE(monsters->getItem(1)->hasProperty("c"));
        QVData* heroes = answer->getItem("heroes");   // absent: an empty array
        ASSERT_TRUE(heroes && heroes->isArray());
        EXPECT_EQ(0, heroes->count());
        QVData* building = answer->getItem("buildingdata")->getItem(0);
        ASSERT_NE(nullptr, building);
        // The fourth value of the row 10,1,20,14. The places left empty between its commas create
        // no keys, as "rCP" shows.
        EXPECT_EQ("14", text(building, "t"));
        EXPECT_FALSE(building->hasProperty("rCP"));
        QVData* queue = building->getItem("mq");
        ASSERT_TRUE(queue && queue->isArray());
        ASSERT_EQ(2, queue->count());   // the unpaired "e" is dropped
        // A pair is an array of two texts, not a record with keys.
        EXPECT_EQ("[\"c\",\"d\"]", std::string(queue->getItem(1)->toString()));
        QVData* fort = answer->getItem("preloaded")->getItem("attacklist")->getItem(0);
        ASSERT_NE(nullptr, fort);
        EXPECT_EQ("Fort", text(fort, "n"));
        // A zero is a value and stays, unlike an empty place, which leaves its key out.
        EXPECT_EQ("0", text(fort, "st"));
        EXPECT_EQ("1,2", text(answer, "extra"));   // not a packed table
    }
}

TEST_F(QVGatewayTest, PaymentCallbackAnswersSetCreditsInBuildMode) {
    ASSERT_TRUE(server_.script(R"({"answers":[{"code":0,"fields":{"credits2":15}}]})"));
    // The record has neither "mod" nor "act", which is accepted because the call names its
    // address. It also brings its own "sid" and "v", as the gateway adds no common fields here.
    QVData* request = QVJson::decode(R"({"user_id":7,"sid":1,"receipt":"{}","currency":"USD","v":"1.0.0"})");
    ASSERT_EQ(1, gateway_->send(request, (server_.baseUrl() + "/payment/pay_callback_google_v3.php").c_str(),
                                recorder_, &testsupport::AnswerRecorder::onAnswer));
    request->release();
    ASSERT_TRUE(tickAndAnswer());
    // "credits2" is kept apart from the "credits" of other answers: it sets the charged credits.
    EXPECT_EQ(15, QVLoginUser::shared()->getChargedCredits());
    EXPECT_EQ(1u, recorder_->answers.size());
    QVData* seen = serverRequests();
    EXPECT_FALSE(seen->getItem(0)->getItem("fields")->hasProperty("lt"));   // no common fields
    seen->release();
}

TEST_F(QVGatewayTest, TheLoopbackStoreKeepsAPlayersBase) {
    QVLoginUser::shared()->setInTutorial(false);
    // The user check has to come first, since it hands out the session and the user id that the
    // save and the load depend on. Both are put into the login user, from which the gateway takes
    // the session fields of later calls; in the tutorial it would leave them out.
    ASSERT_EQ(1, send("user", "check", R"({"puid":"p-1"})"));
    ASSERT_TRUE(tickAndAnswer());
    const std::string session = text(recorder_->last(), "s");
    ASSERT_FALSE(session.empty());
    QVLoginUser::shared()->setSession(session);
    QVLoginUser::shared()->setUserId(recorder_->last()->getInteger("userid"));
    const std::string userId = std::to_string(recorder_->last()->getInteger("userid"));
    // Under "mod" the save sends just the building that changed, not the whole base.
    ASSERT_EQ(1, send("base", "save",
                      R"({"userid":)" + userId + R"(,"buildingdata":{"mod":[{"id":1,"t":14,"l":1,"x":2,"y":3}]},"level":4})"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, recorder_->last()->getInteger("code"));
    // The first save of this base is number 1, and the load below gives the same number back as
    // "lastuserbasesave".
    EXPECT_EQ(1, recorder_->last()->getInteger("basesaveid"));
    // Both ids are 0, and the answer is still the base saved above.
    ASSERT_EQ(1, send("base", "load", R"({"userid":0,"baseid":0,"type":"build"})"));
    ASSERT_TRUE(tickAndAnswer());
    // The starter base of five buildings that the user check handed out, its base centre
    // (id 1) moved by the save.
    QVData* buildings = recorder_->last()->getItem("buildingdata");
    // The save was merged by id: building 1 was replaced by the version sent, so the count is
    // still 5 and not 6, and the four buildings the save did not mention are still there.
    ASSERT_TRUE(buildings && buildings->count() == 5);
    EXPECT_EQ(1, buildings->getItem(0)->getInteger("id"));
    EXPECT_EQ(14, buildings->getItem(0)->getInteger("t"));
    EXPECT_EQ(2, buildings->getItem(0)->getInteger("x"));
    EXPECT_EQ(3, buildings->getItem(0)->getInteger("y"));
    EXPECT_EQ("4", text(recorder_->last(), "level"));
    EXPECT_EQ("1", text(recorder_->last(), "lastuserbasesave"));
}

} // namespace
