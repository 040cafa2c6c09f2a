#pragma once

#include <string>

#include "Platform/Draw/ControlButton.h"

namespace platform {

class LayoutReader;
class Node;
class Ref;

// What the owner of a layout file hears while the file is read. The reader names the
// owner as the target of every member and handler of the file.

// Each node with a "name": answers whether the owner bound it to one of its members.
class LayoutMemberAssigner {
public:
    virtual ~LayoutMemberAssigner() = default;
    virtual bool onAssignLayoutMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

// Each button with a "handler": answers the owner's handler of that name, or null.
class LayoutSelectorResolver {
public:
    typedef void (Ref::*MenuHandler)(Ref* sender);
    virtual ~LayoutSelectorResolver() = default;
    virtual MenuHandler onResolveMenuItemSelector(Ref* target, const std::string& handlerName) = 0;
    virtual ControlButton::Handler onResolveControlSelector(Ref* target, const std::string& handlerName) = 0;
};

// Each node of the file once it and its children are made, in document order.
class LayoutNodeLoadedListener {
public:
    virtual ~LayoutNodeLoadedListener() = default;
    virtual void onLayoutNodeLoaded(Node* node, LayoutReader* reader) = 0;
};

} // namespace platform
