// The two logs that ride inside the next base save, driven as the base save drives them:
// it builds its "presave" and "resourcevalidation" texts (freezing what they carry), and
// later either hears the acknowledgement (clearSaveStatus) or fails and builds again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "support/GatewayWorld.h"

using namespace Quarvel;

namespace {

// Both logs and the analytics are shared by the whole process, so entries or a frozen state left
// by one test would show up in the next.
void purgeLogs() {
    QVPreSaveRequest::purge();
    QVResourceValidation::purge();
    platform::AnalyticsSdk::shared().reset();
}

// Entry n of both logs: a purchase request {"n": n} and a collection of n metal.
void queueEntry(int n) {
    // The local reference is given up right after the request is added, so the log must not depend
    // on it.
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "store");
    request->set("act", "purchase2");
    request->set("n", n);
    QVPreSaveRequest::shared()->addRequests(request);
    request->release();
    // The third argument is the r1 collected. It carries n as well, so that validationNumbers can
    // read the entry's number back from the text.
    QVResourceValidation::shared()->addCollectResourceRequest(n, 1000, n, 0, 0);
}

// The entry numbers a "presave" text carries, "" for no text; "bad" when it is no array of
// request objects.
std::string presaveNumbers(const std::string& text) {
    if (text.empty()) return "";
    QVData* list = QVJson::decode(text.c_str());
    std::string numbers;
    // Text that does not decode gives null, and the loop below tests for that again, so broken
    // text yields "bad" instead of a crash.
    if (!list || !list->isArray()) numbers = "bad";
    for (int i = 0; list && list->isArray() && i < list->count(); ++i) {
        if (i > 0) numbers += ",";
        numbers += std::to_string(list->getItem(i)->getInteger("n"));
    }
    if (list) list->release();
    return numbers;
}

// The entry numbers (the r1 collected) a "resourcevalidation" text carries.
std::string validationNumbers(const std::string& text) {
    if (text.empty()) return "";
    QVData* list = QVJson::decode(text.c_str());
    std::string numbers;
    if (!list || !list->isArray()) numbers = "bad";
    for (int i = 0; list && list->isArray() && i < list->count(); ++i) {
        const std::string entry = list->getString(i);
        if (i > 0) numbers += ",";
        // In "4,2,0,0,{...}" the first comma is at 1 and the next at 3, so one character from
        // position 2 is taken: "2".
        const size_t first = entry.find(',');
        numbers += entry.substr(first + 1, entry.find(',', first + 1) - first - 1);
    }
    if (list) list->release();
    return numbers;
}

// Splits one validation entry "kind,r1,r2,r3,detail" and decodes its detail.
struct Entry {
    std::string head;          // "kind,r1,r2,r3"
    QVData* detail = nullptr;  // owned
};
// Only the first four commas separate parts, since the detail is JSON and may hold commas itself.
// In "4,1,0,0,{...}" the fourth is at 7: the head is "4,1,0,0" and the detail starts at 8. With
// fewer than four commas the head stays empty and the detail null. The caller releases the detail.
Entry splitEntry(const std::string& text) {
    Entry entry;
    size_t at = 0;
    for (int commas = 0; commas < 4 && at != std::string::npos; ++commas) at = text.find(',', at + (commas ? 1 : 0));
    if (at == std::string::npos) return entry;
    entry.head = text.substr(0, at);
    entry.detail = QVJson::decode(text.substr(at + 1).c_str());
    return entry;
}

// The logs are emptied after each test as well as before it, so that other suites in the same
// process do not inherit entries.
class QVSaveLogsTest : public ::testing::Test {
protected:
    void SetUp() override { purgeLogs(); }
    void TearDown() override { purgeLogs(); }
};

// Building a save freezes the entries pending at that moment. Until an acknowledgement or a clear,
// each further build gives the same ones, and whatever is queued meanwhile waits behind them.
TEST_F(QVSaveLogsTest, ABaseSaveTakesExactlyThePendingEntries) {
    struct Step {
        const char* op;        // "queue" n entries, "save" built, "ack"nowledged, "clear"
        int count;             // for "queue"
        const char* carried;   // for "save": the entry numbers sent, "" for no member
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
        int remaining;   // entries left in each log at the end
    };
    // In the second case entries 1 to 3 are frozen by the first save, so entry 4 stays out of both
    // resends. The acknowledgement drops three entries, and only then does 4 go. In the first case
    // two entries remain at the end, because building the save with 4 and 5 removes nothing until
    // it is acknowledged.
    const Case cases[] = {
        {"an acknowledged save drops only what it carried",
         {{"queue", 3, nullptr}, {"save", 0, "1,2,3"}, {"queue", 2, nullptr}, {"ack", 0, nullptr},
          {"save", 0, "4,5"}},
         2},
        {"a failed save resends the same frozen entries",
         {{"queue", 3, nullptr}, {"save", 0, "1,2,3"}, {"queue", 1, nullptr}, {"save", 0, "1,2,3"},
          {"save", 0, "1,2,3"}, {"ack", 0, nullptr}, {"save", 0, "4"}, {"ack", 0, nullptr}, {"save", 0, ""}},
         0},
        {"nothing queued: no member, and a later entry goes next time",
         {{"save", 0, ""}, {"queue", 1, nullptr}, {"save", 0, "1"}, {"ack", 0, nullptr}},
         0},
        {"an acknowledgement with nothing frozen drops nothing",
         {{"queue", 2, nullptr}, {"ack", 0, nullptr}, {"save", 0, "1,2"}},
         2},
        {"clear unfreezes",
         {{"queue", 2, nullptr}, {"save", 0, "1,2"}, {"clear", 0, nullptr}, {"queue", 1, nullptr},
          {"save", 0, "3"}, {"ack", 0, nullptr}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        purgeLogs();
        QVPreSaveRequest* requests = QVPreSaveRequest::shared();
        QVResourceValidation* validation = QVResourceValidation::shared();
        // Numbering starts at 1 in each case and runs on over its "queue" steps, so a number tells
        // when an entry was queued.
        int next = 1;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1) + " " + step.op);
            const std::string op = step.op;
            if (op == "queue") {
                for (int k = 0; k < step.count; ++k) queueEntry(next++);
            } else if (op == "save") {
                // Both logs get the same entries in the same order and must freeze alike, so one
                // expected list serves for both.
                EXPECT_EQ(step.carried, presaveNumbers(requests->getPreSaveRequests()));
                EXPECT_EQ(step.carried, validationNumbers(validation->getResourceValidationData()));
            } else if (op == "ack") {
                requests->clearSaveStatus();
                validation->clearSaveStatus();
            } else if (op == "clear") {
                requests->clear();
                validation->clear();
            }
        }
        EXPECT_EQ(c.remaining, requests->getCount());
        EXPECT_EQ(c.remaining, validation->getCount());
    }
}

// The requests stand in the array as plain objects, without the quoting and escaping that
// validation entries get. A null request is ignored and does not count.
TEST_F(QVSaveLogsTest, PreSaveIsAnArrayOfTheRequestObjects) {
    QVData* request = QVJson::decode(R"({"mod":"building","act":"clear","id":12})");
    QVPreSaveRequest::shared()->addRequests(request);
    QVPreSaveRequest::shared()->addRequests(nullptr);
    EXPECT_EQ("[" + request->toString() + "]", QVPreSaveRequest::shared()->getPreSaveRequests());
    request->release();
    EXPECT_EQ(1, QVPreSaveRequest::shared()->getCount());
}

// Each validation entry is one JSON string, so the quotes of its detail need a backslash before
// them. The expected text is built by hand from the stored detail, which also pins the order of
// kind, amounts and detail.
TEST_F(QVSaveLogsTest, AnOrdinaryEntryIsItsTextWithTheQuotesEscaped) {
    QVResourceValidation::shared()->addCollectResourceRequest(7, 5000, 0, 320, 0);
    const std::string detail = QVResourceValidation::shared()->getEntities()[0].detail;
    std::string escaped;
    for (char ch : detail) escaped += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    EXPECT_EQ("[\"4,0,320,0," + escaped + "\"]", QVResourceValidation::shared()->getResourceValidationData());
}

TEST_F(QVSaveLogsTest, ADetailWithAQuoteAndABackslashDecodesBack) {
    QVData* detail = new QVData(QVData::DATA_TYPE_OBJECT);
    // The value ends in a backslash on purpose. If only quotes were escaped on the way into the
    // log, a backslash could join with the character after it and change or break the text.
    detail->set("name", "say \"hi\" \\ C:\\base\\");
    RESOURCE_VALIDATION_ENTITY entity;
    entity.kind = 4;
    entity.r1 = 1;
    entity.detail = detail->toString();
    // The entity goes in directly, because the detail needs a text of the test's choosing. Its r2
    // and r3 are not set and come out as 0.
    QVResourceValidation::shared()->addEntity(entity);
    // An ordinary entry follows to show that the difficult one ends where it should and does not
    // run into its neighbour.
    QVResourceValidation::shared()->addCollectResourceRequest(8, 10, 2, 0, 0);

    const std::string text = QVResourceValidation::shared()->getResourceValidationData();
    // Decoding happens twice, undoing one layer of escaping each time: first the array of strings,
    // then the detail inside an entry.
    QVData* list = QVJson::decode(text.c_str());
    ASSERT_NE(nullptr, list) << "the log is valid JSON: " << text;
    ASSERT_EQ(2, list->count());
    Entry entry = splitEntry(list->getString(0));
    EXPECT_EQ("4,1,0,0", entry.head);
    ASSERT_NE(nullptr, entry.detail);
    EXPECT_EQ("say \"hi\" \\ C:\\base\\", std::string(entry.detail->getString("name")));
    entry.detail->release();
    EXPECT_EQ(0u, std::string(list->getString(1)).find("4,2,0,0,"));
    list->release();
    detail->release();
}

// A save that carries the logs goes to the loopback server; its first answer fails, the
// retry carries the same entries, and after the acknowledgement only the later ones go.
using QVSaveLogsRoundTripTest = testsupport::GatewayTest;

TEST_F(QVSaveLogsRoundTripTest, ABaseSaveCarriesThePendingEntriesThroughAFailedAndAnAcknowledgedSave) {
    // This fixture does not purge the logs itself, so the test does it at both ends.
    purgeLogs();
    QVLoginUser::shared()->setSession("sess-1");
    QVLoginUser::shared()->setUserId(7);
    struct Save {
        int queueBefore;      // entries queued before the save is built
        int code;             // the server's answer
        const char* carried;  // the entry numbers the server received
    };
    // The first save fails with code 1 and drops nothing. Entries 4 and 5 are queued before the
    // retry, which still carries 1 to 3. Its code 0 drops those, the third save takes 4 and 5, and
    // the fourth has nothing to send.
    const Save saves[] = {{3, 1, "1,2,3"}, {2, 0, "1,2,3"}, {0, 0, "4,5"}, {0, 0, ""}};
    int next = 1;
    int sent = 0;
    for (const Save& save : saves) {
        SCOPED_TRACE(save.carried);
        for (int k = 0; k < save.queueBefore; ++k) queueEntry(next++);
        QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
        // Both texts are built before anything is sent; from here on the entries they carry are
        // frozen.
        const std::string presave = QVPreSaveRequest::shared()->getPreSaveRequests();
        const std::string validation = QVResourceValidation::shared()->getResourceValidationData();
        // A log with nothing pending leaves its member out altogether, which lets the count below
        // tell whether there is anything to save.
        if (!presave.empty()) request->set("presave", presave);
        if (!validation.empty()) request->set("resourcevalidation", validation);
        if (request->count() == 0) {
            request->release();   // nothing pending: no save
            EXPECT_EQ("", std::string(save.carried));
            continue;
        }
        request->set("mod", "base");
        request->set("act", "save");
        request->set("userid", 7);
        request->set("baseid", 8);
        // The answer has to be scripted before the tick, since sending only queues the request and
        // the tick delivers it.
        ASSERT_TRUE(server_.script("{\"answers\":[{\"match\":\"base_save\",\"code\":" + std::to_string(save.code) +
                                   "}]}"));
        ASSERT_EQ(1, gateway_->send(request, nullptr, recorder_, &testsupport::AnswerRecorder::onAnswer));
        request->release();
        ASSERT_TRUE(tickAndAnswer());
        ++sent;
        ASSERT_EQ(static_cast<size_t>(sent), recorder_->answers.size());
        // Only code 0 acknowledges. After any other code neither log is told anything, and so the
        // next build repeats the frozen entries.
        if (recorder_->last()->getInteger("code") == 0) {
            QVPreSaveRequest::shared()->clearSaveStatus();
            QVResourceValidation::shared()->clearSaveStatus();
        }
        QVData* requests = serverRequests();
        ASSERT_NE(nullptr, requests);
        // The server's list holds the earlier saves too, so the last record is the one just sent.
        QVData* fields = requests->getItem(requests->count() - 1)->getItem("fields");
        EXPECT_TRUE(requests->getItem(requests->count() - 1)->getBoolean("signature_ok"));
        EXPECT_EQ(save.carried, presaveNumbers(fields->getString("presave")));
        EXPECT_EQ(save.carried, validationNumbers(fields->getString("resourcevalidation")));
        requests->release();
    }
    // Three of the four rows reach the server; the last one finds both logs empty.
    EXPECT_EQ(3, sent);
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount());
    EXPECT_EQ(0, QVResourceValidation::shared()->getCount());
    purgeLogs();
}

} // namespace
