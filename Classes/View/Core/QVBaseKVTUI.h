#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Layout/LayoutCallbacks.h"
#include "View/Core/QVBaseKVTOwner.h"
#include "View/Core/QVMemberTable.h"
#include "View/Core/QVReadKVTI.h"

namespace Quarvel {

// What a declared member must be bound to: any node, or a node of that kind.
enum class QVMemberKind { NODE, LABEL, BUTTON, SPRITE, SCALE9 };

// How declared members are checked once their layout is read: bound at all, or bound to a
// node of the kind the name's prefix tells ("lbl" a label, "btn" a button, "img" a sprite).
enum class QVMemberCheck { BOUND, KIND_BY_PREFIX };

// Whether NODE is of KIND; any node is a NODE, and null is of no kind.
bool isOfMemberKind(const platform::Node* node, QVMemberKind kind);

// A screen element built from a layout file: it reads the file into itself and binds the
// file's named members and button handlers. By default members bind through a table from
// member names to node fields, either the element's own or ones it declares as data and
// the table holds; handlers resolve through a table from handler names. Screens that
// check their members' types as they bind override the assigner and use assignKVTMember.
class QVBaseKVTUI : public QVBaseKVTOwner,
                    public QVReadKVTI,
                    public platform::LayoutMemberAssigner,
                    public platform::LayoutSelectorResolver,
                    public platform::LayoutNodeLoadedListener {
public:
    ~QVBaseKVTUI() override;

    void initUIReadOver() override {}
    MenuHandler onResolveMenuItemSelector(platform::Ref*, const std::string&) override { return nullptr; }
    // The selector table: a listed handler name resolves to its handler when the element
    // itself is the target.
    platform::ControlButton::Handler onResolveControlSelector(platform::Ref* target, const std::string& name) override;
    void onLayoutNodeLoaded(platform::Node*, platform::LayoutReader*) override {}
    // The member table: binds a listed name into its field unless the field holds the node already.
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    // The bound member of that name, for scripts and tests that tap members by name: here
    // the member table's, else the checked member bound under that name (see
    // assignKVTMember); null when the element has none.
    virtual platform::Node* memberNamed(const std::string& name) const;
    // The names memberNamed() answers a node for now, in the order they were listed, so
    // that a script that names a member the element lacks is told the ones it has.
    virtual std::vector<std::string> boundMemberNames() const;

protected:
    // Lists a member name with its field; the first registration of a name wins.
    void addMemberVariable(const std::string& name, platform::Node** slot);

    // Declares the members the element reads from its layout, as data: each name (NAMES,
    // COUNT of them, live as long as the element) gets a field the element holds and binds
    // through the member table; a name listed already (a dialog's "btnClose") keeps its
    // field. CHECK is what logMissingMembers() asks of each.
    void declareMembers(const char* const* names, int count, QVMemberCheck check = QVMemberCheck::BOUND);
    // A declared member that must be of KIND rather than what the declaration gave it.
    void setMemberKind(const char* name, QVMemberKind kind);
    // The node bound to the INDEXth declared member; null when unbound or past the list.
    platform::Node* declaredMember(int index) const;

    // After a layout is read: logs, with an assertion line, every declared member the
    // layout left unbound or bound to a node not of its kind, so that a layout missing a
    // member the dialog needs is named.
    void logMissingMembers(const char* who, const char* layoutFile) const;
    // The same for listed members bound elsewhere, asked through memberNamed().
    void logMissingMembers(const char* who, const char* layoutFile, const char* const* names, int count) const;

    // Lists a control handler under its layout name; the first registration of a name wins.
    void addControlSelector(const char* name, platform::ControlButton::Handler handler);
    // The corner buttons' handlers: "onBtnClose" and "onBtnReturn" to T's of those names.
    template <class T>
    void addCornerSelectors() {
        typedef platform::ControlButton::Handler H;
        addControlSelector("onBtnClose", static_cast<H>(&T::onBtnClose));
        addControlSelector("onBtnReturn", static_cast<H>(&T::onBtnReturn));
    }

    // The binding of a checked member: the node replaces the member when it has the
    // member's type; otherwise the member is left null and the assertion log names the
    // source file, function and line. Either way the name counts as bound, and from then
    // on memberNamed(NAME) answers what the member holds.
    template <class T>
    bool assignKVTMember(const char* name, T*& member, platform::Node* node, const char* file, const char* function,
                         int line) {
        T* typed = dynamic_cast<T*>(node);
        if (!typed) {
            keepBound<T>(member, nullptr, name);
            platform::logAssert(file, function, line);
            return true;
        }
        keepBound(member, typed, name);
        return true;
    }

private:
    // NAME, when given, is the member's name for memberNamed().
    template <class T>
    void keepBound(T*& member, T* node, const char* name = nullptr) {
        if (node) node->retain();
        if (member) member->release();
        member = node;
        // The element keeps one reference per bound member; see the destructor.
        T** slot = &member;
        rememberBound(slot, [slot] {
            if (*slot) (*slot)->release();
            *slot = nullptr;
        });
        if (name) rememberNamed(name, [slot]() -> platform::Node* { return *slot; });
    }
    void rememberBound(const void* slot, std::function<void()> release);
    // The first member bound under a name keeps it.
    void rememberNamed(const char* name, std::function<platform::Node*()> member);
    void reportMember(const char* who, const char* layoutFile, const char* name, platform::Node* node,
                      QVMemberKind kind) const;

    struct Declared {
        const char* name;
        platform::Node** slot;
        QVMemberKind kind;
    };

    QVMemberTable members_;
    // The fields of declared members, held here so that they outlive the release of what
    // they point to in the destructor; a deque keeps their addresses.
    std::deque<platform::Node*> ownedSlots_;
    std::vector<Declared> declared_;
    std::vector<std::pair<std::string, platform::ControlButton::Handler>> controlSelectors_;
    // The fields that hold a reference of ours, with how to drop it.
    std::vector<std::pair<const void*, std::function<void()>>> boundSlots_;
    // The checked members by the names they were bound under, each read as it is now.
    std::vector<std::pair<std::string, std::function<platform::Node*()>>> namedMembers_;
};

} // namespace Quarvel

// Binds the layout member NAME into MEMBER when the node has the member's type.
#define QV_KVT_MEMBER(NAME, MEMBER)                                                     \
    if (memberName == (NAME)) return assignKVTMember(NAME, MEMBER, node, __FILE__, __FUNCTION__, __LINE__)
