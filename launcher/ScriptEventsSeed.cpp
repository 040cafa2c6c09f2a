#include "ScriptEventsSeed.h"

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "ScriptRunner.h"
#include "View/UI/QVGameScene.h"

namespace quarvel_launcher {

namespace {

const char kSuffix[] = ".json";

bool endsWithJson(const std::string& text) {
    const size_t size = sizeof kSuffix - 1;
    return text.size() > size && text.compare(text.size() - size, size, kSuffix) == 0;
}

// The file's path from the working folder: a relative one is taken from the script's folder.
std::string seedPath(const ScriptLine& line) {
    const std::string& file = line.args[0];
    if (file[0] == '/' || line.folder.empty()) return file;
    return line.folder + "/" + file;
}

} // namespace

std::string checkSeed(const std::vector<std::string>& args) {
    if (endsWithJson(args[0])) return "";
    // The old form named a seed the server looked up itself.
    return "'" + args[0] + "' is no seed file (now 'seed seeds/" + args[0] + ".json', a path from the script's folder)";
}

Quarvel::QVData* readSeedFile(const ScriptLine& line, std::string& why) {
    const std::string path = seedPath(line);
    std::string text;
    if (!readTextFile(path, text)) {
        why = "cannot read the seed file " + path;
        return nullptr;
    }
    Quarvel::QVData* seed = Quarvel::QVJson::decode(text);
    if (!seed || seed->getType() != Quarvel::QVData::DATA_TYPE_OBJECT) {
        if (seed) seed->release();
        why = "the seed file " + path + " is no JSON object";
        return nullptr;
    }
    return seed;
}

void storeSeedDevice(Quarvel::QVData* seed) {
    Quarvel::QVData* device = seed ? seed->getItem("device") : nullptr;
    if (!device || device->getType() != Quarvel::QVData::DATA_TYPE_OBJECT) return;
    std::vector<std::string> keys;
    device->getKeys(keys);
    for (const std::string& key : keys) {
        std::string value;
        device->getItem(key.c_str())->getString(value);
        Quarvel::QVStorage::shared()->setValue(key, value);
    }
}

EventState runSeed(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why) {
    static bool restarted = false;
    if (!restarted) {
        // A file that does not read fails the line at once, before any wait.
        Quarvel::QVData* seed = readSeedFile(line, why);
        if (!seed) return EventState::FAILED;
        if (!Quarvel::QVGameScene::inDisplay() || !ScriptRunner::idle()) {
            seed->release();
            return within(false, elapsed, kStartSeconds, why, "the game did not start");
        }
        // The server takes the contents; it never opens a path a script names.
        const std::string body = "{\"userid\": " + std::to_string(Quarvel::QVLoginUser::shared()->getUserId()) +
                                 ", \"seed\": " + seed->toString() + "}";
        std::string answer;
        const bool taken = runner.serverExchange("/_seed", &body, &answer);
        if (!taken) {
            seed->release();
            Quarvel::QVData* refusal = Quarvel::QVJson::decode(answer);
            const std::string error = refusal ? refusal->getString("error") : "";
            if (refusal) refusal->release();
            why = "the server refused the seed " + line.args[0] + (error.empty() ? "" : ": " + error);
            return EventState::FAILED;
        }
        // What the player's device keeps, such as how far its tutorial went.
        storeSeedDevice(seed);
        seed->release();
        restarted = true;
        Quarvel::QVGameWorld::shared()->restart();
        return EventState::PENDING;
    }
    return awaitRestart(restarted, elapsed, why);
}

} // namespace quarvel_launcher
