#include "View/Core/QVBaseKVTUI.h"

#include <utility>

namespace Quarvel {

QVBaseKVTUI::~QVBaseKVTUI() {
    // The fields are the derived element's and have no destructor of their own: what
    // they point to is released here, once per field.
    for (auto& bound : boundSlots_) bound.second();
}

void QVBaseKVTUI::addMemberVariable(const std::string& name, platform::Node** slot) {
    for (const auto& member : members_) {
        if (member.first == name) return;
    }
    members_.emplace_back(name, slot);
}

bool QVBaseKVTUI::onAssignLayoutMember(platform::Ref*, const std::string& name, platform::Node* node) {
    for (const auto& member : members_) {
        if (member.first != name) continue;
        if (*member.second == node) return false;
        keepBound(*member.second, node);
        return true;
    }
    return false;
}

platform::Node* QVBaseKVTUI::memberNamed(const std::string& name) const {
    for (const auto& member : members_) {
        if (member.first == name) return *member.second;
    }
    return nullptr;
}

void QVBaseKVTUI::logMissingMembers(const char* who, const char* layoutFile, const char* const* names,
                                    int count) const {
    for (int i = 0; i < count; ++i) {
        if (!memberNamed(names[i])) {
            platform::log("%s: %s: no member %s", who, layoutFile, names[i]);
            platform::logAssert(__FILE__, __FUNCTION__, __LINE__);
        }
    }
}

void QVBaseKVTUI::rememberBound(const void* slot, std::function<void()> release) {
    for (const auto& bound : boundSlots_) {
        if (bound.first == slot) return;
    }
    boundSlots_.emplace_back(slot, std::move(release));
}

} // namespace Quarvel
