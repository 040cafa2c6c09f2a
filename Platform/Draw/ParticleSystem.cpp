/*
 * Reads the timing, blend and texture name of a particle effect from a property list and then
 * tracks its lifetime by comparing clock times. init parses the file, fills the fields and starts
 * the clock through resetSystem. isActive and isFinished derive their answers from the start time,
 * the stop time and the duration, so no per-frame state is counted. update only uses that answer
 * to leave the parent.
 */
#include "Platform/Draw/ParticleSystem.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/PropertyList.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

namespace {

// A number of the file that fits a float; anything else (absent, "nan", 1e300) is the fallback.
double number(const PropertyList::Value& root, const char* key, double fallback) {
    const PropertyList::Value* value = root.find(key);
    double out = fallback;
    // The negated comparison also rejects NaN, for which every ordered comparison is false.
    if (!value || !value->asNumber(&out) || !(std::fabs(out) <= FLT_MAX)) return fallback;
    return out;
}

// A GL blend factor; a negative, fractional or oversized one keeps the default.
unsigned int blendFactor(const PropertyList::Value& root, const char* key, unsigned int fallback) {
    const double factor = number(root, key, fallback);
    // The range is checked before the cast, since converting an out-of-range double to an unsigned
    // int is undefined.
    if (!(factor >= 0 && factor <= UINT_MAX) || factor != std::floor(factor)) return fallback;
    return static_cast<unsigned int>(factor);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
    bool ok = false;
    const std::string text = FileUtils::shared().getStringFromFile(plistFile, &ok);
    if (!ok) {
        log("ParticleSystem: cannot read %s", plistFile.c_str());
        return false;
    }
    PropertyList::Value root;
    std::string error;
    if (!PropertyList::parse(text, &root, &error) || !root.isDict()) {
        log("ParticleSystem: %s is not a particle file: %s", plistFile.c_str(), error.c_str());
        return false;
    }
    // A missing or unusable duration makes the system emit for ever.
    duration_ = static_cast<float>(number(root, "duration", DURATION_INFINITY));
    // Any negative duration means "for ever", as the files write it.
    if (duration_ < 0) duration_ = DURATION_INFINITY;
    particleLifespan_ = static_cast<float>(number(root, "particleLifespan", 0));
    if (particleLifespan_ < 0) particleLifespan_ = 0;
    blendFunc_.src = blendFactor(root, "blendFuncSource", blendFunc_.src);
    blendFunc_.dst = blendFactor(root, "blendFuncDestination", blendFunc_.dst);
    const PropertyList::Value* texture = root.find("textureFileName");
    if (texture && texture->type == PropertyList::Value::Type::STRING) textureFileName_ = texture->text;
    resetSystem();
    return true;
}

ParticleSystem::~ParticleSystem() {
    releaseAndNull(texture_);
}

bool ParticleSystem::isActive() const {
    if (stopSeconds_ >= 0) return false;
    return duration_ < 0 || Clock::nowSeconds() - startSeconds_ < duration_;
}

bool ParticleSystem::isFinished() const {
    if (isActive()) return false;
    // Here the duration cannot be negative unless the system was stopped, because isActive would
    // have returned true. Started at 10 with duration 2 and lifespan 1.5, it is finished from
    // 13.5; stopped at 11, from 12.5.
    const double emissionEnd = stopSeconds_ >= 0 ? stopSeconds_ : startSeconds_ + duration_;
    return Clock::nowSeconds() - emissionEnd >= particleLifespan_;
}

void ParticleSystem::stopSystem() {
    // Stopping again, or after the duration has run out, must not move the end of emission later.
    if (isActive()) stopSeconds_ = Clock::nowSeconds();
}

void ParticleSystem::resetSystem() {
    startSeconds_ = Clock::nowSeconds();
    stopSeconds_ = -1;
}

void ParticleSystem::setSelfUpdate(bool on) {
    selfUpdate_ = on;
    // While not running only the flag changes; onEnter reads it and schedules the update then.
    if (!running_) return;
    if (on) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    assignRetained(texture_, texture);
    textureRect_ = rect;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (selfUpdate_) scheduleUpdate();
}

void ParticleSystem::update(float) {
    // The frame time is not needed, as isFinished asks the clock. Nothing may follow the removal,
    // which can drop the last reference to this object.
    if (autoRemoveOnFinish_ && parent_ && isFinished()) removeFromParent();
}

} // namespace platform
