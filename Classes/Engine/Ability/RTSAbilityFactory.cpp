/*
 * Routes a unit's ability work by kind. The constructor builds one handler for each active kind
 * and keeps it in a map under a small integer; records, button actions and ticks are then turned
 * into a lookup or a walk over that map. Unit events take another path: they are counted here and
 * passed to RTSAbilityPassive, without touching the handlers. The battle start and a unit's
 * destruction are spread over many units, with one notifyEvent call for each.
 */
#include "Engine/Ability/RTSAbilityFactory.h"

#include "Engine/Ability/RTSAbilityHandlers.h"
#include "Engine/Ability/RTSAbilityPassive.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

using namespace RTSConfig;

namespace {
RTSAbilityFactory* instance = nullptr;

constexpr int kTraining = 1;   // QV_ENGINE_ABILITY
constexpr int kResourceFactory = 2;
constexpr int kResourceStorage = 3;
constexpr int kContain = 4;
} // namespace

void RTSAbilityTraining::applyButtonAction(IRTSUnit* unit, const RTSCfgButton* button) {
    if (!button) return;
    // The factory sends a whole range of actions here; one that is neither complete nor cancel
    // passes both tests without effect.
    if (button->action() == RTS_BUTTON_ACTION_ABILITY_TRAINING_COMPLETE) completeAll(unit);
    if (button->action() == RTS_BUTTON_ACTION_ABILITY_TRAINING_CANCEL) cancelAll(unit);
}

int64_t RTSAbilityTraining::getSecondNow() const {
    return QVCommUtil::secondNow();
}

void RTSAbilityResourceFactory::applyButtonAction(IRTSUnit* /*unit*/, const RTSCfgButton* /*button*/) {}
void RTSAbilityResourceStorage::applyButtonAction(IRTSUnit* /*unit*/, const RTSCfgButton* /*button*/) {}
void RTSAbilityContain::applyButtonAction(IRTSUnit* /*unit*/, const RTSCfgButton* /*button*/) {}

RTSAbilityFactory* RTSAbilityFactory::shared() {
    if (!instance) instance = new RTSAbilityFactory();
    return instance;
}

void RTSAbilityFactory::purge() {
    platform::releaseAndNull(instance);
}

RTSAbilityFactory::RTSAbilityFactory() {
    // The handler arrives twice because Ref and IRTSAbility are unrelated bases: one pointer is
    // for retain, the other for dispatch. create() returns an autoreleased object, so without the
    // retain the map would hold a dangling pointer once the pool drains.
    auto keep = [this](int kind, platform::Ref* ref, IRTSAbility* handler) {
        ref->retain();
        handlers_[kind] = handler;
    };
    RTSAbilityTraining* training = RTSAbilityTraining::create();
    keep(kTraining, training, training);
    RTSAbilityResourceFactory* factory = RTSAbilityResourceFactory::create();
    keep(kResourceFactory, factory, factory);
    RTSAbilityResourceStorage* storage = RTSAbilityResourceStorage::create();
    keep(kResourceStorage, storage, storage);
    RTSAbilityContain* contain = RTSAbilityContain::create();
    keep(kContain, contain, contain);
}

RTSAbilityFactory::~RTSAbilityFactory() {
    for (auto& entry : handlers_) {
        // A cross-cast from the interface to the Ref base of the same object, to give back the
        // retain taken in the constructor.
        if (platform::Ref* ref = dynamic_cast<platform::Ref*>(entry.second)) ref->release();
    }
    handlers_.clear();
}

int RTSAbilityFactory::getType(const google::protobuf::Message* record) const {
    // A null record fails each cast and yields 0, as does a record of another type. No handler is
    // stored under 0, so the lookup in applyAbilities then finds nothing.
    if (dynamic_cast<const RTSCfgAbilityTraining*>(record)) return kTraining;
    if (dynamic_cast<const RTSCfgAbilityResourceFactory*>(record)) return kResourceFactory;
    if (dynamic_cast<const RTSCfgAbilityResourceStorage*>(record)) return kResourceStorage;
    if (dynamic_cast<const RTSCfgAbilityContain*>(record)) return kContain;
    return 0;
}

void RTSAbilityFactory::applyAbilities(IRTSUnit* unit) {
    const RTSCfgUnit* definition = unit && unit->getModel() ? unit->getModel()->getConfig() : nullptr;
    if (!definition) return;
    for (const std::string& id : definition->abilities()) {
        auto handler = handlers_.find(getType(RTSConfiguration::shared()->getData(id)));
        if (handler == handlers_.end()) return;
        handler->second->applyAbility(unit);
    }
}

void RTSAbilityFactory::applyButtonAction(IRTSUnit* unit, const RTSCfgButton* button) {
    if (!button) return;
    const int action = button->action();
    int kind = 0;
    // Actions 1 to 5 share the training handler: action 3 gives kind 1, for instance. An action
    // that matches no test leaves kind at 0 and is dropped.
    if (action >= 1 && action <= 5) kind = kTraining;
    if (action == RTS_BUTTON_ACTION_ABILITY_RESOURCE_FACTORY_COLLECT) kind = kResourceFactory;
    if (action == RTS_BUTTON_ACTION_ABILITY_CONTAIN_RELEASE || action == RTS_BUTTON_ACTION_ABILITY_CONTAIN_LIST) {
        kind = kContain;
    }
    if (kind != 0) applyButtonAction(unit, button, kind);
}

void RTSAbilityFactory::applyButtonAction(IRTSUnit* unit, const RTSCfgButton* button, int kind) {
    auto handler = handlers_.find(kind);
    if (handler != handlers_.end()) handler->second->applyButtonAction(unit, button);
}

void RTSAbilityFactory::tick(IRTSUnit* unit) {
    for (auto& entry : handlers_) entry.second->tick(unit);
}

void RTSAbilityFactory::notifyEvent(int event, IRTSUnit* unit, IRTSUnit* /*other*/) {
    ++eventCount_;
    lastEvent_ = event;
    RTSAbilityPassive::shared()->notifyEvent(event, unit);
}

void RTSAbilityFactory::notifyStartBattle() {
    // A copy: an ability may call units into the battle.
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* unit : units) notifyEvent(RTS_UNIT_EVENT_START_BATTLE, unit, nullptr);
}

void RTSAbilityFactory::notifyDestroy(IRTSUnit* /*destroyed*/, IRTSUnit* destroyer) {
    if (!destroyer) return;
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    // Walks a copy, since an effect set off by the event may add units. The destroyer hears the
    // event too if it is listed and alive.
    for (IRTSUnit* unit : units) {
        if (!unit->getModel() || !unit->getModel()->isAlive()) continue;
        if (unit->getOwnerPlayer() != destroyer->getOwnerPlayer()) continue;
        notifyEvent(RTS_UNIT_EVENT_DESTROY, unit, nullptr);
    }
}

} // namespace Quarvel
