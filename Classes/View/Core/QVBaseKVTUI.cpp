/*
 * Binds a layout's nodes to fields by name and resolves its button handlers by name. Members come
 * in through the table that declareMembers() and addMemberVariable() fill, or through the
 * type-checked assignKVTMember(); both retain the node and record how to release it, which the
 * destructor runs. Names must be listed before the layout is read, since an unlisted one is
 * refused. logMissingMembers() then checks the result.
 */
#include "View/Core/QVBaseKVTUI.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {

QVBaseKVTUI::~QVBaseKVTUI() {
    // The fields are the derived element's and have no destructor of their own: what
    // they point to is released here, once per field.
    for (auto& bound : boundSlots_) bound.second();
}

void QVBaseKVTUI::addMemberVariable(const std::string& name, platform::Node** slot) {
    members_.add(name, slot);
}

bool QVBaseKVTUI::onAssignLayoutMember(platform::Ref*, const std::string& name, platform::Node* node) {
    platform::Node** slot = members_.find(name);
    // The same node again is answered like an unlisted name, with false, and its reference count
    // is left alone.
    if (!slot || *slot == node) return false;
    keepBound(*slot, node);
    return true;
}

platform::Node* QVBaseKVTUI::memberNamed(const std::string& name) const {
    // A listed name is settled here even when its field is null; checked members are asked only
    // for names the table lacks.
    if (platform::Node** slot = members_.find(name)) return *slot;
    for (const auto& member : namedMembers_) {
        if (member.first == name) return member.second();
    }
    return nullptr;
}

std::vector<std::string> QVBaseKVTUI::boundMemberNames() const {
    std::vector<std::string> names;
    auto add = [this, &names](const std::string& name) {
        // Unbound names are left out, and a name known to both lists appears once, at its first
        // place.
        if (memberNamed(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const std::string& name : members_.names()) add(name);
    for (const auto& member : namedMembers_) add(member.first);
    return names;
}

namespace {

// Only the start of the name counts, case included: "btnClose" is a button, "closeBtn" just a
// node.
QVMemberKind kindOfName(const char* name) {
    if (std::strncmp(name, "lbl", 3) == 0) return QVMemberKind::LABEL;
    if (std::strncmp(name, "btn", 3) == 0) return QVMemberKind::BUTTON;
    if (std::strncmp(name, "img", 3) == 0) return QVMemberKind::SPRITE;
    return QVMemberKind::NODE;
}

} // namespace

bool isOfMemberKind(const platform::Node* node, QVMemberKind kind) {
    switch (kind) {
    case QVMemberKind::NODE:
        return node != nullptr;
    case QVMemberKind::LABEL:
        // A cast of null gives null, so an unbound member fails here too, while a subclass of the
        // kind passes.
        return dynamic_cast<const platform::Label*>(node) != nullptr;
    case QVMemberKind::BUTTON:
        return dynamic_cast<const platform::ControlButton*>(node) != nullptr;
    case QVMemberKind::SPRITE:
        return dynamic_cast<const platform::Sprite*>(node) != nullptr;
    case QVMemberKind::SCALE9:
        return dynamic_cast<const platform::Scale9Sprite*>(node) != nullptr;
    }
    return false;
}

void QVBaseKVTUI::declareMembers(const char* const* names, int count, QVMemberCheck check) {
    for (int i = 0; i < count; ++i) {
        platform::Node** slot = members_.find(names[i]);
        if (!slot) {
            ownedSlots_.push_back(nullptr);
            slot = &ownedSlots_.back();
            addMemberVariable(names[i], slot);
        }
        // Added even for a name the table had already, so declaredMember() indexes follow the
        // declarations: after a first call with three names, the next call's first name is 3.
        declared_.push_back({names[i], slot, check == QVMemberCheck::KIND_BY_PREFIX ? kindOfName(names[i])
                                                                                     : QVMemberKind::NODE});
    }
}

void QVBaseKVTUI::setMemberKind(const char* name, QVMemberKind kind) {
    for (auto& member : declared_) {
        // Compares the text, as equal names may sit at different addresses; each declaration of
        // the name is changed.
        if (std::strcmp(member.name, name) == 0) member.kind = kind;
    }
}

platform::Node* QVBaseKVTUI::declaredMember(int index) const {
    return index >= 0 && index < static_cast<int>(declared_.size()) ? *declared_[index].slot : nullptr;
}

void QVBaseKVTUI::reportMember(const char* who, const char* layoutFile, const char* name, platform::Node* node,
                               QVMemberKind kind) const {
    if (isOfMemberKind(node, kind)) return;
    // Tells a node of the wrong kind from no node at all; both formats take the same three
    // arguments.
    platform::log(node ? "%s: %s: no member %s of its kind" : "%s: %s: no member %s", who, layoutFile, name);
    platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
}

void QVBaseKVTUI::logMissingMembers(const char* who, const char* layoutFile) const {
    for (const auto& member : declared_) reportMember(who, layoutFile, member.name, *member.slot, member.kind);
}

void QVBaseKVTUI::logMissingMembers(const char* who, const char* layoutFile, const char* const* names,
                                    int count) const {
    // Asks only that something is bound, whatever its kind.
    for (int i = 0; i < count; ++i) reportMember(who, layoutFile, names[i], memberNamed(names[i]), QVMemberKind::NODE);
}

void QVBaseKVTUI::addControlSelector(const char* name, platform::ControlButton::Handler handler) {
    for (const auto& selector : controlSelectors_) {
        // A class that wants its own handler for a name must list it before another is listed.
        if (selector.first == name) return;
    }
    controlSelectors_.emplace_back(name, handler);
}

platform::ControlButton::Handler QVBaseKVTUI::onResolveControlSelector(platform::Ref* target,
                                                                        const std::string& name) {
    // The handlers are this element's member functions, so no other target may receive them.
    if (target != this) return nullptr;
    for (const auto& selector : controlSelectors_) {
        if (selector.first == name) return selector.second;
    }
    return nullptr;
}

void QVBaseKVTUI::rememberNamed(const char* name, std::function<platform::Node*()> member) {
    for (const auto& named : namedMembers_) {
        // Binding the member again needs no new entry, because the stored function reads the field
        // when called.
        if (named.first == name) return;
    }
    namedMembers_.emplace_back(name, std::move(member));
}

void QVBaseKVTUI::rememberBound(const void* slot, std::function<void()> release) {
    for (const auto& bound : boundSlots_) {
        // One entry per field is enough: the release acts on whatever the field holds when it
        // runs, so a rebound field still drops a single reference.
        if (bound.first == slot) return;
    }
    boundSlots_.emplace_back(slot, std::move(release));
}

} // namespace Quarvel
