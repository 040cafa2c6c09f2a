#pragma once

#include <string>

struct cJSON;

namespace Quarvel {

class QVData;

// Reads JSON text (server answers, the saved configuration, stored records, asset data
// files) into a tree of records; the writer is QVData::toString. Whole numbers within
// 32 bits become uint above 0 and int otherwise, other numbers double; null members and
// null elements are dropped; a leading UTF-8 byte-order mark is skipped.
class QVJson {
public:
    // A new record with one reference for the caller, or null when the text is not
    // strict JSON (malformed, trailing text, invalid UTF-8, nested deeper than 1000,
    // leading zeros or a bare point in a number, raw control bytes in a string, white
    // space other than blank, tab, CR and LF, a bad \u escape) or its value is not an
    // object or an array.
    static QVData* decode(const char* text);
    // As above; when that gives null, a text record holding the whole input. Never null.
    static QVData* decode(const std::string& text);
    // The record of one parsed object or array node, null for any other node.
    static QVData* decode(const cJSON* node);
};

} // namespace Quarvel
