/*
 * Queues texts and shows the oldest as a tip on every thirtieth tick.
 */
#include "Game/QVIdleMessage.h"

#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

namespace {
QVIdleMessage* s_idle = nullptr;
}

QVIdleMessage* QVIdleMessage::shared() {
    if (!s_idle) s_idle = new QVIdleMessage();
    return s_idle;
}

void QVIdleMessage::purge() {
    delete s_idle;
    s_idle = nullptr;
}

void QVIdleMessage::addMessage(const std::string& text) {
    messages_.push_back(text);
}

void QVIdleMessage::tick() {
    if (++ticks_ < TICKS_PER_MESSAGE) return;
    // The count restarts even with nothing queued, so a text added to an empty queue waits 1 to 30
    // ticks.
    ticks_ = 0;
    if (messages_.empty()) return;
    const std::string text = messages_.front();
    messages_.pop_front();
    IQVUIFacade::shared()->showTip(text, TIP_STYLE);
}

void QVIdleMessage::clear() {
    messages_.clear();
    ticks_ = 0;
}

} // namespace Quarvel
