#include "Foundation/QVLanguage.h"

namespace Quarvel {

std::string QVLanguage::get(const char* key, QVData*, const char*) {
    return key ? key : "";
}

} // namespace Quarvel
