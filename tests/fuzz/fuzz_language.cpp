// The language table "config/language.txt" as it ships in an update: read from the asset
// folder, then the texts looked up as the interface looks them up, placeholders filled.

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "fuzz/FuzzSupport.h"

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    static const bool started = [] {
        // A device language beside English, so both columns are read.
        QVDevice::setStartParameters("{\"Language\":\"zh-CN\"}");
        return true;
    }();
    (void)started;
    if (!fuzzsupport::writeAsset(QVLanguage::kFileName, data, size)) return 0;
    QVLanguage::purge();
    QVLanguage* language = QVLanguage::shared();
    language->init();

    QVData* parameters = new QVData(QVData::DATA_TYPE_OBJECT);
    parameters->set("name", "Ana");
    parameters->set("v1", 12);
    for (const char* key : {"btn_ok", "loading", "msg_exit_app", "0", "a", ""}) {
        language->getGame(key, parameters);
        language->getUnits(key);
        language->getTips(key);
        language->getText(key, "%d%s%@", 7, "x", "units");
        language->getText(key, "tips");
    }
    language->getSkill("a", std::vector<float>{0.25f, -3.0f});
    language->getRandomTip();
    for (int type = 0; type <= 5; ++type) language->getResourceName(type);
    parameters->release();

    fuzzsupport::endInput();
    return 0;
}
