/*
 * Tests the dialog that shares a battle report in the union chat, both through its static message
 * builder and through taps on its buttons. The fixture loads the language rows, wraps JSON as a
 * report and opens the shared dialog with a comment typed in. A send passes through the scripted
 * server, so the tests let two seconds go by before they read the recorded requests, the tips and
 * the dialog left on top.
 */
#include "View/Dlg/QVShareVideoDlg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVStorage.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIFacade.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

const char* const kShareKeys[] = {"battle_shareTitle", "btn_cancel", "btn_send", "battle_share", "chat_null",
                                  "chat_loading"};

class QVShareVideoDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        std::string csv = testsupport::dialogLanguageRows();
        for (const char* key : kShareKeys) {
            // The row's key is lowercased while its text keeps the original spelling, so the title
            // is expected as "battle_shareTitle" with its capital T.
            std::string lower = key;
            // The cast to unsigned char is needed because tolower is undefined for negative char
            // values other than EOF.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            csv += "\"string\",\"game\",\"" + lower + "\",\"" + key + "\",\"\"\n";
        }
        useLanguage(csv.c_str());
    }
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    // The reference from decoding is released once the base object has been built from the record.
    // The result is autoreleased, so callers must not release it.
    static QVBaseObject* report(const std::string& json) {
        QVData* record = QVJson::decode(json);
        auto* base = new QVBaseObject(record);
        if (record) record->release();
        base->autorelease();
        return base;
    }
    // The comment is typed after opening, and skipped if there is no edit field. The result comes
    // from the top of the dialog stack, so a non-null check shows that the dialog really opened.
    QVShareVideoDlg* open(platform::Ref* record, int type, const std::string& comment) {
        QVShareVideoDlg* dialog = QVShareVideoDlg::shared();
        dialog->openDialog(record, type);
        if (dialog->getEditBox() && dialog->getEditBox()->editField) dialog->getEditBox()->editField->setText(comment);
        return top<QVShareVideoDlg>();
    }
    // The chat texts the server got.
    std::vector<std::string> sentTexts() {
        std::vector<std::string> texts;
        QVData* seen = serverRequests();
        for (int i = 0; seen && i < seen->count(); ++i) {
            QVData* fields = seen->getItem(i)->getItem("fields");
            if (fields && std::string(fields->getString("mod")) == "chat" && std::string(fields->getString("act")) == "send") {
                // Each entry is the chat mode, a space and the contents, so a union message starts
                // with "u ".
                texts.push_back(std::string(fields->getString("mode")) + " " + fields->getString("contents"));
            }
        }
        // The request list is owned here; the texts were already copied into strings.
        if (seen) seen->release();
        return texts;
    }
};

// The names contain the separator δ on purpose: "Aδnn" must come out as "Ann", or the receiver
// would count one field too many.
const char kReport[] =
    R"({"n": "Aδnn", "f": 4, "un": "Owlsδ", "d": 76, "st": 2, "hn": -12, "lid": 901, "lt": 1700000000, "bt": 1})";

} // namespace

TEST_F(QVShareVideoDlgTest, TheMessageCarriesNineFieldsAndTheComment) {
    EXPECT_EQ("[3δAnnδ4δOwlsδ76δ2δ-12δ901δ1700000000]well played",
              QVShareVideoDlg::message(report(kReport), 3, "well played"));
    EXPECT_EQ("[1δAnnδ4δOwlsδ76δ2δ-12δ901δ1700000000]", QVShareVideoDlg::message(report(kReport), 1, ""));
    // Both & and + in the comment become *, so "a&b+c" is sent as "a*b*c".
    EXPECT_EQ("[1δAnnδ4δOwlsδ76δ2δ-12δ901δ1700000000]a*b*c", QVShareVideoDlg::message(report(kReport), 1, "a&b+c"));
    // Missing numbers become 0 and missing names stay empty, but their separators remain. Without
    // "bt" the seventh field is the 5 of "h", not the 9 of "hn".
    EXPECT_EQ("[0δδ0δδ0δ0δ5δ0δ0]", QVShareVideoDlg::message(report(R"({"hn": 9, "h": 5})"), 0, ""));
}

TEST_F(QVShareVideoDlgTest, SendingPostsIntoTheUnionChatAndStampsTheServerTime) {
    QVGameWorld::shared()->setServerTimeOffset(100);
    ASSERT_NE(nullptr, open(report(kReport), 2, "gg & +1"));
    EXPECT_EQ("battle_shareTitle", text("lblTitle"));
    EXPECT_FALSE(shown("lblContent"));
    ASSERT_TRUE(tap("nodeBtnSend"));
    const int64_t now = static_cast<int64_t>(QVCommUtil::secondNow()) + 100;
    EXPECT_EQ(std::to_string(now), QVStorage::shared()->getValue("share_video"));
    // The field is emptied by the tap itself, before the answer has come.
    EXPECT_EQ("", QVShareVideoDlg::shared()->getEditBox()->editField->getText());
    seconds(2);
    EXPECT_EQ(std::vector<std::string>{"u [2δAnnδ4δOwlsδ76δ2δ-12δ901δ1700000000]gg * *1"}, sentTexts());
    EXPECT_EQ(nullptr, topDialog()) << "the send's answer closes it";
    EXPECT_EQ(std::vector<std::string>{"battle_share"}, tips());
}

// The plain decoded data has the same contents but is not wrapped in a base object, so the tap
// neither sends nor stamps, and the dialog stays until it is cancelled.
TEST_F(QVShareVideoDlgTest, ARecordThatIsNoBaseRecordSendsNothing) {
    QVData* record = QVJson::decode(kReport);
    ASSERT_NE(nullptr, open(record, 1, "hi"));
    record->release();
    ASSERT_TRUE(tap("nodeBtnSend"));
    seconds(2);
    EXPECT_TRUE(sentTexts().empty());
    EXPECT_EQ("", QVStorage::shared()->getValue("share_video"));
    EXPECT_EQ(QVShareVideoDlg::shared(), topDialog());
    ASSERT_TRUE(tap("nodeBtnCancel"));
    EXPECT_EQ(nullptr, topDialog());
}

TEST_F(QVShareVideoDlgTest, ARefusedSendKeepsTheDialogOpen) {
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "chat_send", "code": 4}]})"));
    ASSERT_NE(nullptr, open(report(kReport), 1, "hi"));
    ASSERT_TRUE(tap("nodeBtnSend"));
    seconds(2);
    // The request did reach the server; only its answer, code 4, was a refusal.
    EXPECT_EQ(1u, sentTexts().size());
    EXPECT_EQ(QVShareVideoDlg::shared(), topDialog()) << "only a successful send closes it";
    EXPECT_TRUE(tips().empty());
}

TEST_F(QVShareVideoDlgTest, ASendWhileAnotherWaitsForItsAnswerIsRefusedWithATip) {
    ASSERT_NE(nullptr, open(report(kReport), 1, "first"));
    ASSERT_TRUE(tap("nodeBtnSend"));
    const std::string stamp = QVStorage::shared()->getValue("share_video");
    QVShareVideoDlg::shared()->getEditBox()->editField->setText("second");
    // No time passes between the two taps, so the first send is still unanswered here.
    ASSERT_TRUE(tap("nodeBtnSend"));
    EXPECT_EQ(std::vector<std::string>{"chat_loading"}, tips());
    EXPECT_EQ("second", QVShareVideoDlg::shared()->getEditBox()->editField->getText()) << "kept for another tap";
    EXPECT_EQ(stamp, QVStorage::shared()->getValue("share_video"));
    seconds(2);
    EXPECT_EQ(std::vector<std::string>{"u [1δAnnδ4δOwlsδ76δ2δ-12δ901δ1700000000]first"}, sentTexts());
    EXPECT_EQ(nullptr, topDialog()) << "the first send's answer closes it";
}
