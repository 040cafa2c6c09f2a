// The settings file the game keeps on the device ("UserDefault.kv" in the writable
// folder), as a damaged or edited file would come back: read, its records taken as the
// stored records are, and one more setting written and read back through the file.

#include <cstdlib>
#include <filesystem>

#include "Foundation/QVData.h"
#include "Foundation/QVStorage.h"
#include "Platform/Files/UserDefault.h"
#include "fuzz/FuzzSupport.h"

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    platform::FileUtils& files = platform::FileUtils::shared();
    files.setWritablePath(files.getWritablePath());   // made again when a run removed it
    const std::string path = files.getWritablePath() + platform::UserDefault::kFileName;
    std::filesystem::remove(path);
    QVStorage::purge();
    platform::UserDefault::purge();
    if (!files.writeDataToFile(std::vector<uint8_t>(data, data + size), path)) return 0;

    QVStorage* storage = QVStorage::shared();
    for (const char* key : {"a", "k", "user", "config_version", ""}) {
        storage->getValue(key);
        if (QVData* record = storage->getObject(key)) record->release();
    }

    // Whatever the file held, a setting written now reads back after a reload.
    const std::string text = fuzzsupport::text(data, size);
    const size_t half = text.size() / 2;
    const std::string key = "fuzz" + text.substr(0, std::min<size_t>(half, 16));
    const std::string value = text.substr(half);
    storage->setValue(key, value);
    storage->flush();
    QVStorage::purge();
    platform::UserDefault::purge();
    if (QVStorage::shared()->getValue(key) != value) {
        std::fprintf(stderr, "a stored setting does not read back after a reload\n");
        std::abort();
    }
    QVStorage::purge();
    platform::UserDefault::purge();

    fuzzsupport::endInput();
    return 0;
}
