#include "Game/QVErrorHandler.h"

#include "Game/QVGameWorld.h"

namespace Quarvel {

namespace {
QVErrorHandler* s_handler = nullptr;
}

QVErrorHandler* QVErrorHandler::shared() {
    if (!s_handler) s_handler = new QVErrorHandler();
    return s_handler;
}

void QVErrorHandler::purge() {
    platform::releaseAndNull(s_handler);
}

void QVErrorHandler::reloadCallback() {
    calls_.push_back("reloadCallback");
    QVGameWorld::shared()->reload();
}

void QVErrorHandler::sessionTimeoutCallback() {
    calls_.push_back("sessionTimeoutCallback");
    QVGameWorld::shared()->reload();
}

void QVErrorHandler::accountBlockedCallback() {
    calls_.push_back("accountBlockedCallback");
}

} // namespace Quarvel
