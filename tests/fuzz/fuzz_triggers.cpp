// The tutorial triggers "config/tutorials.triggers.pb" as they ship in an update: read from
// the asset folder by the trigger registry at start-up, armed by "Startup", then every
// event the script listens to raised, so that its conditions, functions and actions run.

#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggerActionDelayCallTrigger.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Triggers/RTSTriggersVariables.h"
#include "fuzz/DataFile.h"
#include "fuzz/FuzzSupport.h"
#include "triggers.pb.h"

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (!fuzzsupport::writeAsset(RTSTriggersConfiguration::kDataFile, data, size)) return 0;
    RTSTriggersConfiguration::purge();
    RTSTriggersVariables::purge();
    RTSTriggerActionDelayCallTrigger::purge();
    RTSTriggersConfiguration::shared()->startup();   // reads the file, activates "hello"

    RTSConfig::RTSCfgTriggerData root;
    fuzzsupport::readDataFile(root, data, size);
    std::vector<std::string> events;
    for (const RTSConfig::RTSCfgTrigger& trigger : root.triggers()) {
        for (const RTSConfig::RTSCfgTriggerMember& event : trigger.events()) {
            if (events.size() < 64) events.push_back(event.key());
        }
    }
    RTSTriggers::notify(RTSTriggers::kStartup);
    for (const std::string& event : events) RTSTriggers::notify(event);
    RTSTriggerActionDelayCallTrigger::shared()->tick();

    RTSTriggersConfiguration::purge();   // disarms the engine before the script goes
    fuzzsupport::endInput();
    return 0;
}
