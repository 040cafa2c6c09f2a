#include "Engine/Effect/RTSDotEffectFactory.h"

#include "Engine/Effect/RTSEffectFactory.h"
#include "Engine/RTSBattleHash.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVCommUtil.h"

namespace Quarvel {

namespace {
RTSDotEffectFactory* instance = nullptr;
}

void RTSDotEffectItem::onTick() {
    RTSEffectFactory::shared()->applyEffects(ownerUnit_, position_, effectIds_, {}, {}, nullptr);
}

void RTSDotEffectItem::onDettach() {
    beginTime_ = 0;
    endTime_ = 0;
    prevTime_ = 0;
    interval_ = 0;
    ownerUnit_ = nullptr;
    ownerPlayer_ = nullptr;
}

RTSDotEffectFactory* RTSDotEffectFactory::shared() {
    if (!instance) instance = new RTSDotEffectFactory();
    return instance;
}

void RTSDotEffectFactory::purge() {
    delete instance;
    instance = nullptr;
}

RTSDotEffectFactory::~RTSDotEffectFactory() = default;

void RTSDotEffectFactory::clear() {
    removeAll();
    resetTickCount();
}

void RTSDotEffectFactory::add(RTSDotEffectItem* item) {
    if (!item) return;
    item->onAttach();
    retainBack(item);
}

void RTSDotEffectFactory::tick() {
    QVCallLog::note("RTSDotEffectFactory::tick");
    countTick();
    if (items_.empty()) return;
    const int64_t now = QVCommUtil::millSecondNow();
    // The newest first; an application may lay new spots, which wait for the next frame.
    for (size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        RTSDotEffectItem* item = items_[i];
        if (item->getEndTime() < now) {
            item->onDettach();
            releaseAt(i);
            continue;
        }
        if (item->getInterval() > 0 && now - item->getPrevTime() >= item->getInterval()) {
            item->setPrevTime(now);
            item->retain();
            item->onTick();
            item->release();
        }
    }
}

void RTSDotEffectFactory::removeAll() {
    detachAndReleaseAll();
}

void RTSDotEffectFactory::hashState(RTSBattleHash& hash) const {
    hash.begin("dotEffects");
    hash.add("items", static_cast<int32_t>(getItems().size()));
    for (const RTSDotEffectItem* item : getItems()) {
        hash.add("x", item->getPosition().x);
        hash.add("y", item->getPosition().y);
        hash.addUnit("owner", item->getOwnerUnit());
        hash.add("begin", item->getBeginTime());
        hash.add("end", item->getEndTime());
        hash.add("previous", item->getPrevTime());
        hash.add("interval", item->getInterval());
        for (const std::string& effect : item->getEffectIds()) hash.add("effect", effect);
    }
}

} // namespace Quarvel
