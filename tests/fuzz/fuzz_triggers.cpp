// The tutorial triggers "config/tutorials.triggers.pb".

#include "fuzz/DataFile.h"
#include "fuzz/FuzzSupport.h"
#include "triggers.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RTSConfig::RTSCfgTriggerData root;
    fuzzsupport::readDataFile(root, data, size);
    return 0;
}
