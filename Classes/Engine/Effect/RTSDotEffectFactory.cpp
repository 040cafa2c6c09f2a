#include "Engine/Effect/RTSDotEffectFactory.h"

#include "Engine/Effect/RTSEffectFactory.h"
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

RTSDotEffectFactory::~RTSDotEffectFactory() {
    for (RTSDotEffectItem* item : items_) item->release();
    items_.clear();
}

void RTSDotEffectFactory::clear() {
    removeAll();
    tickCount_ = 0;
}

void RTSDotEffectFactory::add(RTSDotEffectItem* item) {
    if (!item) return;
    item->onAttach();
    item->retain();
    items_.push_back(item);
}

void RTSDotEffectFactory::tick() {
    QVCallLog::note("RTSDotEffectFactory::tick");
    ++tickCount_;
    if (items_.empty()) return;
    const int64_t now = QVCommUtil::millSecondNow();
    // The newest first; an application may lay new spots, which wait for the next frame.
    for (size_t i = items_.size(); i-- > 0;) {
        if (i >= items_.size()) continue;
        RTSDotEffectItem* item = items_[i];
        if (item->getEndTime() < now) {
            item->onDettach();
            items_.erase(items_.begin() + static_cast<long>(i));
            item->release();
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
    for (size_t i = items_.size(); i-- > 0;) items_[i]->onDettach();
    std::vector<RTSDotEffectItem*> items;
    items.swap(items_);
    for (RTSDotEffectItem* item : items) item->release();
}

} // namespace Quarvel
