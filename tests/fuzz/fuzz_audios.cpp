// The battle's sound table "config/audios.pb".

#include "audio.pb.h"
#include "fuzz/DataFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RTSConfig::RTSCfgAudioDataFile root;
    fuzzsupport::readDataFile(root, data, size);
    for (const auto& audio : root.audios()) {
        float total = 0;
        for (const auto& file : audio.files()) total += file.probability();
        (void)total;
    }
    return 0;
}
