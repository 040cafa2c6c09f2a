/*
 * Keeps the registrations in a plain list and scans it from the front; add(), find() and bind()
 * all go through entryOf(), so they agree on what counts as listed.
 */
#include "View/Core/QVMemberTable.h"

namespace Quarvel {

// The result points into slots_, so a later add() may invalidate it.
const QVMemberTable::Entry* QVMemberTable::entryOf(const std::string& name) const {
    for (const auto& entry : slots_) {
        if (entry.first == name) return &entry;
    }
    return nullptr;
}

bool QVMemberTable::add(const std::string& name, platform::Node** slot) {
    if (entryOf(name)) return false;
    slots_.emplace_back(name, slot);
    return true;
}

platform::Node** QVMemberTable::find(const std::string& name) const {
    const Entry* entry = entryOf(name);
    return entry ? entry->second : nullptr;
}

std::vector<std::string> QVMemberTable::names() const {
    std::vector<std::string> listed;
    for (const auto& entry : slots_) listed.push_back(entry.first);
    return listed;
}

// Can be const because it writes through the stored address and leaves the table unchanged; the
// field must still exist then.
bool QVMemberTable::bind(const std::string& name, platform::Node* node) const {
    platform::Node** slot = find(name);
    if (!slot) return false;
    *slot = node;
    return true;
}

} // namespace Quarvel
