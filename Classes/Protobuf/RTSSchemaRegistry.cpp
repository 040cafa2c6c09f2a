#include "Protobuf/RTSSchemaRegistry.h"

#include "VisualUnits.pb.h"
#include "audio.pb.h"
#include "config.pb.h"
#include "triggers.pb.h"

namespace Quarvel {

// The descriptor tables' addresses, kept in an object the linker must keep: this is
// what pulls every generated file into the program. The tables were added to the
// library's pool by the files' own static initialisers.
extern const void* const kRTSSchemaTables[];
const void* const kRTSSchemaTables[] = {&descriptor_table_audio_2eproto, &descriptor_table_config_2eproto,
                                        &descriptor_table_triggers_2eproto,
                                        &descriptor_table_VisualUnits_2eproto};

const std::vector<std::string>& RTSSchemaRegistry::registeredFiles() {
    static const std::vector<std::string> files = {"audio.proto", "config.proto", "triggers.proto",
                                                   "VisualUnits.proto"};
    return files;
}

} // namespace Quarvel
