#pragma once

#include <string>

#include "Platform/Core/Ref.h"

struct cJSON;

namespace platform {

class LayoutAnimationManager;
class LayoutMemberAssigner;
class LayoutNodeLoadedListener;
class LayoutSelectorResolver;
class Node;

// Reads the game's layout files: one JSON file per screen (format: the README beside the
// layout files under Resources/kvti/) into a node tree. For each named node it asks the
// owner's member assigner, for each button handler the owner's resolver, and tells the
// owner of every node made; the file's timelines go to its animation manager.
//
// A file that is missing or not a layout reads as null; a node of an unknown type (with
// its children) or an unknown property is skipped. Each of these writes a log line
// naming the file.
class LayoutReader : public Ref {
public:
    static LayoutReader* create();
    ~LayoutReader() override;

    // Image and sub-file paths inside layout files are relative to this folder.
    void setResourceRoot(const std::string& folder) { resourceRoot_ = folder; }
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // The owner's callbacks; each may be null. The owner is the target of every member
    // and handler.
    Node* readNodeGraphFromFile(const std::string& file, Ref* owner, LayoutMemberAssigner* assigner,
                                LayoutSelectorResolver* resolver, LayoutNodeLoadedListener* listener);

    // The timelines of the last file read (a fresh manager for each read).
    LayoutAnimationManager* getAnimationManager() const { return animationManager_; }

private:
    LayoutReader();
    struct Context;
    Node* readFile(const std::string& file, Context& context, int depth);
    Node* readNode(cJSON* json, Context& context, int depth);
    void readTimelines(cJSON* list, Context& context);

    std::string resourceRoot_;
    LayoutAnimationManager* animationManager_ = nullptr;   // retained
};

} // namespace platform
