#pragma once

#include <string>

namespace Quarvel {

class QVData;

// Localised texts by bundle and key.
class QVLanguage {
public:
    // The text of the lower-cased key in the bundle; a key unknown here answers itself.
    static std::string get(const char* key, QVData* record, const char* bundle);
};

} // namespace Quarvel
