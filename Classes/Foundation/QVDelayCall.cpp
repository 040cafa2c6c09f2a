#include "Foundation/QVDelayCall.h"

#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVDelayCall* s_shared = nullptr;
}

void QVDelayCall::DELAY_CALL_DATA::renew() {
    // The fields are emptied before the target goes, so that a target whose destructor
    // stops its own calls finds this slot already free.
    platform::Ref* old = id != 0 ? target : nullptr;
    target = nullptr;
    callback = nullptr;
    id = 0;
    repetitions = 0;
    user = nullptr;
    elapsed = 0;
    if (old) old->release();
}

QVDelayCall* QVDelayCall::shared() {
    if (!s_shared) s_shared = new QVDelayCall();
    return s_shared;
}

void QVDelayCall::purge() {
    platform::releaseAndNull(s_shared);
}

QVDelayCall::QVDelayCall() = default;

QVDelayCall::~QVDelayCall() {
    for (auto* slot : slots_) {
        slot->renew();
        delete slot;
    }
}

uint32_t QVDelayCall::delayCall(platform::Ref* target, Callback callback, float delay,
                                int32_t repetitions, void* user) {
    if (!target || repetitions < 1) return 0;
    uint32_t id = ++lastId_;
    DELAY_CALL_DATA* slot = nullptr;
    for (auto* candidate : slots_) {
        if (candidate->repetitions < 1) {
            slot = candidate;
            break;
        }
    }
    if (!slot) {
        slot = new DELAY_CALL_DATA();
        slots_.push_back(slot);
    }
    slot->id = id;
    slot->elapsed = 0;
    slot->target = target;
    slot->delay = delay;
    slot->repetitions = repetitions;
    slot->user = user;
    target->retain();
    slot->callback = std::move(callback);
    return id;
}

void QVDelayCall::stop(uint32_t id) {
    if (id == 0) return;
    for (auto* slot : slots_) {
        if (slot->id == id) {
            slot->renew();
            return;
        }
    }
}

void QVDelayCall::stop(platform::Ref* target) {
    if (!target) return;
    for (auto* slot : slots_) {
        if (slot->target == target) {
            slot->renew();
            return;
        }
    }
}

bool QVDelayCall::exist(uint32_t id) {
    for (auto* slot : slots_) {
        if (slot->id == id) {
            if (slot->repetitions > 0) return true;
            slot->renew();
            return false;
        }
    }
    return false;
}

void QVDelayCall::clear() {
    if (slots_.empty()) return;
    platform::log("DelayCall.clear: %d", static_cast<int>(slots_.size()));
    for (auto* slot : slots_) slot->renew();
}

void QVDelayCall::tick(float dt) {
    // Slots appended by callbacks during this tick wait for the next one.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        DELAY_CALL_DATA* slot = slots_[i];
        if (slot->repetitions <= 0) continue;
        slot->elapsed += dt;
        if (slot->delay > slot->elapsed || slot->repetitions <= 0 || !slot->target) continue;

        const uint32_t id = slot->id;
        if (slot->callback) {
            // A copy runs, so that a callback that stops its own call does not destroy
            // the function it is running in.
            Callback callback = slot->callback;
            callback(id, slot->user);
        }
        // The callback may have stopped its call and given the slot to a new one; the
        // new call keeps its repetitions.
        if (slot->id != id) continue;
        slot->elapsed = 0;
        slot->repetitions -= 1;
        if (slot->repetitions <= 0) slot->renew();
    }
}

} // namespace Quarvel
