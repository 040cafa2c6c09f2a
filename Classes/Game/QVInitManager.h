#pragma once

#include <deque>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVInitAction;

// Runs the start-up steps one after the other, driven every frame by the loading scene,
// and posts "init_excute_complete" once no step is left.
class QVInitManager : public platform::Ref {
public:
    static constexpr const char* COMPLETE = "init_excute_complete";

    static QVInitManager* shared();   // created (and retained) on first use
    static void purge();
    ~QVInitManager() override;

    void addInitAction(QVInitAction* step);   // retained, appended to the queue
    void start();                             // listens for step ends, runs the first step
    void advanceTime(float dt);
    void clear();                             // empties the queue and drops the step under way

    size_t getQueueSize() const { return queue_.size(); }
    const std::deque<QVInitAction*>& getQueue() const { return queue_; }   // next first
    QVInitAction* getCurrent() const { return current_; }

private:
    QVInitManager() = default;
    void doNext();
    void onStepOver(platform::Ref* sender);

    std::deque<QVInitAction*> queue_;   // retained
    QVInitAction* current_ = nullptr;   // retained
};

} // namespace Quarvel
