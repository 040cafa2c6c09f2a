// The battle's sound table "config/audios.pb" as it ships in an update: read from the
// asset folder by the sound definitions, then every entry played as the battle plays it,
// by audio id and by unit event, the weighted pick and the pacing included.

#include <cstdio>

#include "Engine/RTSAudio.h"
#include "Engine/RTSAudioConfiguration.h"
#include "Platform/Audio/AudioEngine.h"
#include "audio.pb.h"
#include "fuzz/DataFile.h"
#include "fuzz/FuzzSupport.h"

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (!fuzzsupport::writeAsset(RTSAudioConfiguration::kDataFile, data, size)) return 0;
    RTSAudio::purge();
    RTSAudioConfiguration::purge();
    RTSAudio* audio = RTSAudio::shared();   // reads the file

    // The keys the loader made, found again from the entries as the file holds them.
    RTSConfig::RTSCfgAudioDataFile root;
    fuzzsupport::readDataFile(root, data, size);
    int entries = 0;
    for (const RTSConfig::RTSCfgAudio& entry : root.audios()) {
        if (++entries > 64) break;
        audio->getRndIndex(RTSAudioConfiguration::shared()->getAudio(entry.id()));
        for (int round = 0; round < 2; ++round) audio->play(entry.id());   // the second start is paced
        for (const std::string& target : entry.target()) audio->notify(target, entry.event());
        for (const RTSConfig::RTSCfgAudioFile& file : entry.files()) {
            RTSAudioConfiguration::shared()->getAudioLength(file.filename());
        }
    }
    audio->play("");

    platform::AudioEngine::shared().clear();
    fuzzsupport::endInput();
    return 0;
}
