#include "Game/QVABTest.h"

#include <cstring>

#include "Foundation/QVData.h"
#include "Platform/Core/Log.h"

namespace Quarvel {

namespace {
QVABTest* instance = nullptr;
}

QVABTest* QVABTest::shared() {
    if (!instance) instance = new QVABTest();
    return instance;
}

void QVABTest::purge() {
    delete instance;
    instance = nullptr;
}

void QVABTest::clear() {
    initVars();
}

void QVABTest::initVars() {
    autoBattle = true;
    cpb = false;
    nuvaroPay = false;
    googlePayV2 = true;
    hero = false;
    startPage = false;
    replay = true;
    drone = false;
    kamcordReplay = false;
    kamcord = false;
    alipay = false;
    payEnable = true;
    headerOffer = false;
    ownOrderId = false;
}

void QVABTest::setup(QVData* list) {
    initVars();
    if (!list || !list->isArray()) return;
    for (int i = 0; i < list->count(); ++i) {
        QVData* entry = list->getItem(i);
        if (!entry || entry->getType() != QVData::DATA_TYPE_STRING) continue;
        const char* word = entry->getString();
        if (std::strcmp(word, "cpb") == 0) {
            cpb = true;
        } else if (std::strcmp(word, "nuvaropay") == 0) {
            nuvaroPay = true;
            platform::log("nuvaro pay forced.++++++++");
        } else if (std::strcmp(word, "googlepayv2") == 0) {
            googlePayV2 = false;
        } else if (std::strcmp(word, "hero") == 0) {
            hero = true;
        } else if (std::strcmp(word, "startpage") == 0) {
            startPage = true;
        } else if (std::strcmp(word, "replay") == 0) {
            replay = true;
        } else if (std::strcmp(word, "drone") == 0) {
            drone = true;
        } else if (std::strcmp(word, "kamcordreplay") == 0) {
            kamcordReplay = true;
        } else if (std::strcmp(word, "kamcord") == 0) {
            kamcord = true;
        } else if (std::strcmp(word, "Alipay") == 0) {
            alipay = true;
        } else if (std::strcmp(word, "PayEnable") == 0) {
            payEnable = true;
        } else if (std::strcmp(word, "PayDisable") == 0) {
            payEnable = false;
        }
    }
}

} // namespace Quarvel
