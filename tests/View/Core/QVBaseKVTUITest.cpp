/*
 * Reads a layout file into screens that bind its nodes in three ways: a table of names and field
 * addresses, a declared list of names with expected kinds, and a typed assigner of the screen's
 * own. A successful read binds the nodes through onAssignLayoutMember and runs initUIReadOver; the
 * tests then compare the fields, memberNamed and the log. Button handlers are looked up by name in
 * a similar table, and a read can keep the file's animations for later playing. The log buffer is
 * shared, so it is cleared before a test asserts that a message is absent.
 */
#include "View/Core/QVBaseKVTUI.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/UIWorld.h"

namespace Quarvel {
namespace {

// A screen that binds through the member table.
class TableScreen : public QVBaseKVTUI {
public:
    static TableScreen* create() { return platform::createAutoreleased<TableScreen>(); }
    // The table holds the addresses of these fields and a later read writes through them, so the
    // fields must live as long as the element does.
    TableScreen() {
        addMemberVariable("btnClose", &close);
        addMemberVariable("btnClose", &secondClose);   // the first registration wins
        addMemberVariable("lblTitle", &title);
        addMemberVariable("LBLDESC", &desc);           // names are case-sensitive
    }
    void initUIReadOver() override { ++readOver; }
    void onDone() { ++completed; }

    platform::Node* close = nullptr;
    platform::Node* secondClose = nullptr;
    platform::Node* title = nullptr;
    platform::Node* desc = nullptr;
    int readOver = 0;
    int completed = 0;
};

// A screen that declares its members and handlers as data.
class DeclaredScreen : public QVBaseKVTUI {
public:
    // The order matters: declaredMember answers by position in this list, 0 for btnReturn and 1
    // for lblTitle.
    static constexpr const char* kNames[] = {"btnReturn", "lblTitle", "imgCommander", "imgFrame", "btnDlgClose",
                                             "lblMissing"};
    static DeclaredScreen* create() { return platform::createAutoreleased<DeclaredScreen>(); }
    DeclaredScreen() {
        addMemberVariable("btnReturn", &ownReturn);   // listed before: keeps its field
        // The 6 is the length of kNames and has to change with it. KIND_BY_PREFIX takes the
        // expected kind from the start of each name, so btnDlgClose is expected to be a button.
        declareMembers(kNames, 6, QVMemberCheck::KIND_BY_PREFIX);
        typedef platform::ControlButton::Handler H;
        // The table stores handlers of one common type, so a pointer to this class's own method
        // has to be cast to it.
        addControlSelector("onOne", static_cast<H>(&DeclaredScreen::onOne));
        addControlSelector("onOne", static_cast<H>(&DeclaredScreen::onOther));   // the first wins
    }
    void onOne(platform::Ref*, int) {}
    void onOther(platform::Ref*, int) {}
    // Returns nothing: what is missing or of the wrong kind can be seen only in the log.
    void check() const { logMissingMembers("DeclaredScreen", "kvti/gongyong.kvti"); }
    void kind(const char* name, QVMemberKind kind) { setMemberKind(name, kind); }
    platform::Node* declared(int i) const { return declaredMember(i); }

    platform::Node* ownReturn = nullptr;
};

// A screen that binds typed members through its own assigner.
class CheckedScreen : public QVBaseKVTUI {
public:
    static CheckedScreen* create() { return platform::createAutoreleased<CheckedScreen>(); }
    // Listed in the table although the assigner below also handles the name, to show which of the
    // two memberNamed asks first.
    CheckedScreen() { addMemberVariable("btnReturn", &listedReturn); }
    // Overrides the base's table binding without calling it, so a read fills only the fields named
    // here. A line whose name matches returns from the method, and false is left for names that
    // are not listed.
    bool onAssignLayoutMember(platform::Ref*, const std::string& memberName, platform::Node* node) override {
        QV_KVT_MEMBER("lblTitle", title);
        QV_KVT_MEMBER("btnClose", close);
        QV_KVT_MEMBER("lblDesc", descAsButton);   // a label in the file: stays null
        QV_KVT_MEMBER("btnReturn", back);
        return false;
    }

    platform::Label* title = nullptr;
    platform::ControlButton* close = nullptr;
    platform::ControlButton* descAsButton = nullptr;
    platform::ControlButton* back = nullptr;
    platform::Node* listedReturn = nullptr;
};

using QVBaseKVTUITest = testsupport::UITest;

TEST_F(QVBaseKVTUITest, CheckedMembersAreFoundByTheirNamesOnceBound) {
    CheckedScreen* screen = CheckedScreen::create();
    for (const char* name : {"lblTitle", "btnClose", "lblDesc", "btnReturn"}) {
        EXPECT_EQ(nullptr, screen->memberNamed(name)) << name << " before the read";
    }
    ASSERT_NE(nullptr, screen->read("kvti/gongyong.kvti", screen, screen, 0, 0, false));
    ASSERT_NE(nullptr, screen->title);
    ASSERT_NE(nullptr, screen->close);
    EXPECT_EQ(screen->title, screen->memberNamed("lblTitle"));
    EXPECT_EQ(screen->close, screen->memberNamed("btnClose"));
    EXPECT_EQ(nullptr, screen->memberNamed("lblDesc"));   // bound, but not of the member's type
    EXPECT_EQ(nullptr, screen->memberNamed("lbltitle"));  // exact names only
    // The member table answers first for a name it lists.
    ASSERT_NE(nullptr, screen->back);
    // The read went through the override, which filled back and left the table's listedReturn
    // null. The table is asked first, and its null is the answer even though back is set.
    EXPECT_EQ(nullptr, screen->memberNamed("btnReturn"));
    // The answer is what the member holds now.
    platform::Label* other = platform::Label::create();
    // Calls the assigner by hand, as a read would, to put another label into a member that is
    // already bound.
    EXPECT_TRUE(screen->onAssignLayoutMember(screen, "lblTitle", other));
    EXPECT_EQ(other, screen->memberNamed("lblTitle"));
}

TEST_F(QVBaseKVTUITest, DeclaredMembersBindIntoTheElementAndAreCheckedForTheirKind) {
    DeclaredScreen* screen = DeclaredScreen::create();
    ASSERT_NE(nullptr, screen->read("kvti/gongyong.kvti", screen, screen, 0, 0, false));
    // The name was already in the table when declareMembers ran, so the node went into ownReturn;
    // the declared slot 0 answers with that same field.
    ASSERT_NE(nullptr, dynamic_cast<platform::ControlButton*>(screen->ownReturn));
    EXPECT_EQ(screen->ownReturn, screen->memberNamed("btnReturn"));
    EXPECT_EQ(screen->ownReturn, screen->declared(0));
    // The screen has no field for this name. The element itself keeps the node, and it can be
    // reached by name or by position.
    EXPECT_NE(nullptr, dynamic_cast<platform::Label*>(screen->memberNamed("lblTitle")));
    EXPECT_EQ(screen->memberNamed("lblTitle"), screen->declared(1));
    // Six names give the positions 0 to 5, so 6 is one past the end and yields null.
    EXPECT_EQ(nullptr, screen->declared(6));
    EXPECT_EQ(nullptr, screen->memberNamed("lblDesc"));   // not declared

    platform::LogBuffer::clear();
    screen->check();
    std::string log = platform::LogBuffer::text();
    EXPECT_NE(std::string::npos, log.find("DeclaredScreen: kvti/gongyong.kvti: no member lblMissing")) << log;
    // There are two messages: the short one for a name that bound no node, and the one with "of
    // its kind" for a node that was bound but is not what its prefix calls for.
    EXPECT_EQ(std::string::npos, log.find("no member lblMissing of its kind")) << log;
    EXPECT_NE(std::string::npos, log.find("no member imgFrame of its kind")) << log;       // a scale-9 sprite
    EXPECT_NE(std::string::npos, log.find("no member btnDlgClose of its kind")) << log;    // a plain node
    for (const char* good : {"btnReturn", "lblTitle", "imgCommander"}) {
        // The text searched for is the common start of both messages, so neither of them may
        // appear for these names.
        EXPECT_EQ(std::string::npos, log.find(std::string("no member ") + good)) << good;
    }
    EXPECT_NE(std::string::npos, log.find("QVBaseKVTUI.cpp function:reportMember line:")) << log;

    // Setting the kind by hand replaces the one taken from the prefix, so the same two nodes now
    // pass.
    screen->kind("imgFrame", QVMemberKind::SCALE9);
    screen->kind("btnDlgClose", QVMemberKind::NODE);
    // Without this the messages of the first check would still be in the text and fail the search
    // below.
    platform::LogBuffer::clear();
    screen->check();
    log = platform::LogBuffer::text();
    EXPECT_EQ(std::string::npos, log.find("of its kind")) << log;
    // Changing kinds does not hide a name that bound nothing.
    EXPECT_NE(std::string::npos, log.find("no member lblMissing")) << log;
}

TEST_F(QVBaseKVTUITest, TheSelectorTableResolvesListedNamesForTheElementItself) {
    DeclaredScreen* screen = DeclaredScreen::create();
    typedef platform::ControlButton::Handler H;
    // onOther was added later under the same name and is not the one returned.
    EXPECT_EQ(static_cast<H>(&DeclaredScreen::onOne), screen->onResolveControlSelector(screen, "onOne"));
    // Another object of the same class is still not the element itself, so the name is not
    // resolved for it.
    EXPECT_EQ(nullptr, screen->onResolveControlSelector(DeclaredScreen::create(), "onOne"));
    EXPECT_EQ(nullptr, screen->onResolveControlSelector(screen, "onone"));
    EXPECT_EQ(nullptr, TableScreen::create()->onResolveControlSelector(screen, "onOne"));
}

TEST_F(QVBaseKVTUITest, TheMemberTableBindsExactNamesOnce) {
    TableScreen* screen = TableScreen::create();
    // 7 becomes the root's tag and 3 its local z-order. They differ so that a mix-up of the two
    // would show.
    platform::Node* root = screen->read("kvti/gongyong.kvti", screen, screen, 7, 3, false);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(screen, root->getParent());
    EXPECT_EQ(7, root->getTag());
    EXPECT_EQ(3, root->getLocalZOrder());
    ASSERT_NE(nullptr, dynamic_cast<platform::ControlButton*>(screen->close));
    // The second entry for btnClose was dropped, so its field is never written.
    EXPECT_EQ(nullptr, screen->secondClose);
    EXPECT_NE(nullptr, dynamic_cast<platform::Label*>(screen->title));
    // The file's name is lblDesc, which the entry LBLDESC does not match.
    EXPECT_EQ(nullptr, screen->desc);
    EXPECT_EQ(1, screen->readOver);
    // The same node into the same slot again is not a binding.
    EXPECT_FALSE(screen->onAssignLayoutMember(screen, "btnClose", screen->close));
    // This name is not in the table.
    EXPECT_FALSE(screen->onAssignLayoutMember(screen, "nodeRate", screen->close));
    // The table binds whatever the node's type is.
    platform::Node* other = platform::Sprite::create();
    // The fields are plain Node pointers, so a sprite is accepted where the file has a button. The
    // typed assigner would leave its member null.
    EXPECT_TRUE(screen->onAssignLayoutMember(screen, "btnClose", other));
    EXPECT_EQ(other, screen->close);
}

TEST_F(QVBaseKVTUITest, ReadOverRunsOnceAfterAGoodReadEvenWithoutAParent) {
    struct Case {
        const char* label;
        const char* file;
        bool withParent;
        int readOver;
    };
    const Case cases[] = {
        {"parent", "kvti/gongyong.kvti", true, 1},
        {"no parent", "kvti/gongyong.kvti", false, 1},
        {"a missing file", "kvti/none.kvti", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TableScreen* screen = TableScreen::create();
        // The parent only decides where the root is attached. The owner is the screen in every
        // case, so the read-over call reaches it even when there is no parent.
        platform::Node* root = screen->read(c.file, c.withParent ? screen : nullptr, screen, 0, 0, false);
        EXPECT_EQ(c.readOver == 1, root != nullptr);
        EXPECT_EQ(c.readOver, screen->readOver);
        // The root is a child of the screen only when a parent was given and the read succeeded.
        EXPECT_EQ(c.withParent && root ? 1u : 0u, screen->getChildrenCount());
    }
}

TEST_F(QVBaseKVTUITest, KeptAnimationsPlayTheFileTimelines) {
    TableScreen* screen = TableScreen::create();
    scene_->addChild(screen);
    screen->read("kvti/gongyong.kvti", screen, screen, 0, 0, false);
    EXPECT_EQ(nullptr, screen->getAnimationManager());   // not kept
    screen->read("kvti/gongyong.kvti", screen, screen, 0, 0, true);
    platform::LayoutAnimationManager* kept = screen->getAnimationManager();
    ASSERT_NE(nullptr, kept);
    screen->read("kvti/gongyong.kvti", screen, screen, 0, 0, false);
    EXPECT_EQ(kept, screen->getAnimationManager());   // a read without keeping leaves it
    screen->setAnimationCompletedCallback(screen, static_cast<platform::LayoutAnimationManager::CompletedHandler>(
                                                      &TableScreen::onDone));
    // Afterwards no sequence is set to play by itself (-1), so the completions counted below come
    // from the playAnimations calls.
    screen->stopAllActions();
    EXPECT_EQ(-1, kept->getAutoPlaySequenceId());
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        // Counted relative to the previous pass, because the screen and its counter are shared by
        // both passes.
        const int before = screen->completed;
        screen->playAnimations("hide", flag, 0);
        frames(7);   // its first step, then 0.15 s of its 0.2 s
        EXPECT_EQ(before, screen->completed);
        // Ten frames in all: the first counts no time and the other nine make 9 x 0.025 = 0.225 s,
        // past the sequence's 0.2 s.
        frames(3);
        EXPECT_EQ(before + 1, screen->completed);
    }
    screen->delAnimationCompletedCallback();
    screen->playAnimations("hide", false, 0);
    frames(12);
    // Twelve frames are enough for the sequence to end, yet the count stays at the two from the
    // loop, as the callback is gone.
    EXPECT_EQ(2, screen->completed);
}

TEST_F(QVBaseKVTUITest, CheckedMembersLogAWrongTypeAndStayNull) {
    QVMsgDlg* box = QVMsgDlg::shared();
    platform::LogBuffer::clear();
    // True means that the name was recognised, not that the node was stored: a sprite is no label,
    // so the member is null afterwards and the mismatch is logged.
    EXPECT_TRUE(box->onAssignLayoutMember(box, "lblTitle", platform::Sprite::create()));
    EXPECT_EQ(nullptr, box->lblTitle);
    const std::string log = platform::LogBuffer::text();
    EXPECT_NE(std::string::npos, log.find("MemberVariable: lblTitle"));
    EXPECT_NE(std::string::npos, log.find("QVMsgDlg.cpp function:onAssignLayoutMember line:")) << log;
    platform::Label* label = platform::Label::create();
    EXPECT_TRUE(box->onAssignLayoutMember(box, "lblTitle", label));
    EXPECT_EQ(label, box->lblTitle);
    EXPECT_FALSE(box->onAssignLayoutMember(box, "lbltitle", label));     // exact names only
    EXPECT_FALSE(box->onAssignLayoutMember(label, "lblTitle", label));   // only for itself
}

TEST_F(QVBaseKVTUITest, TheFiveHandlerNamesResolve) {
    QVMsgDlg* box = QVMsgDlg::shared();
    for (const char* name : {"onBtnClose", "onBtnReturn", "onBtn1", "onBtn2", "onBtn3"}) {
        EXPECT_NE(nullptr, box->onResolveControlSelector(box, name)) << name;
        // The same name asked for on behalf of a different dialog object finds nothing.
        EXPECT_EQ(nullptr, box->onResolveControlSelector(QVMsgDlg::create(), name)) << name;
    }
    for (const char* name : {"onBtn4", "onbtnclose", ""}) {
        EXPECT_EQ(nullptr, box->onResolveControlSelector(box, name)) << name;
    }
    // Looking up a handler also writes its name to the log.
    EXPECT_TRUE(platform::LogBuffer::contains("ControlSelector: onBtnReturn"));
}

} // namespace
} // namespace Quarvel
