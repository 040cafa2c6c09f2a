#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Layout/LayoutCallbacks.h"
#include "View/Core/QVBaseKVTOwner.h"
#include "View/Core/QVReadKVTI.h"

namespace Quarvel {

// A screen element built from a layout file: it reads the file into itself and binds the
// file's named members and button handlers. By default members bind through a table from
// member names to the element's node fields; screens that check their members' types
// override the assigner and bind with assignKVTMember.
class QVBaseKVTUI : public QVBaseKVTOwner,
                    public QVReadKVTI,
                    public platform::LayoutMemberAssigner,
                    public platform::LayoutSelectorResolver,
                    public platform::LayoutNodeLoadedListener {
public:
    ~QVBaseKVTUI() override;

    void initUIReadOver() override {}
    MenuHandler onResolveMenuItemSelector(platform::Ref*, const std::string&) override { return nullptr; }
    platform::ControlButton::Handler onResolveControlSelector(platform::Ref*, const std::string&) override {
        return nullptr;
    }
    void onLayoutNodeLoaded(platform::Node*, platform::LayoutReader*) override {}
    // The member table: binds a listed name into its field unless the field holds the node already.
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    // The bound member of that name, for scripts and tests that tap members by name: here
    // the member table's; null when the element has none.
    virtual platform::Node* memberNamed(const std::string& name) const;

protected:
    // Lists a member name with its field; the first registration of a name wins.
    void addMemberVariable(const std::string& name, platform::Node** slot);

    // After a layout is read: logs, with an assertion line, every listed member the
    // layout left unbound, so that a layout missing a member the dialog needs is named.
    void logMissingMembers(const char* who, const char* layoutFile, const char* const* names, int count) const;

    // The binding of a checked member: the node replaces the member when it has the
    // member's type; otherwise the member is left null and the assertion log names the
    // source file, function and line. Either way the name counts as bound.
    template <class T>
    bool assignKVTMember(T*& member, platform::Node* node, const char* file, const char* function, int line) {
        T* typed = dynamic_cast<T*>(node);
        if (!typed) {
            keepBound<T>(member, nullptr);
            platform::logAssert(file, function, line);
            return true;
        }
        keepBound(member, typed);
        return true;
    }

private:
    template <class T>
    void keepBound(T*& member, T* node) {
        if (node) node->retain();
        if (member) member->release();
        member = node;
        // The element keeps one reference per bound member; see the destructor.
        T** slot = &member;
        rememberBound(slot, [slot] {
            if (*slot) (*slot)->release();
            *slot = nullptr;
        });
    }
    void rememberBound(const void* slot, std::function<void()> release);

    std::vector<std::pair<std::string, platform::Node**>> members_;
    // The fields that hold a reference of ours, with how to drop it.
    std::vector<std::pair<const void*, std::function<void()>>> boundSlots_;
};

} // namespace Quarvel

// Binds the layout member NAME into MEMBER when the node has the member's type.
#define QV_KVT_MEMBER(NAME, MEMBER)                                                     \
    if (memberName == (NAME)) return assignKVTMember(MEMBER, node, __FILE__, __FUNCTION__, __LINE__)
