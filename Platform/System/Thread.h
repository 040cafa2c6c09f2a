#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// A lock for state that a subsystem's own thread shares with the main thread.
class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

private:
    friend class StopSignal;
    std::mutex mutex_;
};

// Holds a mutex for the life of a scope.
class MutexLock {
public:
    explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLock() { mutex_.unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& mutex_;
};

// The sleep of a worker that must be able to stop at once: another thread asks for the
// stop and the sleeping worker wakes up instead of finishing its sleep. Long work in
// between (a transfer) polls stopRequested().
class StopSignal {
public:
    StopSignal() = default;
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Sleeps up to the given time; true when a stop was asked, before or during the sleep.
    bool waitFor(long milliseconds);
    void requestStop();
    bool stopRequested() const { return stop_.load(); }
    void reset() { stop_.store(false); }

private:
    std::atomic<bool> stop_{false};
    Mutex mutex_;
    std::condition_variable wake_;
};

// A thread owned by a subsystem; it must be joined before it goes.
class Thread {
public:
    Thread() = default;
    ~Thread();   // joins a thread still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body on a new thread. On failure answers false and, when asked, the
    // system's reason.
    bool start(std::function<void()> body, std::string* error = nullptr);
    void join();   // waits for the body to end; nothing when not started
    bool isStarted() const { return thread_.joinable(); }

private:
    std::thread thread_;
};

} // namespace platform
