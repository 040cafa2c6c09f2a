/*
 * Runs a body on a thread of its own, and lets another thread cut that body's sleep short:
 * requestStop() sets the flag and wakes waitFor(), while join() only waits and asks for no stop.
 */
#include "Platform/System/Thread.h"

#include <chrono>
#include <system_error>

namespace platform {

bool StopSignal::waitFor(long milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_.mutex_);
    if (milliseconds > 0) {
        wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stop_.load(); });
    }
    return stop_.load();
}

void StopSignal::requestStop() {
    {
        // Setting the flag under the lock keeps it from falling between a sleeper's check and its
        // wait, where the notification would be lost.
        std::lock_guard<std::mutex> lock(mutex_.mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
}

Thread::~Thread() {
    join();
}

bool Thread::start(std::function<void()> body, std::string* error) {
    if (thread_.joinable()) {
        if (error) *error = "already started";
        return false;
    }
    try {
        thread_ = std::thread(std::move(body));
    } catch (const std::system_error& failure) {
        if (error) *error = failure.code().message();
        return false;
    }
    return true;
}

void Thread::join() {
    if (!thread_.joinable()) return;
    // The body cannot wait for its own end; it lets the thread run out instead.
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
        return;
    }
    thread_.join();
}

} // namespace platform
