/*
 * Carries a shake from the reporting thread to the listeners through one atomic flag, which
 * doShake sets and tick takes. The mutex covers only making and deleting the instance; the
 * listener list has no lock, so it must stay on the thread that ticks.
 */
#include "Foundation/QVShakeManager.h"

#include <algorithm>
#include <mutex>

#include "Foundation/IQVShake.h"
#include "Foundation/QVCallLog.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVShakeManager* s_instance = nullptr;
// The Java shake callback may be the first user, on its own thread.
std::mutex s_instanceMutex;
}

QVShakeManager* QVShakeManager::shared() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) s_instance = new QVShakeManager();
    return s_instance;
}

void QVShakeManager::purge() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_instance;
    s_instance = nullptr;
}

void QVShakeManager::addShakeListener(IQVShake* listener) {
    if (!listener) return;
    listeners_.push_back(Entry{listener, nextSerial_++});
}

void QVShakeManager::removeShakeListener(IQVShake* listener) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [listener](const Entry& e) { return e.listener == listener; }),
                     listeners_.end());
}

void QVShakeManager::doShake() {
    platform::log("QVShakeManager::doShake");
    shaken_.store(true);
}

void QVShakeManager::tick() {
    QVCallLog::note("QVShakeManager::tick");
    // Reads and clears in one step, so a shake that arrives during the dispatch waits for the next
    // tick.
    if (!shaken_.exchange(false)) return;
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        // Compared by serial, not pointer: a listener removed and added again during the pass has
        // a new serial, so its old entry is skipped.
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&entry](const Entry& e) { return e.serial == entry.serial; });
        if (stillThere) entry.listener->onShake();
    }
}

void QVShakeManager::clear() { listeners_.clear(); }

} // namespace Quarvel
