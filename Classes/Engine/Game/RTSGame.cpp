/*
 * Builds the battle map with a defence and an attack force, each holding one player, and answers
 * for them through the map. Players are found at index 0 of their force, and the force and player
 * getters give null while no map is loaded. clear keeps the player objects and gives them new
 * upgrade levels, so pointers to the players outlast it.
 */
#include "Engine/Game/RTSGame.h"

#include "Engine/Game/RTSForce.h"
#include "Engine/Game/RTSMap.h"
#include "Engine/Game/RTSPlayer.h"
#include "Engine/Upgrade/RTSUpgradeLevels.h"
#include "Platform/Core/Array.h"

namespace Quarvel {

namespace {
RTSGame* instance = nullptr;
constexpr int kDefence = 0;   // QV_ENGINE_FORCE
constexpr int kAttack = 1;
}

RTSGame* RTSGame::shared() {
    if (!instance) instance = new RTSGame();
    return instance;
}

RTSGame::RTSGame() {
    loadMap(RTSMap::create());
    RTSForce* defence = RTSForce::create();
    RTSForce* attack = RTSForce::create();
    RTSPlayer* defender = RTSPlayer::create();
    // Adding a player to a force's list does not set the player's force, so both directions are
    // linked by hand.
    defender->setOwnerForce(defence);
    RTSPlayer* attacker = RTSPlayer::create();
    attacker->setOwnerForce(attack);
    defence->getPlayers()->addObject(defender);
    attack->getPlayers()->addObject(attacker);
    map_->setForce(kDefence, defence);
    map_->setForce(kAttack, attack);
    // Works only after setForce, as getPlayer looks the player up through the map's forces.
    currentPlayer_ = map_->getPlayer(kDefence, 0);
}

void RTSGame::clear() {
    for (int force : {kDefence, kAttack}) {
        if (IRTSPlayer* player = map_ ? map_->getPlayer(force, 0) : nullptr) {
            player->setUpgradeLevels(RTSUpgradeLevels::create());
        }
    }
    currentPlayer_ = getDefensePlayer();
}

RTSGame::~RTSGame() {
    unloadMap();
}

void RTSGame::loadMap(RTSMap* map) {
    if (map) map->retain();   // the same map may be loaded again
    unloadMap();
    map_ = map;
}

void RTSGame::unloadMap() {
    platform::releaseAndNull(map_);
}

IRTSForce* RTSGame::getDefenseForce() const {
    return map_ ? map_->getForce(kDefence) : nullptr;
}

IRTSForce* RTSGame::getAttackForce() const {
    return map_ ? map_->getForce(kAttack) : nullptr;
}

IRTSPlayer* RTSGame::getDefensePlayer() const {
    return map_ ? map_->getPlayer(kDefence, 0) : nullptr;
}

IRTSPlayer* RTSGame::getAttackPlayer() const {
    return map_ ? map_->getPlayer(kAttack, 0) : nullptr;
}

} // namespace Quarvel
