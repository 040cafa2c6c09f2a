#pragma once

#include "Platform/Core/Ref.h"

namespace platform {

class Node;

// Base of every engine action: something that runs on a node over frames until done.
// Concrete actions (moves, fades, sequences, call-backs) derive from it.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const { return true; }
    virtual void stop() { target_ = nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

} // namespace platform
