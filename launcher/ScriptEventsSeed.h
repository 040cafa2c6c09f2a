#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace Quarvel {
class QVData;
}

namespace quarvel_launcher {

// "seed FILE": the JSON file beside the script (a path from the script's folder) is sent
// to the server as it stands, and this device's player takes what it holds: base and
// credits, gifts, accounts, unions, union battles and friends; the device stores the
// file's "device" settings and the game starts again onto the seeded player.
std::string checkSeed(const std::vector<std::string>& args);
EventState runSeed(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// The seed file of a seed line, read and decoded (owned by the caller); null with the
// reason, which names the file, when it cannot be read or is no JSON object.
Quarvel::QVData* readSeedFile(const ScriptLine& line, std::string& why);
// Stores the seed's "device" settings on the device, as texts by key.
void storeSeedDevice(Quarvel::QVData* seed);

} // namespace quarvel_launcher
