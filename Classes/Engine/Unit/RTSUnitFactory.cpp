/*
 * Creates a model and its unit, joins them and gives them an owner. Building from a type makes a
 * plain unit and registers it at once, while building from a record can also make a hero and
 * leaves registration to the attach flag.
 */
#include "Engine/Unit/RTSUnitFactory.h"

#include "Engine/CallUnit/RTSCallUnitBiz.h"
#include "Foundation/RTSConfiguration.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"
#include "Foundation/QVData.h"

namespace Quarvel {

namespace {
RTSUnitFactory* instance = nullptr;
}

RTSUnitFactory* RTSUnitFactory::shared() {
    if (!instance) instance = new RTSUnitFactory();
    return instance;
}

void RTSUnitFactory::purge() {
    delete instance;
    instance = nullptr;
}

RTSUnit* RTSUnitFactory::create(IRTSPlayer* player, RTSConfig::RTSCfgUnit* type) {
    if (!player || !type) return nullptr;
    RTSUnitModel* model = new RTSUnitModel();
    model->setConfig(type);
    model->setType(type->id());
    model->setAttributes(type->attributes());
    RTSUnit* unit = new RTSUnit();
    unit->setModel(model);
    unit->setOwnerPlayer(player);
    RTSUnitManager::shared()->addUnit(unit);
    return unit;
}

RTSUnit* RTSUnitFactory::create(IRTSPlayer* player, const std::string& typeName) {
    return create(player, RTSConfiguration::shared()->getUnit(typeName));
}

RTSUnit* RTSUnitFactory::create(IRTSPlayer* player, QVData* record, bool attach, int limitType, float limitAmount) {
    if (!player || !record) return nullptr;
    std::string type;
    if (QVData* t = record->getItem("t")) t->getString(type);
    if (type.empty()) return nullptr;
    // An id of 0 counts as missing. The new one is written before initObject() reads the record,
    // so that the model is built from a record that already has it.
    if (record->getInteger("id") == 0) record->set("id", RTSUnitManager::shared()->getNextId());

    RTSUnitModel* model = nullptr;
    RTSUnit* unit = nullptr;
    // Model and unit are chosen together, so that a hero gets a hero's model.
    if (RTSUnitAttributesUtil::isHeroic(type)) {
        model = new RTSHeroModel();
        unit = new RTSHero();
    } else {
        model = new RTSUnitModel();
        unit = new RTSUnit();
    }
    model->initObject(record);
    // The two are not joined yet, so each is deleted by itself. An id written above stays in the
    // record.
    if (!model->getConfig()) {
        delete model;
        delete unit;
        return nullptr;
    }
    unit->setOwnerPlayer(player);
    model->setCallUnitLimitType(limitType);
    model->setCallUnitLimitAmount(RTSCallUnitBiz::convertAmount(limitType, limitAmount));
    model->setCallUnitRemoving(false);
    unit->setModel(model);
    // Owner, model and call limits are set by now, because attach() announces the unit to the
    // abilities. It joins the manager's list last, when it is complete.
    if (attach) {
        unit->attach();
        RTSLegacyConfigUtil::updateModules(unit);
        RTSUnitManager::shared()->addUnit(unit);
    }
    return unit;
}

} // namespace Quarvel
