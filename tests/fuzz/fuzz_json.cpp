// JSON texts as they come from the server, the stored records and the asset files: the
// reader must answer a record or null, and whatever record it answers must write out as a
// text that reads back, and once read back must write and read as the same record (the
// writer itself turns line breaks and tabs inside texts into blanks, so the first
// writing may differ from the input).

#include <cstdlib>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "fuzz/FuzzSupport.h"

using Quarvel::QVData;
using Quarvel::QVJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string text = fuzzsupport::text(data, size);

    QVData* record = QVJson::decode(text.c_str());
    if (record) {
        // Members are written in the record's own order, so compare records, not texts.
        const std::string written = record->toString();
        QVData* again = QVJson::decode(written.c_str());
        QVData* third = again ? QVJson::decode(again->toString().c_str()) : nullptr;
        if (!again || !third || !third->equals(again)) {
            std::fprintf(stderr, "written record does not read back: %s\n", written.c_str());
            std::abort();
        }
        third->release();
        again->release();
        // The typed getters of every member, as callers use them on answers.
        std::vector<std::string> keys;
        if (record->getKeys(keys)) {
            for (const std::string& key : keys) {
                record->getInteger(key.c_str());
                record->getUInteger(key.c_str());
                record->getLongLong(key.c_str());
                record->getFloat(key.c_str());
                record->getBoolean(key.c_str());
                record->getString(key.c_str());
            }
        }
        for (int i = 0; record->isArray() && i < record->count(); ++i) {
            record->getInteger(i);
            record->getUInteger(i);
            record->getLongLong(i);
            record->getFloat(i);
            record->getString(i);
        }
        QVData* copy = record->clone();
        copy->release();
        record->release();
    }
    // The std::string form never answers null: a text record when the text is not JSON.
    QVData* always = QVJson::decode(text);
    if (!always) std::abort();
    always->release();

    fuzzsupport::endInput();
    return 0;
}
