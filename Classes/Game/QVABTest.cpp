/*
 * Holds one set of feature switches, made on first use, and rebuilds it from the server's word
 * list. setup() restores the defaults through initVars() and then looks each text entry up in a
 * table that maps a word to a field and a value, so nothing carries over from an earlier list.
 */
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

// Pointers taken from shared() earlier dangle after this; the next shared() call makes a new
// object with the defaults.
void QVABTest::purge() {
    delete instance;
    instance = nullptr;
}

void QVABTest::clear() {
    initVars();
}

// These values repeat the member initialisers in the header, so a default must be changed in both
// places.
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
    // Each word the server lists sets one switch; words not known are passed over.
    struct Switch {
        const char* word;
        bool QVABTest::*flag;
        bool value;
    };
    static const Switch kSwitches[] = {
        {"cpb", &QVABTest::cpb, true},
        {"nuvaropay", &QVABTest::nuvaroPay, true},
        {"googlepayv2", &QVABTest::googlePayV2, false},
        {"hero", &QVABTest::hero, true},
        {"startpage", &QVABTest::startPage, true},
        {"replay", &QVABTest::replay, true},
        {"drone", &QVABTest::drone, true},
        {"kamcordreplay", &QVABTest::kamcordReplay, true},
        {"kamcord", &QVABTest::kamcord, true},
        {"Alipay", &QVABTest::alipay, true},
        {"PayEnable", &QVABTest::payEnable, true},
        {"PayDisable", &QVABTest::payEnable, false},
    };
    // Entries apply in list order: "PayEnable" followed by "PayDisable" leaves payEnable false.
    for (int i = 0; i < list->count(); ++i) {
        QVData* entry = list->getItem(i);
        if (!entry || entry->getType() != QVData::DATA_TYPE_STRING) continue;
        const char* word = entry->getString();
        for (const Switch& s : kSwitches) {
            if (std::strcmp(word, s.word) != 0) continue;
            this->*s.flag = s.value;
            if (s.flag == &QVABTest::nuvaroPay) platform::log("nuvaro pay forced.++++++++");
            break;
        }
    }
}

} // namespace Quarvel
