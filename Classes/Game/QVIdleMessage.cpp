#include "Game/QVIdleMessage.h"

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

} // namespace Quarvel
