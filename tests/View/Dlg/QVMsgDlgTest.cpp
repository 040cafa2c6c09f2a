#include "View/Dlg/QVMsgDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Draw/ControlButton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVNetworkErrorDlg.h"
#include "View/Dlg/RTSCustomDialog.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// Answers of the message box: each records its name and whether the box was still open.
class Answers : public platform::Ref {
public:
    void data1(QVData* data) { note("data1", data); }
    void data2(QVData* data) { note("data2", data); }
    void opaque1(void*) { note("opaque1"); }
    void opaque2(void*) { note("opaque2"); }
    void opaque3(void*) { note("opaque3"); }
    void plain1() { note("plain1"); }
    void plain2() { note("plain2"); }
    void plain3() { note("plain3"); }
    static void free2() { freeCalls().push_back("free2"); }
    static std::vector<std::string>& freeCalls() {
        static std::vector<std::string> calls;
        return calls;
    }
    std::vector<std::string> calls;

private:
    void note(const char* name, QVData* data = nullptr) {
        std::string call = name;
        if (data) call += std::string("(") + data->getString("what") + ")";
        if (!QVMsgDlg::shared()->getParent()) call += " after close";
        calls.push_back(call);
    }
};

class QVMsgDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        answers_ = new Answers();
        Answers::freeCalls().clear();
        data_ = QVJson::decode(R"({"what": "offer"})");
    }
    void TearDown() override {
        QVMsgDlg::purge();
        answers_->release();
        data_->release();
        DialogHarness::TearDown();
    }
    // Every callback of the box set at once, every button shown, both flags changed.
    void fullFill() {
        QVMsgDlg::shared()->setInfo("old title", "old text", answers_, "one", static_cast<QVMsgDlg::DataHandler>(&Answers::data1), "two",
                                    static_cast<QVMsgDlg::OpaqueHandler>(&Answers::opaque2), "three",
                                    static_cast<QVMsgDlg::OpaqueHandler>(&Answers::opaque3), data_, false, true);
    }
    // Which answer buttons show, as "123" digits.
    std::string buttonsShown() const {
        std::string shownButtons;
        for (const char* name : {"btn1", "btn2", "btn3"}) {
            if (shown(name)) shownButtons += name + 3;
        }
        return shownButtons;
    }
    // Presses every answer button that shows and answers what ran, in order.
    std::string pressAll() {
        for (const char* name : {"btn1", "btn2", "btn3"}) {
            if (shown(name)) QVMsgDlg::shared()->onTouchClick(QVMsgDlg::shared()->memberNamed(name), nullptr);
        }
        std::vector<std::string> all = answers_->calls;
        for (const std::string& call : Answers::freeCalls()) all.push_back(call);
        std::string joined;
        for (const std::string& call : all) joined += (joined.empty() ? "" : ",") + call;
        return joined;
    }

    Answers* answers_ = nullptr;
    QVData* data_ = nullptr;
};

} // namespace

// Each fill starts from nothing: after a fill that set every callback, a second fill
// shows only its own buttons and runs only its own callbacks.
TEST_F(QVMsgDlgTest, EachFillReplacesEverythingTheLastOneSet) {
    typedef QVMsgDlg::OpaqueHandler O;
    typedef QVMsgDlg::PlainHandler P;
    struct Case {
        const char* label;
        std::function<void(QVMsgDlg*, Answers*, QVData*)> fill;
        const char* buttons;
        bool close;
        const char* ran;
    };
    const Case cases[] = {
        {"title and text", [](QVMsgDlg* box, Answers*, QVData*) { box->setInfo("T", "X"); }, "", true, ""},
        {"free function",
         [](QVMsgDlg* box, Answers*, QVData*) { box->setInfo("T", "X", "ok", &Answers::free2, true, false); }, "2",
         true, "free2"},
        {"data callback 2",
         [](QVMsgDlg* box, Answers* a, QVData* d) {
             box->setInfo("T", "X", a, "ok", static_cast<QVMsgDlg::DataHandler>(&Answers::data2), d, false, false);
         },
         "2", false, "data2(offer)"},
        {"three opaque callbacks",
         [](QVMsgDlg* box, Answers* a, QVData*) {
             box->setInfo("T", "X", a, "a", static_cast<O>(&Answers::opaque1), "", static_cast<O>(&Answers::opaque2),
                          "c", static_cast<O>(&Answers::opaque3), true, false);
         },
         "13", true, "opaque1,opaque3"},
        {"data 1, opaque 2 and 3",
         [](QVMsgDlg* box, Answers* a, QVData* d) {
             box->setInfo("T", "X", a, "a", static_cast<QVMsgDlg::DataHandler>(&Answers::data1), "b", static_cast<O>(&Answers::opaque2), "", static_cast<O>(nullptr), d,
                          true, false);
         },
         "12", true, "data1(offer),opaque2"},
        {"three plain callbacks",
         [](QVMsgDlg* box, Answers* a, QVData*) {
             box->setInfo("T", "X", a, "a", static_cast<P>(&Answers::plain1), "b", static_cast<P>(&Answers::plain2),
                          "c", static_cast<P>(&Answers::plain3), true, false);
         },
         "123", true, "plain1,plain2,plain3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        answers_->calls.clear();
        Answers::freeCalls().clear();
        QVMsgDlg* box = QVMsgDlg::shared();
        fullFill();
        c.fill(box, answers_, data_);
        box->openDialog();
        EXPECT_EQ("T", text("lblTitle"));
        EXPECT_EQ("X", text("lblDesc"));
        EXPECT_EQ(c.buttons, buttonsShown());
        EXPECT_EQ(c.close, shown("btnClose"));
        EXPECT_EQ(c.ran, pressAll()) << "every answer runs with the box still open";
        EXPECT_NE(nullptr, box->getParent()) << "close after click was cleared";
    }
}

// Step 1 never stops: button 1's data callback runs, then its opaque one would; with
// close after click the box goes only after the callback.
TEST_F(QVMsgDlgTest, AnswersRunInOrderBeforeTheBoxCloses) {
    QVMsgDlg* box = QVMsgDlg::shared();
    fullFill();
    box->openDialog();
    box->onTouchClick(box->btn1, nullptr);
    EXPECT_EQ(std::vector<std::string>({"data1(offer)"}), answers_->calls);
    EXPECT_EQ(nullptr, box->getParent()) << "closed after the click";
    EXPECT_EQ("snd_close", lastSound());
}

// The box keeps what its fill gave it until the next fill, even when the caller lets go.
TEST_F(QVMsgDlgTest, TheFillKeepsItsDataAndTargetAlive) {
    QVData* data = QVJson::decode(R"({"what": "kept"})");
    Answers* target = new Answers();
    QVMsgDlg::shared()->setInfo("T", "X", target, "ok", static_cast<QVMsgDlg::DataHandler>(&Answers::data2), data, true, false);
    EXPECT_EQ(2u, data->getReferenceCount());
    EXPECT_EQ(2u, target->getReferenceCount());
    QVMsgDlg::shared()->setInfo("T", "X");
    EXPECT_EQ(1u, data->getReferenceCount());
    EXPECT_EQ(1u, target->getReferenceCount());
    data->release();
    target->release();
}

// "btnReturn" shows only over another dialog and closes the box alone.
TEST_F(QVMsgDlgTest, ReturnShowsOnlyOverAnotherDialog) {
    QVUIFacade::shared()->showConfirm("T", "X", &Answers::free2, "ok");
    EXPECT_FALSE(shown("btnReturn"));
    QVUIFacade::shared()->closeAllDialogs(false);

    RTSCustomDialog::shared()->openDialog();
    QVUIFacade::shared()->showConfirm("T", "X", &Answers::free2, "ok");
    ASSERT_TRUE(shown("btnReturn"));
    ASSERT_TRUE(tap("btnReturn"));
    EXPECT_EQ(nullptr, QVMsgDlg::shared()->getParent());
    EXPECT_EQ(RTSCustomDialog::shared(), topDialog()) << "the dialog beneath comes back";
}

// A tap ending outside the centred 640 x 330 box (times the fit scale) closes every
// dialog while the box shows its close button or closes after an answer.
TEST_F(QVMsgDlgTest, OutsideTapsCloseOnlyWithAFlag) {
    struct Case {
        const char* label;
        float width, height;
        float x, y;
        bool showClose, closeAfter;
        bool closes;
    };
    // 1024 x 768: margins 192 and 219. 800 x 500 fits the 960 x 640 layout at 0.78125:
    // a box of 500 x 257.8, margins 150 and 121.1.
    const Case cases[] = {
        {"left, outside", 1024, 768, 191, 384, true, false, true},
        {"left, inside", 1024, 768, 193, 384, true, false, false},
        {"right, outside", 1024, 768, 833, 384, false, true, true},
        {"right, inside", 1024, 768, 831, 384, false, true, false},
        {"below, outside", 1024, 768, 230, 218, true, false, true},
        {"below, inside", 1024, 768, 230, 220, true, false, false},
        {"above, outside", 1024, 768, 230, 550, true, false, true},
        {"above, inside", 1024, 768, 230, 548, true, false, false},
        {"no flag, far outside", 1024, 768, 5, 5, false, false, false},
        {"scaled, outside", 800, 500, 149, 250, true, false, true},
        {"scaled, inside", 800, 500, 151, 250, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        answers_->calls.clear();
        platform::Director::shared().setWinSize(platform::Size(c.width, c.height));
        QVMsgDlg* box = QVMsgDlg::shared();
        box->setInfo("T", "X", answers_, "", static_cast<QVMsgDlg::OpaqueHandler>(nullptr), "ok",
                     static_cast<QVMsgDlg::OpaqueHandler>(&Answers::opaque2), "",
                     static_cast<QVMsgDlg::OpaqueHandler>(nullptr), c.showClose, c.closeAfter);
        box->openDialog();
        tapAt(platform::Vec2(c.x, c.y));
        EXPECT_EQ(c.closes, box->getParent() == nullptr);
        EXPECT_TRUE(answers_->calls.empty());
    }
}

// The rate prompt hides the middle button; declining by the frame's close button closes
// every dialog and then counts as the second answer.
TEST_F(QVMsgDlgTest, TheRateNodeTakesTheMiddleButtonsPlace) {
    QVMsgDlg* box = QVMsgDlg::shared();
    box->setInfo("Rate", "X", answers_, "yes", static_cast<QVMsgDlg::OpaqueHandler>(&Answers::opaque1), "later",
                 static_cast<QVMsgDlg::OpaqueHandler>(&Answers::opaque2), "",
                 static_cast<QVMsgDlg::OpaqueHandler>(nullptr), false, false);
    box->openDialog();
    EXPECT_FALSE(shown("nodeRate")) << "hidden at every opening";
    box->isShowNodeRate(true);
    EXPECT_TRUE(shown("nodeRate"));
    EXPECT_FALSE(shown("btn2"));
    box->onTouchClick(box->btnDlgClose, nullptr);
    EXPECT_EQ(nullptr, box->getParent());
    EXPECT_EQ(std::vector<std::string>({"opaque2 after close"}), answers_->calls);
}

// The network box: a check mark or a cross for wifi and the internet as the device
// reports them; the game server's line always shows the cross.
TEST_F(QVMsgDlgTest, TheNetworkBoxMarksWhatWorks) {
    struct Case {
        const char* label;
        bool wifi, online;
        const char* marks;   // wifi, internet, server: "+" check, "-" cross
    };
    const Case cases[] = {
        {"wifi off", false, false, "---"},
        {"wifi off, online", false, true, "---"},   // online without wifi is no internet through it
        {"wifi on, offline", true, false, "+--"},
        {"wifi on, online", true, true, "++-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        platform::JavaBridge::shared().setWifiEnabled(c.wifi);
        platform::JavaBridge::shared().setConnectedToNetwork(c.online);
        QVNetworkErrorDlg* box = QVNetworkErrorDlg::shared();
        box->setInfo("T", "X");
        box->openDialog();
        std::string marks;
        for (const char* line : {"wifi", "internet", "server"}) {
            const bool right = shown(std::string("img_right_") + line);
            const bool wrong = shown(std::string("img_wrong_") + line);
            EXPECT_NE(right, wrong) << line;
            marks += right ? "+" : "-";
        }
        EXPECT_EQ(c.marks, marks);
        EXPECT_EQ("wifi", text("lblDesc_wifi"));
        EXPECT_EQ("server", text("lblDesc_server"));
        tapAt(platform::Vec2(5, 5));
        EXPECT_NE(nullptr, box->getParent()) << "outside taps do nothing here";
    }
}
