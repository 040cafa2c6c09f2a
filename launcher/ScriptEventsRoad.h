#pragma once

#include <string>
#include <vector>

#include "ScriptEvents.h"

namespace quarvel_launcher {

// The events that play the base and the battle with fingers: tap-building, tap-fort,
// tap-bubble, drag and pinch, and the waits for a battle's and a replay's end. Rows of scriptEvents().
std::string checkEntityId(const std::vector<std::string>& args);
EventState runTapBuilding(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
EventState runTapFort(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
EventState runTapBubble(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
std::string checkDrag(const std::vector<std::string>& args);
EventState runDrag(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
std::string checkPinch(const std::vector<std::string>& args);
EventState runPinch(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "new-player tutorial|returning": how the server takes a device it has not seen yet.
std::string checkNewPlayer(const std::vector<std::string>& args);
EventState runNewPlayer(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "expect upgrading ID": building ID of the game counts down an upgrade.
// "expect stored ID NAME=VALUE...": the server's stored base of this player holds building
// ID with those fields.
EventState runExpectUpgrading(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
EventState runExpectStored(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "expect replay agreed": the last replay played every frame of the last attack, each in
// the state the attack had at that frame (the battle hashes of the hash log).
std::string checkExpectReplay(const std::vector<std::string>& args);
EventState runExpectReplay(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// "expect skill WEAPON": a hero fired the skill of that weapon in the battle.
// "expect loot r1..r5": the server credited this player what his attack saves carried as
// loot, and the game shows the stock the server keeps for him.
std::string checkExpectSkill(const std::vector<std::string>& args);
EventState runExpectSkill(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);
std::string checkExpectLoot(const std::vector<std::string>& args);
EventState runExpectLoot(ScriptRunner& runner, const ScriptLine& line, double elapsed, std::string& why);

// Conditions of "wait" and "expect mode".
bool battleEnded();
bool replayEnded();
// The world map is on the screen (home from a battle opens it).
bool worldMapShown();

} // namespace quarvel_launcher
