#pragma once

#include <map>

#include "Platform/Core/Ref.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSAbility;
class IRTSUnit;

// The entry point of a unit's abilities: unit events go to the passive abilities, the
// active kinds (training, resource factory, resource storage, contain) to their handlers.
class RTSAbilityFactory : public platform::Ref {
public:
    static RTSAbilityFactory* shared();   // created on first use
    static void purge();
    // Forgets the events raised so far.
    void clear() {
        eventCount_ = 0;
        lastEvent_ = 0;
    }
    ~RTSAbilityFactory() override;

    // Each active ability id of the unit's record to its handler, in order; the first id
    // of no active kind ends the pass.
    virtual void applyAbilities(IRTSUnit* unit);
    // QV_ENGINE_ABILITY of a record: 1 training, 2 resource factory, 3 resource storage,
    // 4 contain, else 0.
    virtual int getType(const google::protobuf::Message* record) const;
    virtual void applyButtonAction(IRTSUnit* unit, const RTSConfig::RTSCfgButton* button);
    virtual void applyButtonAction(IRTSUnit* unit, const RTSConfig::RTSCfgButton* button, int kind);
    virtual void tick(IRTSUnit* unit);
    // event: RTS_UNIT_EVENT; other: the unit on the other side of the event, or null.
    virtual void notifyEvent(int event, IRTSUnit* unit, IRTSUnit* other);
    // Every unit of the battle hears that the battle starts.
    virtual void notifyStartBattle();
    // A unit was destroyed: with a destroyer, every living unit of the destroyer's player
    // hears it.
    virtual void notifyDestroy(IRTSUnit* destroyed, IRTSUnit* destroyer);

    // Events raised since the last clear, and the last one (what reached the abilities).
    unsigned getEventCount() const { return eventCount_; }
    int getLastEvent() const { return lastEvent_; }

private:
    RTSAbilityFactory();
    RTSAbilityFactory(const RTSAbilityFactory&) = delete;
    RTSAbilityFactory& operator=(const RTSAbilityFactory&) = delete;

    std::map<int, IRTSAbility*> handlers_;   // by kind, each retained
    unsigned eventCount_ = 0;
    int lastEvent_ = 0;
};

} // namespace Quarvel
