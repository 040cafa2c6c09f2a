#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Files/FileUtils.h"
#include "support/BattleData.h"
#include "support/GatewayWorld.h"

namespace testsupport {

// The record of building ID in a stored base's "buildingdata"; null when it has none.
inline Quarvel::QVData* buildingOf(Quarvel::QVData* base, int id) {
    Quarvel::QVData* buildings = base ? base->getItem("buildingdata") : nullptr;
    for (int i = 0; buildings && i < buildings->count(); ++i) {
        if (buildings->getItem(i)->getInteger("id") == id) return buildings->getItem(i);
    }
    return nullptr;
}

// A battle recorded with the header over that many frames of dt seconds, the record
// ending with the last; the standard base64 of the whole stream, as battle_log/replay
// hands it out. The recorder is cleared again.
inline std::string recordedBattle(const Quarvel::REPLAY_HEADER& header, int frames, float dt) {
    Quarvel::QVReplayManager* replays = Quarvel::QVReplayManager::shared();
    EXPECT_TRUE(replays->startRecord(header));
    for (int frame = 0; frame < frames; ++frame) {
        replays->frameStart(dt);
        if (frame == frames - 1) replays->endRecord();
        replays->frameEnd();
    }
    std::string text;
    replays->getReplayLogs(text);
    replays->clear();
    return text;
}

// Player 7 (base 8, platform id "p-7") out of the tutorial, with the project's battle data
// and building tables, a gateway pointed at a fresh loopback server and the own base shown.
// The seconds of the game are driven by hand: second() runs the mode manager's and the
// gateway's once-a-second steps and waits for an answer in flight.
class ModeWorldTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        clearBattleData();
        Quarvel::RTSConfiguration::shared()->load();
        Quarvel::QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
        Quarvel::QVModeManager::shared()->setCurrentModeName(1);
        signInPlayer7();
        Quarvel::QVLoginUser::shared()->setPlatformUserId("p-7");
        Quarvel::QVLoginUser::shared()->setInTutorial(false);
        // As after the start-up handshake: a base load replaces the world on screen.
        Quarvel::QVGameWorld::shared()->setRendered(true);
    }
    void TearDown() override {
        Quarvel::QVEntityManager::shared()->clear();
        Quarvel::RTSGame::shared()->clear();
        clearBattleData();
        GatewayTest::TearDown();
    }

    // One second: the clock moves on, the mode manager and the gateway tick, and an
    // answer in flight is waited for.
    void second() {
        platform::Clock::advance(1.0);
        Quarvel::QVModeManager::shared()->tick();
        gateway_->tick();
        waitForAnswer();
    }
    void seconds(int n) {
        for (int i = 0; i < n; ++i) second();
    }
    // The attack's target: a base object of the JSON record.
    static void attackTarget(const std::string& json) {
        Quarvel::QVData* record = Quarvel::QVJson::decode(json.c_str());
        Quarvel::QVBaseObject* object = new Quarvel::QVBaseObject(record);
        Quarvel::QVAttack::shared()->setTarget(object);
        object->release();
        if (record) record->release();
    }
    // A rifleman of the attacking player in the army group CONTAINER on the field, as the
    // unit factory makes it; null when it makes none.
    static Quarvel::RTSUnit* attackerInGroup(unsigned container) {
        const std::string json = R"({"id": )" + std::to_string(100 + container) +
                                 R"(, "t": "302", "x": 600, "y": 600, "c": )" + std::to_string(container) + "}";
        Quarvel::QVData* data = Quarvel::QVJson::decode(json.c_str());
        Quarvel::RTSUnit* unit = Quarvel::RTSUnitFactory::shared()->create(
            Quarvel::RTSGame::shared()->getAttackPlayer(), data, true, 0, 0);
        data->release();
        return unit;
    }
    // Player 7's stored base is the JSON object of members.
    void seedOwnBase(const std::string& membersJson) {
        ASSERT_TRUE(server_.seedBase(R"({"userid": 7, "base": )" + membersJson + "}"));
    }
    // Loads the own base from the server in build mode.
    void loadOwnBase() {
        Quarvel::QVModeBuild::shared()->loadBase(0, 0);
        ASSERT_TRUE(tickAndAnswer());
    }
    // The server's record of player 7: {"base", "presave", "resourcevalidation"}; owned.
    Quarvel::QVData* stored() { return Quarvel::QVJson::decode(server_.storedBase(7)); }
    // The fields of every request of the call ("mod", "act") the server has seen; owned.
    Quarvel::QVData* requestsOf(const char* mod, const char* act) {
        Quarvel::QVData* requests = serverRequests();
        Quarvel::QVData* found = new Quarvel::QVData(Quarvel::QVData::DATA_TYPE_ARRAY);
        for (int i = 0; requests && i < requests->count(); ++i) {
            Quarvel::QVData* fields = requests->getItem(i)->getItem("fields");
            if (std::string(mod) == fields->getString("mod") && std::string(act) == fields->getString("act")) {
                found->add(fields);
            }
        }
        if (requests) requests->release();
        return found;
    }
    int requestCount(const char* mod, const char* act) {
        Quarvel::QVData* found = requestsOf(mod, act);
        const int count = found->count();
        found->release();
        return count;
    }
    // The fields of every base/save the server has seen, in order; owned.
    Quarvel::QVData* baseSaves() { return requestsOf("base", "save"); }
    int baseSaveCount() { return requestCount("base", "save"); }
};

} // namespace testsupport
