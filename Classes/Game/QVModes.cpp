// The view, attack and replay modes, and the singletons of all four.
#include "Foundation/IQVGameLayer.h"
#include "Foundation/IQVMaskBlackLayer.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVInputManager.h"
#include "Game/IQVModeScreens.h"
#include "Game/QVInputMode.h"
#include "Game/QVReplayManager.h"
#include "Game/QVModeView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <openssl/evp.h>

#include "Engine/Ability/RTSAbilityFactory.h"
#include "Engine/Army/RTSAttack.h"
#include "Engine/Unit/RTSHerosUtility.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Foundation/QVData.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVStorage.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVGateway.h"
#include "Foundation/IQVUIFacade.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVReplayManager.h"
#include "Game/QVStats.h"
#include "Engine/IQVTalkingDataModel.h"

namespace Quarvel {

namespace {
// Each is created by the first shared() and null again after purge; a later shared() then builds a
// new mode with fresh state.
QVModeBuild* s_build = nullptr;
QVModeView* s_view = nullptr;
QVModeAttack* s_attack = nullptr;
QVModeReplay* s_replay = nullptr;

// The mode holds a reference on itself besides the one of its creation, so that no
// autorelease can free it; purge drops both.
template <class T>
void drop(T*& mode) {
    // A mode that was never created, or is already purged, needs nothing.
    if (!mode) return;
    T* gone = mode;
    // The global is cleared before the releases, so code that runs during destruction does not
    // find the dying object through it.
    mode = nullptr;
    gone->release();
    gone->release();
}
} // namespace

QVModeBuild* QVModeBuild::shared() {
    if (!s_build) s_build = new QVModeBuild();
    return s_build;
}
void QVModeBuild::purge() { drop(s_build); }

QVModeView* QVModeView::shared() {
    if (!s_view) s_view = new QVModeView();
    return s_view;
}
void QVModeView::purge() { drop(s_view); }

QVModeAttack* QVModeAttack::shared() {
    if (!s_attack) s_attack = new QVModeAttack();
    return s_attack;
}
void QVModeAttack::purge() { drop(s_attack); }

QVModeReplay* QVModeReplay::shared() {
    if (!s_replay) s_replay = new QVModeReplay();
    return s_replay;
}
void QVModeReplay::purge() { drop(s_replay); }

namespace {
// A viewed or attacked base has loaded: a new session, the army on its deploy points.
void prepareBattle(QVData* answer) {
    // The old session is cleared first, so that everything set below belongs to the new one.
    QVAttack::shared()->clear();
    RTSAttack::shared()->renewAttackerIds();
    // The army as it stands before the fight goes into the old tables, the counterparts of the new
    // tables that QVModeAttack::exportData fills. They are emptied first, so no unit of an earlier
    // battle remains.
    IQVMode::oldTable("attackcreatures").clear();
    IQVMode::oldTable("attackheroes").clear();
    QVModeView::shared()->exportUnits(RTSGame::shared()->getAttackPlayer(), IQVMode::oldTable("attackcreatures"),
                                      IQVMode::oldTable("attackheroes"));
    const int saveSeq = answer->getInteger("saveseq");
    // A missing or zero number leaves the session's own value alone. Later numbers come with the
    // save answers in QVModeAttack::onBaseSaved.
    if (saveSeq > 0) QVAttack::shared()->setSaveSeq(saveSeq);
    RTSAttack::shared()->spawnAll();
}
} // namespace

// --- view ---------------------------------------------------------------------------

void QVModeView::onBaseLoaded(QVData* answer) {
    // On a load error the handler stops before the session is touched, so the previous target's
    // state is not half replaced.
    if (checkBaseLoadError(answer)) return;
    IQVMode::onBaseLoaded(answer);
    prepareBattle(answer);
    QVModeManager::shared()->setSecondsCounter(0);
    QVGameWorld::shared()->setOwnerOnline(answer->getInteger("ol") > 0);
    QVBaseObject* target = QVAttack::shared()->getTarget();
    if (target && target->getBattleType() == QVBaseObject::BATTLE_TYPE_PLAYER) {
        // The world map shows the level of a player's base it has seen.
        QVStorage::shared()->setValue("pvp_" + std::to_string(target->getBaseId()) + "_level",
                                      std::to_string(target->getLevel()));
    }
}

// --- attack -------------------------------------------------------------------------

void QVModeAttack::onBaseLoaded(QVData* answer) {
    if (checkBaseLoadError(answer)) return;
    IQVMode::onBaseLoaded(answer);
    prepareBattle(answer);
    // This start serves a base loaded directly into attack mode. When a viewed base is attacked,
    // no load takes place and QVModeManager::switchTo starts the session instead.
    QVAttack::shared()->start();
}

// The base class exports first, because the loot is added to the snapshot it leaves as the latest
// one.
void QVModeAttack::exportData() {
    IQVMode::exportData();
    QVData* latest = getLatestSnapshot();
    QVResourceDelta* battle = QVAttack::shared()->getResourceDelta();
    QVResourceDelta* own = QVLoginUser::shared()->getResourceDelta();
    QVGameWorld* world = QVGameWorld::shared();
    QVData* loot = new QVData(QVData::DATA_TYPE_OBJECT);
    for (int type = 0; type < 5; ++type) {
        const std::string key = "r" + std::to_string(type + 1);
        // The shown block holds the attacker's stocks: loot beyond their free room is lost.
        const int room = world->getCapacity(type) - world->getResource(type);
        // With a capacity of 1000, a stock of 900, 150 from the battle and 20 from the player's
        // own delta, the room is 100, so 100 of the 170 are entered. A full store gives zero and
        // the key is left out.
        const int amount = std::min(battle->get(key) + own->get(key), room);
        if (amount > 0) loot->set(key.c_str(), amount);
    }
    if (loot->count() > 0) latest->set("attackloot", loot);
    loot->release();
    // Emptied before the export, so that units no longer in the army do not linger from the
    // previous snapshot.
    newTable("attackcreatures").clear();
    newTable("attackheroes").clear();
    exportUnits(RTSGame::shared()->getAttackPlayer(), newTable("attackcreatures"), newTable("attackheroes"));
}

// Builds what the save sends in three steps: the changes, then the removal of keys that count only
// against players, then the battle's identification. That last part is added only if something is
// left to send.
void QVModeAttack::diff(QVData* delta) {
    QVAttack* attack = QVAttack::shared();
    for (const char* kind : {"buildingdata", "attackcreatures"}) {
        QVData* change = diffEntity(kind);
        if (change->count() > 0) delta->set(kind, change);
        change->release();
    }
    diffBaseProps(delta);
    // These amounts are sent as they are, not compared with the former snapshot. That works
    // because onBaseSaved resets the battle's resource delta after an accepted save, so the next
    // export starts counting again.
    if (QVData* latestLoot = getLatestSnapshot()->getItem("attackloot")) {
        QVData* loot = new QVData(QVData::DATA_TYPE_OBJECT);
        for (const char* key : {"r1", "r2", "r3", "r4", "r5"}) {
            if (latestLoot->getInteger(key) != 0) loot->set(key, latestLoot->getInteger(key));
        }
        if (loot->count() > 0) delta->set("attackloot", loot);
        loot->release();
    }
    // Full destruction counts as over even before end() has set the flag, so a save made in
    // between already reports it.
    if (attack->isEnded() || QVEntityManager::shared()->getDamagePercent() >= 100) {
        delta->set("over", 1);
        if (attack->isWin()) delta->set("win", 1);
        std::string lost;
        RTSAttack* army = RTSAttack::shared();
        std::vector<int> containers;
        army->getContainers(containers);
        for (int c : containers) {
            // A container is listed once none of its units waits for deployment; an empty one is
            // passed over, which also keeps the count below from going negative.
            if (army->getTotalCount(c) < 1 || army->getDeployCount(c) > 0) continue;   // not all deployed
            const auto deaths = attack->getDeaths().find(static_cast<unsigned>(c));
            if (!lost.empty()) lost += ",";
            // Each container adds four numbers: both unit types, the total less one, and the
            // deaths. Types 5 and 6 with a total of 11 and 3 deaths give "5,6,10,3". The next
            // container follows after another comma, so a reader has to take the list in fours.
            lost += std::to_string(army->getSpawnUnitType(c, true)) + "," + std::to_string(army->getSpawnUnitType(c, false)) +
                    "," + std::to_string(army->getTotalCount(c) - 1) + "," +
                    std::to_string(deaths == attack->getDeaths().end() ? 0 : deaths->second);
        }
        if (!lost.empty()) delta->set("attacker_lost", lost);
    }
    std::string pieces;
    QVReplayManager* replays = QVReplayManager::shared();
    replays->getReplayLogs(pieces);
    // Recorded pieces travel with the ordinary save. Without new ones the whole object is left
    // out, and its size, frame count and duration with it.
    if (!pieces.empty()) {
        QVData* replay = new QVData(QVData::DATA_TYPE_OBJECT);
        replay->set("d", pieces);
        replay->set("s", replays->getDataSize());
        replay->set("f", replays->getFrameCount());
        replay->set("r", replays->getSavedDuration());
        delta->set("replay", replay);
        replay->release();
    }
    const QVBaseObject* target = attack->getTarget();
    // Against anything but a player's base the result, the loot and the army changes are withheld.
    // Building changes, losses and replay pieces stay in.
    if (!target || target->getBattleType() != QVBaseObject::BATTLE_TYPE_PLAYER) {
        removeKeys(delta, {"attackcreatures", "attackloot", "win", "over"});
    }
    // This test has to come before the fields below: they are filled in every time, so after them
    // the delta would never be empty and every call would produce a save.
    if (delta->count() == 0) return;
    if (target) {
        delta->set("bt", target->getBattleType());
        delta->set("lid", target->getLd());
    }
    delta->set("star", QVEntityManager::shared()->getAttackStar());
    delta->set("damage", QVEntityManager::shared()->getDamagePercent());
    delta->set("attackerbaseid", QVLoginUser::shared()->getBaseId());
    delta->set("attackeruserid", QVLoginUser::shared()->getUserId());
    // The number from the last load or accepted save goes back to the server, which ties this save
    // to that state.
    delta->set("attacksaveseq", attack->getSaveSeq());
}

void QVModeAttack::saveBase(bool now) {
    // Once the server has closed the battle, further saves are dropped here, whether they come
    // from the autosave or from a direct call.
    if (QVAttack::shared()->isOver()) return;
    IQVMode::saveBase(now);
}

// The order of the tests matters. Gateway failures are sorted out first, then the over flag is
// taken, and only then is the code judged, because the same code is an error in a running battle
// and acceptable in a closed one.
void QVModeAttack::onBaseSaved(QVData* answer) {
    // The gateway's own failure codes are failures even when the battle is over.
    if (!answer || answer->getInteger("code") >= 100001) {
        checkBaseSaveError(nullptr);
        return;
    }
    // Taking this flag also releases a mode switch that QVModeManager::tick holds back until the
    // battle is over.
    if (answer->getInteger("over") > 0) QVAttack::shared()->setOver(true);
    if (answer->getInteger("code") > 0 && !QVAttack::shared()->isOver()) {
        checkBaseSaveError(answer);
        return;
    }
    if (answer->getInteger("code") > 0) {
        // The server closed the battle with this answer: what the save carried is its.
        platform::log("QVModeAttack: battle closed with code %d", answer->getInteger("code"));
    }
    if (answer->getString("type") != std::string("attack")) return;
    IQVMode::onBaseSaved(answer);
    // The next save must carry this new number, since diff sends it as "attacksaveseq".
    QVAttack::shared()->setSaveSeq(answer->getInteger("saveseq"));
    QVReplayManager::shared()->clearSaveStatus();
    // exportData adds this delta to the loot each time; left standing, the same loot would be sent
    // again with the next save.
    QVAttack::shared()->getResourceDelta()->reset();
}

// User 7 with base 70 at level 12, against user 9 with base 90 at level 11 and 45 remaining, gives
// "7,70:12:9:90:11:45". Seven ints of up to 11 characters, six separators and the terminator take
// 84 bytes, so the buffer suffices.
std::string QVModeAttack::battleSummary() {
    const QVLoginUser* user = QVLoginUser::shared();
    const QVGameWorld* world = QVGameWorld::shared();
    char summary[128];
    std::snprintf(summary, sizeof summary, "%d,%d:%d:%d:%d:%d:%d", user->getUserId(), user->getBaseId(),
                  user->getLevel(), world->getUserId(), world->getBaseId(), world->getLevel(),
                  QVAttack::shared()->getRemaining());
    return summary;
}

// Runs once for a battle, however often it is called. The ended flag is set ahead of the save at
// the bottom, because diff reads it to report the battle as over.
void QVModeAttack::end() {
    QVAttack* attack = QVAttack::shared();
    if (attack->isEnded()) return;
    attack->setEnded(true);
    // What the fog still hides stays hidden: nothing reveals it after the battle.
    if (IQVGameLayer* layer = IQVGameLayer::shared()) {
        if (IQVMaskBlackLayer* fog = layer->getMaskBlackLayer()) fog->clear();
    }
    const bool won = attack->isWin();
    const QVBaseObject* target = attack->getTarget();
    // Without a target the type is 0.
    const int battleType = target ? target->getBattleType() : 0;
    QVStats::shared()->reportEvent("battle", "%d%d%s%d", won ? 1 : 0, QVLoginUser::shared()->getUserId(),
                                   battleSummary().c_str(), battleType);
    QVGameWorld::shared()->hide();
    if (battleType == QVBaseObject::BATTLE_TYPE_PVE) {
        IQVTalkingDataModel::shared()->pveAttackRecord(attack->getLevel(), target->getBaseId(), won);
    } else if (battleType == QVBaseObject::BATTLE_TYPE_PLAYER) {
        IQVTalkingDataModel::shared()->pvpAttackRecord(attack->getLevel(), target->getLevel(),
                                                      QVEntityManager::shared()->getDamagePercent());
        // The recording is closed before the save below, which picks up its remaining pieces
        // through diff.
        QVReplayManager::shared()->endRecord();
    }
    // The result shows before the end-of-battle save; the tutorial's battle has its own box.
    IQVModeScreens::shared()->showAttackResult(QVLoginUser::shared()->isInTutorial());
    QVGameWorld::shared()->save(true);
    // The general event comes before the specific one, so listeners to the result run after those
    // to the end.
    RTSTriggers::notify("BattleEnd");
    RTSTriggers::notify(won ? "BattleWin" : "BattleLost");
}

// --- replay -------------------------------------------------------------------------

void QVModeReplay::end() {
    QVReplayManager::shared()->setReplaying(false);
    IQVModeScreens::shared()->showReplayResult();
}

void QVModeReplay::loadBase(int, int) {
    QVModeManager* modes = QVModeManager::shared();
    QVReplayManager* replays = QVReplayManager::shared();
    modes->setLoading(true);
    // The recording already held is played again without a request. Zero means none is loaded, so
    // two unset ids do not count as a match.
    if (replays->getLoadedReplayId() != 0 && replays->getLoadedReplayId() == replays->getReplayId()) {
        QVGameWorld::shared()->clear();
        modes->setCurrentMode(GAME_MODE_REPLAY);
        modes->setLoadingMode(GAME_MODE_NONE);
        modes->setLoading(false);
        // The empty text tells start to use the recording that the manager holds.
        start(std::string());
        return;
    }
    IQVUIFacade::shared()->closeAllDialogs(false);
    IQVUIFacade::shared()->showLoadingSwitch();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "battle_log");
    request->set("act", "replay");
    request->set("id", replays->getReplayId());
    request->set("defenderuserid", replays->getDefenderUserId());
    mergeBaseSave(request);
    // The loading flag stays set while the request is out; onBaseLoaded clears it at its end, or
    // refuse does so on failure.
    QVGateway::shared()->send(request, nullptr, this, &QVModeReplay::onBaseLoaded);
    request->release();
}

void QVModeReplay::onBaseLoaded(QVData* answer) {
    IQVUIFacade::shared()->hideLoadingSwitch();
    QVModeManager* modes = QVModeManager::shared();
    // No answer and an error code are treated alike. The current mode has not been changed and the
    // world not cleared at this point, so the former base is still there.
    if (!answer || answer->getInteger("code") > 0) {
        refuse();
        return;
    }
    // switchTo has normally noted the mode; replay is the fallback when loadBase was called
    // without it.
    modes->setCurrentMode(modes->getLoadingMode() != GAME_MODE_NONE ? modes->getLoadingMode() : GAME_MODE_REPLAY);
    modes->setLoadingMode(GAME_MODE_NONE);
    QVGameWorld::shared()->clear();
    const char* text = answer->getString("d");
    if (text && *text) {
        start(decodeBase64(text));
        // Remembering the id lets loadBase skip the request when the same replay is asked for
        // again.
        QVReplayManager::shared()->setLoadedReplayId(QVReplayManager::shared()->getReplayId());
    }
    modes->setLoading(false);
}

void QVModeReplay::goHome(float) {
    // Goes through the ordinary switch, so an open save defers it, and it does nothing if build is
    // still the current mode.
    QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
}

// Rebuilds the battle in a fixed order: recording, target, session and army, base, squads, and
// finally the random generator and the starting signal. Both a fresh answer and a repeated replay
// pass through here.
void QVModeReplay::start(const std::string& recording) {
    QVReplayManager* replays = QVReplayManager::shared();
    if (!recording.empty()) replays->setRecordingText(recording);
    std::string text;
    if (!recording.empty()) {
        // The manager reads the standard base64 text of the stream.
        text = encodeBase64(recording);
    }
    QVData* base = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* attacker = new QVData(QVData::DATA_TYPE_OBJECT);
    // Fills both objects from the text. On failure they are released and the replay is refused
    // before the session or the army has been touched.
    if (!replays->parseData(text, base, attacker)) {
        base->release();
        attacker->release();
        refuse();
        return;
    }
    // The recorded base uses long key names and the target object short ones, so the values are
    // copied over one by one. Resources that are zero or negative are left out.
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("l", base->getInteger("level"));
    record->set("id", base->getInteger("baseid"));
    record->set("u", base->getInteger("userid"));
    record->set("n", base->getString("name"));
    record->set("f", base->getInteger("flag"));
    record->set("un", base->getString("unionname"));
    if (QVData* resources = base->getItem("resources")) {
        for (const char* key : {"r1", "r2", "r3", "r4", "r5"}) {
            if (resources->getInteger(key) > 0) record->set(key, resources->getInteger(key));
        }
    }
    record->set("bt", QVBaseObject::BATTLE_TYPE_PLAYER);
    QVBaseObject* target = new QVBaseObject(record);
    record->release();
    QVAttack* attack = QVAttack::shared();
    attack->setTarget(target);
    target->release();
    attack->setup(attacker);
    RTSAttack::shared()->setup(attacker);
    // Named with its class on purpose: a plain virtual call would reach this mode's own handler,
    // which expects the server's answer rather than a base.
    IQVMode::onBaseLoaded(base);
    // The squads on the field when the battle began; the others enter when the recording
    // deploys them.
    RTSAttack::shared()->spawnAll(replays->getLateDeploys());
    base->release();
    attacker->release();
    // The recorded battle began with these steps of the attack's start; the replay takes
    // them in the same order: the units settled and prepared, then the counters reset and
    // the generator seeded as the recording's start did, then the battle's start told on
    // its clock.
    RTSHerosUtility::shared()->reset();
    RTSAttack::shared()->settleAtEntry();
    attack->prepareUnits(true);
    // Touches during the replay select and pan only; a replay played again keeps its mode.
    QVInputManager* input = QVInputManager::shared();
    if (!dynamic_cast<QVReplayMode*>(input->getCurrent())) input->addMode(QVReplayMode::create());
    replays->setReplaying(true);
    // Seeded after the units are prepared, so that numbers drawn during the setup cannot shift the
    // sequence the battle then uses. With the recorded seed the same draws give the same results.
    if (QVGlobals::shared()->battleRandom) QVGlobals::shared()->battleRandom->init(attack->getRandomSeed());
    RTSAbilityFactory::shared()->notifyStartBattle();
    if (IQVGameLayer* layer = IQVGameLayer::shared()) {
        const platform::Size& visible = platform::Director::shared().getVisibleSize();
        layer->setScale(0.5f);
        // A visible size of 1280 by 720 gives the position (320, 180), to go with the half scale.
        layer->setPosition(platform::Vec2(visible.width / 4, visible.height / 4));
    }
}

void QVModeReplay::refuse() {
    IQVUIFacade::shared()->addScrollTip(QVLanguage::shared()->getGame("battle_not_replay").c_str(), 1003);
    // Cleared at once rather than on the way home, since saves asked for during a load are
    // dropped.
    QVModeManager::shared()->setLoading(false);
    platform::Director::shared().getScheduler().schedule([this](float dt) { goHome(dt); }, this, "replay_go_home", 0, 0,
                                                         2.0f);
}

std::string QVModeReplay::encodeBase64(const std::string& bytes) {
    // Every three bytes, or a part of them, become four characters, and EVP_EncodeBlock also
    // writes a terminating zero. Five bytes need 8 + 1 = 9; the returned length is 8, and the
    // resize cuts the zero off.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string QVModeReplay::decodeBase64(const std::string& text) {
    std::string clean;
    // Line breaks are removed first, because the length test and the look at the last two
    // characters both need the bare text.
    for (char c : text) {
        if (c != '\n' && c != '\r') clean += c;
    }
    // What passes has at least four characters, so reading the last two below stays in range.
    if (clean.empty() || clean.size() % 4 != 0) return std::string();
    std::string out(clean.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                       reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (length < 0) return std::string();
    // The block decoder counts the padding as data.
    size_t padding = 0;
    if (clean[clean.size() - 1] == '=') ++padding;
    if (clean[clean.size() - 2] == '=') ++padding;
    // "TWE=" decodes to 3 bytes, and one padding sign brings that down to the 2 bytes of "Ma".
    out.resize(static_cast<size_t>(length) - padding);
    return out;
}

} // namespace Quarvel
