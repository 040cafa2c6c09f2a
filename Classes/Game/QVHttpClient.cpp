#include "Game/QVHttpClient.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

namespace {
QVHttpClient* instance = nullptr;
unsigned tickCount = 0;
}

QVHttpClient* QVHttpClient::shared() {
    if (!instance) instance = new QVHttpClient();
    return instance;
}

void QVHttpClient::purge() {
    delete instance;
    instance = nullptr;
    tickCount = 0;
}

void QVHttpClient::tick() {
    QVCallLog::note("QVHttpClient::tick");
    if (!instance) return;
    ++tickCount;
}

unsigned QVHttpClient::getTickCount() {
    return tickCount;
}

} // namespace Quarvel
