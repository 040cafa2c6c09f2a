/*
 * Plays one- to three-line scripts against a running game and compares what the runner says with
 * the expected text. The play helper reads the script, then lets the runner act before each frame
 * until it has finished or failed; an empty result means that the lines held. The table tests
 * first bring dialogs, tips or stored settings into a known state, then play a line and match the
 * beginning of its failure. Dialogs, tips, settings, the clock and the log are reached through
 * shared objects that outlive a single script, so the tests clear or put back what a later step
 * would trip over.
 */
#include "ScriptEventsDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Foundation/QVStorage.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/EditBox.h"
#include "Platform/Draw/Label.h"
#include "Platform/Files/ProtectedStore.h"
#include "Platform/Files/UserDefault.h"
#include "Platform/Scene/Director.h"
#include "Platform/Web/WebView.h"
#include "ScriptReader.h"
#include "ScriptRunner.h"
#include "View/Core/QVEditBox.h"
#include "View/Core/QVUIFacade.h"
#include "View/UI/v2/dlg/union/QVUnionFlagDlg.h"
#include "View/UI/v2/dlg/union/QVUnionJoinDlg.h"
#include "support/UnionDialogHarness.h"

using namespace Quarvel;
using quarvel_launcher::ScriptLine;
using quarvel_launcher::ScriptReader;
using quarvel_launcher::ScriptRunner;

namespace {

// Hears every change of a text field.
class RecordingField : public platform::EditBoxDelegate {
public:
    // Focus, end and return go in as fixed words and a change as the new text itself, so one
    // comparison of the vector checks both the order of the calls and each text. An emptied field
    // shows up as "".
    void editBoxEditingDidBegin(platform::EditBox*) override { heard.push_back("begin"); }
    void editBoxEditingDidEnd(platform::EditBox*) override { heard.push_back("end"); }
    void editBoxTextChanged(platform::EditBox*, const std::string& text) override { heard.push_back(text); }
    void editBoxReturn(platform::EditBox*) override { heard.push_back("return"); }
    std::vector<std::string> heard;
};

// Says where the page went.
class RecordingPage : public platform::WebViewDelegate {
public:
    // Returning true tells the web view that the game takes the address over and the page must not
    // load. Here that is an address containing "done": "/done?code=7" is taken over, "/next"
    // loads. Both are noted first, so the record holds the refused ones too.
    bool shouldOverrideUrlLoading(platform::WebView*, const std::string& url) override {
        heard.push_back("go " + url);
        return url.find("done") != std::string::npos;
    }
    void onPageFinished(platform::WebView*, const std::string& url) override { heard.push_back("finished " + url); }
    std::vector<std::string> heard;
};

class ScriptEventsDialogsTest : public testsupport::UnionDialogHarness {
protected:
    void SetUp() override {
        UnionDialogHarness::SetUp();
        inUnion(0, 0);
    }
    // Plays the script on the frame clock; the runner's failure, or "".
    static std::string play(const std::string& text) {
        // A script the reader refuses yields "error: " and the reader's words, while a line that
        // fails in play yields the runner's "line N: ..." text. A table can thus tell the two
        // apart by how the result begins.
        std::vector<ScriptLine> lines;
        std::string error;
        if (!ScriptReader::read(text, lines, error)) return "error: " + error;
        ScriptRunner runner(lines, "");
        // The runner acts first and a frame follows only while it has more to do, so a script that
        // is over at once draws no frame. The cap of 400 steps of 0.025 gives a script 10 seconds
        // of its own time.
        for (int frames = 0; runner.beforeFrame(0.025) && frames < 400; ++frames) frame();
        return runner.failed() ? runner.failure() : "";
    }
public:
    // The helpers from here on are public because the case table calls them through a reference to
    // this class. The body of a TEST_F belongs to a derived class, which may not reach protected
    // members that way.
    QVUnionJoinDlg* openJoin() {
        QVUnionJoinDlg::shared()->openDialog();
        frame();
        // Two seconds pass between two frames before the dialog is handed on, so a case starts
        // from a dialog that has had time to open rather than from its first frame.
        seconds(2);
        frame();
        return QVUnionJoinDlg::shared();
    }
    // The flag picker over the join dialog.
    void openJoinAndFlag() {
        // The join dialog has to open first: the expected stack is written from bottom to top,
        // QVUnionJoinDlg and then QVUnionFlagDlg.
        openJoin();
        QVUnionFlagDlg::shared()->openDialog();
        frame();
    }
};

} // namespace

// Each new event holds on what the player sees and the game stores, and fails saying what
// it found instead: the whole dialog stack, a tip that came too early, a member with no
// text field, a name nothing opens.
TEST_F(ScriptEventsDialogsTest, TheNewEventsHoldOrSayWhatTheyFound) {
    struct Case {
        const char* name;
        // Null where the script needs nothing beyond the cleared screen the loop leaves. The
        // fixture comes as an argument because the lambdas capture nothing.
        std::function<void(ScriptEventsDialogsTest&)> setUp;
        const char* script;
        const char* failure;   // "" when the script holds; else the start of the runner's failure
    };
    // The order of the rows matters for stored values, which the loop below does not reset: "no
    // secret" has to run before the rows that store facebook_token. The two tip rows belong
    // together. A tip added before the script satisfies a first line that expects it, but after
    // "clock +1" it lies before the last action and no longer counts.
    const Case cases[] = {
        {"no dialog", nullptr, "expect dialogs none\n", ""},
        {"the stack bottom to top", [](ScriptEventsDialogsTest& t) { t.openJoinAndFlag(); },
         "expect dialogs QVUnionJoinDlg QVUnionFlagDlg\n", ""},
        {"a stack mismatch prints both stacks", [](ScriptEventsDialogsTest& t) { t.openJoinAndFlag(); },
         "expect dialogs QVUnionFlagDlg\n",
         "line 1: expect dialogs QVUnionFlagDlg: the dialogs are QVUnionJoinDlg QVUnionFlagDlg, not QVUnionFlagDlg"},
        {"a tip before any action", [](ScriptEventsDialogsTest&) { QVUIFacade::shared()->addScrollTip("store_item_cooldown", 0); },
         "expect tip store_item_cooldown\n", ""},
        {"a tip shown before its step", [](ScriptEventsDialogsTest&) { QVUIFacade::shared()->addScrollTip("store_item_cooldown", 0); },
         "clock +1\nexpect tip store_item_cooldown\n",
         "line 2: expect tip store_item_cooldown: no tip store_item_cooldown since the last action "
         "(\"store_item_cooldown\" came first)"},
        {"type on no edit box", [](ScriptEventsDialogsTest& t) { t.openJoin(); }, "type @lblCost Ann\n",
         "line 1: type @lblCost Ann: no edit box at @lblCost in QVUnionJoinDlg"},
        {"type on no member", [](ScriptEventsDialogsTest& t) { t.openJoin(); }, "type @rectNothing Ann\n",
         "line 1: type @rectNothing Ann: no @rectNothing in QVUnionJoinDlg"},
        {"type with no dialog", nullptr, "type @rectNewInput Ann\n",
         "line 1: type @rectNewInput Ann: no @rectNewInput in no dialog"},
        {"open of an unknown name", nullptr, "open QVNoSuchDlg\n", "error: line 1: open: nothing opens as 'QVNoSuchDlg' ("},
        {"a stored setting", [](ScriptEventsDialogsTest&) { QVStorage::shared()->setValue("HAS_ACCOUNT_LOGINED", "false"); },
         "expect setting HAS_ACCOUNT_LOGINED false\nexpect setting force_account_login \"\"\n", ""},
        {"a setting of another value", [](ScriptEventsDialogsTest&) { QVStorage::shared()->setValue("HAS_ACCOUNT_LOGINED", "true"); },
         "expect setting HAS_ACCOUNT_LOGINED false\n",
         "line 1: expect setting HAS_ACCOUNT_LOGINED false: the setting HAS_ACCOUNT_LOGINED is \"true\""},
        {"no secret", nullptr, "expect protected facebook_token\n",
         "line 1: expect protected facebook_token: the protected store holds no facebook_token"},
        {"a protected secret", [](ScriptEventsDialogsTest&) { QVStorage::shared()->setValue("facebook_token", "tok-123"); },
         "expect protected facebook_token\n", ""},
        {"a secret in clear", [](ScriptEventsDialogsTest&) { platform::UserDefault::shared().setStringForKey("facebook_token", "t"); platform::ProtectedStore::shared().set("facebook_token", "t"); },
         "expect protected facebook_token\n",
         "line 1: expect protected facebook_token: the plain settings hold facebook_token in clear"},
        {"web with no page", nullptr, "web finish http://127.0.0.1/a\n", "line 1: web finish http://127.0.0.1/a: no web view is shown"},
        // An expectation on the screen holds only once it has stood for some frames: a
        // dialog that opens, or a member that shows, a frame after the first look is seen.
        {"a dialog that opens a frame late",
         [](ScriptEventsDialogsTest&) {
             // The opening is queued for the main thread, so the runner's first look still finds
             // no dialog. An expectation that passed on that look would miss the dialog arriving a
             // frame later, which is what this row catches.
             platform::Director::shared().performInMainThread([] { QVUnionJoinDlg::shared()->openDialog(); });
         },
         "expect dialogs none\n", "line 1: expect dialogs none: the dialogs are QVUnionJoinDlg, not none"},
        {"a member that shows a frame late",
         [](ScriptEventsDialogsTest& t) {
             t.openJoin();
             // Hidden here and shown again by queued work: "expect hidden" is true at the first
             // look and turns false while the runner is still watching.
             QVUnionJoinDlg::shared()->memberNamed("nodeNew")->setVisible(false);
             platform::Director::shared().performInMainThread(
                 [] { QVUnionJoinDlg::shared()->memberNamed("nodeNew")->setVisible(true); });
         },
         "expect hidden @nodeNew\n", "line 1: expect hidden @nodeNew: @nodeNew is not hidden"},
        {"a button the dialog lacks", [](ScriptEventsDialogsTest& t) { t.openJoin(); }, "dialog QVUnionJoinDlg btnNothing\n",
         "line 1: dialog QVUnionJoinDlg btnNothing: QVUnionJoinDlg has no btnNothing (it has btnClose, lblTitle, btnReturn, "},
        {"a tip that did not come", [](ScriptEventsDialogsTest&) { QVUIFacade::shared()->addScrollTip("You applied to Iron Bay.", 0); },
         "expect tip Harbour\n",
         "line 1: expect tip Harbour: no tip Harbour since the last action; the tips that came: \"You applied to Iron Bay.\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs and tips belong to the shared facade and would leak into the next row, where a
        // leftover dialog changes each printed stack and a leftover tip could satisfy an
        // expectation. The frame after the two calls lets the closing go through before the row
        // sets up its own state.
        QVUIFacade::shared()->closeAllDialogs();
        QVUIFacade::shared()->clearScrollTip();
        frame();
        // An empty std::function throws when it is called, so rows with a null set-up have to be
        // skipped here.
        if (c.setUp) c.setUp(*this);
        const std::string failure = play(c.script);
        if (std::string(c.failure).empty()) {
            EXPECT_EQ("", failure);
        } else {
            // rfind with position 0 can match only at the very start, so it returns 0 exactly when
            // the failure begins with the expected text. A beginning is enough because some
            // failures run on into long lists, such as the members a dialog has, which a layout
            // change may lengthen.
            EXPECT_EQ(0u, failure.rfind(c.failure, 0)) << failure;
        }
    }
}

// "expect text" holds for the whole text of a label or a button's title, or a language
// key whose text (its "#v1#" standing for any part) is the whole text; "text-contains" for a
// part of it. So does "expect tip" for the whole tip.
TEST_F(ScriptEventsDialogsTest, TextsAreWholeUnlessAPartIsAsked) {
    // Adds a language row whose text has a placeholder. "You applied to Iron Bay." then matches
    // test_applied with "Iron Bay" standing for #v1#.
    useDialogTexts("\"string\",\"game\",\"test_applied\",\"You applied to #v1#.\",\"\"\n");
    QVUnionJoinDlg* join = openJoin();
    // The cast gives null both for a missing member and for one that is no label, so the assertion
    // below covers the two before the text is set.
    auto* title = dynamic_cast<platform::Label*>(join->memberNamed("lblTitle"));
    ASSERT_NE(nullptr, title);
    title->setString("You applied to Iron Bay.");
    struct Case {
        const char* script;
        const char* failure;   // "" when the line holds
    };
    // The fourth row differs from the label by its final full stop alone and still has to fail.
    // With text-contains, "Iron Bay" passes, and "Salt Keep" fails with the whole text of the
    // label in the message.
    const Case cases[] = {
        {"expect text @lblTitle \"You applied to Iron Bay.\"\n", ""},
        {"expect text @lblTitle test_applied\n", ""},
        {"expect text @lblTitle \"Iron Bay\"\n", "line 1: expect text @lblTitle \"Iron Bay\": @lblTitle shows \"You applied to Iron Bay.\""},
        {"expect text @lblTitle \"You applied to Iron Bay\"\n",
         "line 1: expect text @lblTitle \"You applied to Iron Bay\": @lblTitle shows \"You applied to Iron Bay.\""},
        {"expect text-contains @lblTitle \"Iron Bay\"\n", ""},
        {"expect text-contains @lblTitle \"Salt Keep\"\n",
         "line 1: expect text-contains @lblTitle \"Salt Keep\": @lblTitle shows \"You applied to Iron Bay.\""},
        {"expect text @lblNothing 1\n", "line 1: expect text @lblNothing 1: no @lblNothing in QVUnionJoinDlg, which has btnClose, lblTitle, "},
    };
    // The rows share one open dialog and one label text, since these lines only look and change
    // nothing; there is nothing to reset between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string failure = play(c.script);
        if (std::string(c.failure).empty()) {
            EXPECT_EQ("", failure);
        } else {
            EXPECT_EQ(0u, failure.rfind(c.failure, 0)) << failure;
        }
    }
    // The key's pattern ends with a full stop, and here more text follows it. The pattern now
    // covers only the front of the label, so the key must not match.
    title->setString("You applied to Iron Bay. Later");
    EXPECT_EQ(0u, play("expect text @lblTitle test_applied\n").rfind("line 1: expect text @lblTitle test_applied: @lblTitle shows", 0));
    QVUIFacade::shared()->addScrollTip("You applied to Iron Bay.", 0);
    EXPECT_EQ("", play("expect tip test_applied\n"));
    // Added anew so that the second script has a tip of its own and does not depend on what the
    // first one left behind.
    QVUIFacade::shared()->addScrollTip("You applied to Iron Bay.", 0);
    EXPECT_EQ("", play("expect tip \"You applied to Iron Bay.\"\n"));
}

// The dump names each node's class as C++ writes it, the member name its layout bound it
// under, a label's text and where a tap lands on it (a building's display: see
// ScriptMenuTest).
TEST_F(ScriptEventsDialogsTest, TheDumpNamesClassesMembersAndPlaces) {
    QVUnionJoinDlg* join = openJoin();
    auto* title = dynamic_cast<platform::Label*>(join->memberNamed("lblTitle"));
    ASSERT_NE(nullptr, title);
    title->setString("Unions");
    const std::string dump = ScriptRunner::dump();
    EXPECT_NE(std::string::npos, dump.find("QVUnionJoinDlg at ")) << dump;
    // GCC and Clang encode a class in this namespace as N, the length 7 and the name, for example
    // N7Quarvel14QVUnionJoinDlgE. Finding that piece would mean that a raw type name reached the
    // dump.
    EXPECT_EQ(std::string::npos, dump.find("N7Quarvel")) << "no mangled names";
    // The expected place comes from the same function that scripts tap by, rounded to whole
    // numbers as the dump prints it, so the test holds wherever the layout puts the label.
    const platform::Vec2 at = ScriptRunner::centreOf(title);
    char line[96];
    std::snprintf(line, sizeof line, "Label @lblTitle \"Unions\" at %.0f,%.0f", at.x, at.y);
    EXPECT_NE(std::string::npos, dump.find(line)) << dump;
    EXPECT_NE(std::string::npos, dump.find("dialogs (bottom to top): QVUnionJoinDlg\n")) << dump;
    // Only the front of the member list is compared, which leaves the members further down free to
    // change.
    EXPECT_NE(std::string::npos, dump.find("members in QVUnionJoinDlg, which has btnClose, lblTitle, ")) << dump;
}

// Typing changes the text once per character, a character of several bytes at once,
// between the field's focus and its end.
TEST_F(ScriptEventsDialogsTest, TypingChangesTheTextPerCharacter) {
    QVUnionJoinDlg* join = openJoin();
    ASSERT_NE(nullptr, join->getNameField());
    platform::EditBox* field = join->getNameField()->editField;
    // An old text makes the clearing visible: the typed text replaces it rather than being added
    // to it.
    field->setText("old");
    RecordingField recorder;
    platform::EditBoxDelegate* own = field->getDelegate();
    // The recorder takes the place of the dialog's own delegate and lives on this function's
    // stack, while the field belongs to a dialog that stays around. The own delegate therefore
    // goes back as soon as the script has played.
    field->setDelegate(&recorder);
    EXPECT_EQ("", play("type @rectNewInput \"S\xC3\xA9 b\"\n"));
    field->setDelegate(own);
    // The bytes C3 A9 are one character in UTF-8, so "S", that character, a space and "b" are five
    // bytes but four changes, after the "" of the clearing. A step per byte would show half a
    // character in between. The quotes of the script line are not typed.
    EXPECT_EQ((std::vector<std::string>{"begin", "", "S", "S\xC3\xA9", "S\xC3\xA9 ", "S\xC3\xA9 b", "end"}), recorder.heard);
    EXPECT_EQ("S\xC3\xA9 b", field->getText());
}

// The script's log shows what went into a password field as asterisks, one a character;
// what goes into another field shows as typed.
TEST_F(ScriptEventsDialogsTest, TextTypedIntoAPasswordFieldIsLoggedAsAsterisks) {
    QVUnionJoinDlg* join = openJoin();
    ASSERT_NE(nullptr, join->getNameField());
    platform::EditBox* field = join->getNameField()->editField;
    struct Case {
        bool password;
        const char* line;
        const char* logged;
    };
    // secret_11 has nine characters and gives nine asterisks. The second text has five bytes but
    // four characters, so it gives four, and its quotes are gone from the log as well.
    const Case cases[] = {
        {true, "type @rectNewInput secret_11", "script: line 1: type @rectNewInput *********: ok"},
        {true, "type @rectNewInput \"p\xC3\xA9 1\"", "script: line 1: type @rectNewInput ****: ok"},
        {false, "type @rectNewInput Ann_1", "script: line 1: type @rectNewInput Ann_1: ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        field->setPasswordInput(c.password);
        // Emptied per row, so that a match can only come from the line just played.
        platform::LogBuffer::clear();
        EXPECT_EQ("", play(std::string(c.line) + "\n"));
        EXPECT_TRUE(platform::LogBuffer::contains(c.logged)) << platform::LogBuffer::text();
        // Looks through the whole log rather than just the script's own line, so the typed text
        // turning up in some other message fails too.
        if (c.password) {
            EXPECT_FALSE(platform::LogBuffer::contains("secret_11")) << platform::LogBuffer::text();
            EXPECT_FALSE(platform::LogBuffer::contains("p\xC3\xA9 1")) << platform::LogBuffer::text();
        }
    }
    // The field belongs to the shared dialog and would stay a password field for whoever opens it
    // next.
    field->setPasswordInput(false);
}

// The clocks move on without a frame; the page in front goes where the script says.
TEST_F(ScriptEventsDialogsTest, TheClockAndTheWebPageMoveOnCommand) {
    const int64_t before = platform::Clock::nowMilliseconds();
    const unsigned long frames = platform::Director::shared().getTotalFrames();
    EXPECT_EQ("", play("clock +300\n"));
    // 300 seconds are 300000 milliseconds. The comparison is exact, so the step has to be the only
    // thing that moves the clock while the script plays.
    EXPECT_EQ(before + 300000, platform::Clock::nowMilliseconds());
    EXPECT_EQ(frames, platform::Director::shared().getTotalFrames());

    platform::WebView* view = platform::WebView::create();
    // Held until the release at the end, because the test still reads the view after several
    // scripts. That release comes before the recording page goes out of scope.
    view->retain();
    RecordingPage page;
    view->setDelegate(&page);
    EXPECT_EQ("", play("web navigate http://127.0.0.1/next\nweb navigate http://127.0.0.1/done?code=7\n"
                       "web finish http://127.0.0.1/next\n"));
    EXPECT_EQ((std::vector<std::string>{"go http://127.0.0.1/next", "go http://127.0.0.1/done?code=7",
                                        "finished http://127.0.0.1/next"}),
              page.heard);
    // The order of events was next, then done. The delegate returned true for the second, so the
    // view still has the first.
    EXPECT_EQ("http://127.0.0.1/next", view->getCurrentContent()) << "the page the game took over was not loaded";
    // An address from "/" is on the site of the page shown.
    page.heard.clear();
    // Gives the view a site with a port and a query of its own. The address that follows keeps the
    // host and port 8080, while its path and fragment replace the old path and query.
    view->loadURL("http://127.0.0.1:8080/dialog/oauth?x=1");
    EXPECT_EQ("", play("web navigate /connect/login_success.html#access_token=t\n"));
    EXPECT_EQ(std::vector<std::string>{"go http://127.0.0.1:8080/connect/login_success.html#access_token=t"}, page.heard);
    view->release();
}
