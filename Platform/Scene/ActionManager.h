#pragma once

#include <set>
#include <vector>

namespace platform {

class Action;
class Node;

// Steps the running actions of every node once per frame, in the order they were run,
// and drops each one when it is done. It retains the actions it runs, not their targets.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    void compact();

    std::vector<Entry> entries_;
    std::set<const Node*> pausedTargets_;
    int updating_ = 0;
};

} // namespace platform
