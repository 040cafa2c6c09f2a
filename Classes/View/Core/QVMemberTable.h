#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {
class Node;
}

namespace Quarvel {

// The names a layout's members are bound by, each with the field it goes into, shared by
// screens and list rows. The table only finds fields; whether a binding keeps a reference
// is the owner's to decide.
class QVMemberTable {
public:
    // Lists NAME with its field; false, keeping the field listed before, when the name is
    // listed already (the first registration wins). Names are case-sensitive.
    bool add(const std::string& name, platform::Node** slot);
    // The field listed under NAME; null when the name is not listed.
    platform::Node** find(const std::string& name) const;
    // Puts NODE into NAME's field as it is, holding no reference; false when the name is
    // not listed.
    bool bind(const std::string& name, platform::Node* node) const;
    // Every listed name, in the order listed.
    std::vector<std::string> names() const;

private:
    typedef std::pair<std::string, platform::Node**> Entry;
    const Entry* entryOf(const std::string& name) const;

    std::vector<std::pair<std::string, platform::Node**>> slots_;
};

} // namespace Quarvel
