/*
 * Plays effects and background music according to two stored switches. The switches are copied
 * into flags that playFile and tick check, so a toggle has to change the store and the flag
 * together. tick compares the piece for the current mode with the last one chosen and changes the
 * music only when they differ. Pausing and resuming the whole sound leaves switches and flags as
 * they are.
 */
#include "Engine/QVSounds.h"

#include "Engine/IRTSBattleWorld.h"
#include "Engine/RTSAudio.h"
#include "Engine/RTSAudioConfiguration.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVStorage.h"
#include "Platform/Audio/AudioEngine.h"

namespace Quarvel {

namespace {
QVSounds* instance = nullptr;

// Game modes that have their own background piece.
constexpr int kViewMode = 2;
constexpr int kAttackMode = 3;

bool switchIsOn(const char* key) {
    const std::string value = QVStorage::shared()->getValue(key);
    return value.empty() || value == "true";
}

std::string soundPath(const std::string& name) {
    return "sounds/" + name + ".ogg";
}
}

QVSounds* QVSounds::shared() {
    if (!instance) {
        instance = new QVSounds();
        instance->init();
    }
    return instance;
}

void QVSounds::purge() {
    platform::releaseAndNull(instance);
}

void QVSounds::init() {
    // shared() already calls this, so the flag turns a later call into nothing.
    if (initialised_) return;
    initialised_ = true;
    RTSAudioConfiguration::shared()->init();
    // The flags mean off while the stored values mean on, hence the negation.
    musicOff_ = !isBackgroundOn();
    effectsOff_ = !isEffectsOn();
}

void QVSounds::clear() {
    // The music and the current piece are left alone, so the next tick does not start the piece
    // over.
    platform::AudioEngine::shared().stopAllEffects();
    tickCount_ = 0;
}

void QVSounds::playFile(const std::string& name) {
    if (effectsOff_) return;
    platform::AudioEngine::shared().playEffect(soundPath(name), false, 1.0f, 0.0f, 1.0f);
}

void QVSounds::tick() {
    QVCallLog::note("QVSounds::tick");
    ++tickCount_;
    // While music is off the current piece is not updated, so a mode change in that time is caught
    // by the first tick after it is turned on.
    if (musicOff_) return;
    const int mode = IRTSBattleWorld::shared()->getCurrentModeName();
    const int32_t piece = mode == kAttackMode ? 1 : mode == kViewMode ? 2 : 0;
    if (piece == currentPiece_) return;
    startPlayMusicBak(piece);
    // Current even when the list has no such piece, so the next mode change starts its own.
    currentPiece_ = piece;
}

void QVSounds::startPlayMusicBak(int index) {
    const RTSConfig::RTSCfgAudio* music = RTSAudioConfiguration::shared()->getAudio(kBackgroundMusic);
    // Checked before the stop below, so an index outside the list leaves the playing piece
    // running.
    if (!music || index < 0 || index >= music->files_size()) return;
    platform::AudioEngine& engine = platform::AudioEngine::shared();
    engine.stopBackgroundMusic();
    engine.playBackgroundMusic(soundPath(music->files(index).filename()), true);
}

bool QVSounds::isEffectsOn() const {
    return switchIsOn(kEffectsKey);
}

bool QVSounds::isBackgroundOn() const {
    return switchIsOn(kMusicKey);
}

void QVSounds::toggleEffects() {
    platform::AudioEngine& engine = platform::AudioEngine::shared();
    if (isEffectsOn()) {
        QVStorage::shared()->setValue(kEffectsKey, "false");
        engine.pauseAllEffects();
        effectsOff_ = true;
    } else {
        QVStorage::shared()->setValue(kEffectsKey, "true");
        // Must be cleared before the click, since the click ends in playFile, which plays nothing
        // while the flag is set.
        effectsOff_ = false;
        engine.resumeAllEffects();
        RTSAudio::shared()->play("snd_click");
    }
}

void QVSounds::toggleBackgroudMusic() {
    platform::AudioEngine& engine = platform::AudioEngine::shared();
    if (isBackgroundOn()) {
        QVStorage::shared()->setValue(kMusicKey, "false");
        engine.pauseBackgroundMusic();
        musicOff_ = true;
    } else {
        QVStorage::shared()->setValue(kMusicKey, "true");
        engine.resumeBackgroundMusic();
        // The click is an effect, so it is heard only if effects are on, whatever the music switch
        // says.
        RTSAudio::shared()->play("snd_click");
        musicOff_ = false;
    }
}

// Touches neither the switches nor the flags, so startAll can tell from the store what to resume.
void QVSounds::stopAll() {
    platform::AudioEngine& engine = platform::AudioEngine::shared();
    engine.pauseAllEffects();
    engine.pauseBackgroundMusic();
}

void QVSounds::startAll() {
    platform::AudioEngine& engine = platform::AudioEngine::shared();
    // Each kind is checked by itself, so a sound the player has turned off stays paused when the
    // app returns.
    if (isEffectsOn()) engine.resumeAllEffects();
    if (isBackgroundOn()) engine.resumeBackgroundMusic();
}

} // namespace Quarvel
