/*
 * Heroes are spent, exchanged, improved, drawn and revived here, and the lists and tables about
 * them are worked out. Feeding, exchanging and star raising share one path: the consumed heroes
 * leave the battle with their records kept, a request goes through the gateway, and its handler
 * applies the answer before finish() settles the records and tells the caller. One busy flag,
 * target and callback serve all three, so a second such request is dropped while one waits. A draw
 * works at once from a preloaded offer, and a revive goes through the store. The lists are built
 * afresh from the unit manager on each call.
 */
#include "Model/QVHeroModel.h"

#include <algorithm>
#include <string>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVItem.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVGameWorld.h"
#include "Game/QVGateway.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVPreloadedData.h"
#include "Model/QVStore.h"
#include "Foundation/IQVUIFacade.h"

namespace Quarvel {

const platform::Color3B QVHeroModel::COLORS[4] = {
    {0x60, 0x60, 0x60}, {0x5E, 0xFA, 0x34}, {0x05, 0xC5, 0xFF}, {0xAA, 0x6D, 0xF1}};

const platform::Color3B QVHeroModel::COLORS_BG[4] = {
    {0xFF, 0xFF, 0xFF}, {0x00, 0xD1, 0x2C}, {0x07, 0x82, 0xFF}, {0x9C, 0x00, 0xFF}};

// A quality of 5 gives entry 0 here, while colorOf() clamps it to entry 3.
platform::Color3B QVHeroModel::colorOfBackground(int quality) {
    return COLORS_BG[quality < 0 || quality > 3 ? 0 : quality];
}

platform::Color3B QVHeroModel::colorOf(int quality) {
    return COLORS[quality < 0 ? 0 : (quality > 3 ? 3 : quality)];
}


namespace {
// Holds one reference of its own, taken in shared() and dropped in purge().
QVHeroModel* instance = nullptr;

// Both the length of the experience row and the highest level the tables answer for.
constexpr int kLevels = 50;
constexpr int kGrades = 4;
// The experience a grade-0 hero needs for each level; the better grades need more.
const int kExperience[kLevels] = {
    500,    1100,   1800,   2600,   3500,   4500,   5600,   6800,   8100,   9700,   11600,  13800,  16300,
    19100,  22200,  25600,  29300,  33300,  37600,  42400,  47700,  53500,  59800,  66600,  73900,  81700,
    90000,  98800,  108100, 118100, 128800, 140200, 152300, 165100, 178600, 192800, 207700, 223300, 239600,
    256800, 274900, 293900, 313800, 334600, 356300, 378900, 402400, 426800, 452100, 478500};
// Tenths by which each grade multiplies the grade-0 row.
const int kGradeTenths[kGrades] = {10, 16, 24, 36};
constexpr int kReviveCost = 5;
constexpr int kFirstTransportCode = 100000;

// Multiplies before dividing, so the tenths are not lost: grade 1 at index 2 gives 1800 * 16 / 10
// = 2880. The largest product, 478500 * 36 = 17226000, fits an int. The grade is clamped but the
// index is not; callers must keep it within 0 to 49.
int experienceAt(int grade, int index) {
    grade = std::max(0, std::min(grade, kGrades - 1));
    return kExperience[index] * kGradeTenths[grade] / 10;
}

RTSHeroModel* modelOf(const RTSHero* hero) {
    return hero ? hero->getHeroModel() : nullptr;
}

// The model's own item wins; otherwise the numeric type is looked up in the configs. The result
// may be null, so callers test it.
QVItem* itemOf(const RTSHero* hero) {
    const IRTSUnitModel* model = hero ? hero->getModel() : nullptr;
    if (!model) return nullptr;
    if (model->getConfig2()) return model->getConfig2();
    return QVConfigs::shared()->getItem(std::atoi(model->getType().c_str()));
}

// A hero without a known item counts as not blocked.
bool isBlocked(const RTSHero* hero) {
    const QVItem* item = itemOf(hero);
    return item && item->blocked;
}

// Container 0 means the hero sits in none. Unlike modelOf() and itemOf(), this needs a hero that
// is not null.
bool isHoused(const RTSHero* hero) {
    return hero->getModel() && hero->getModel()->getContainer() != 0;
}

int quality(const RTSHero* hero) {
    const RTSHeroModel* model = modelOf(hero);
    return model ? model->getQuality() : 0;
}

float level(const RTSHero* hero) {
    return hero->getModel() ? hero->getModel()->getLevel() : 0;
}

float experience(const RTSHero* hero) {
    const RTSHeroModel* model = modelOf(hero);
    return model ? model->getExp() : 0;
}

// Level, then experience, higher first.
bool levelAhead(const RTSHero* a, const RTSHero* b, bool* tie) {
    *tie = false;
    if (level(a) != level(b)) return level(a) > level(b);
    if (experience(a) != experience(b)) return experience(a) > experience(b);
    *tie = true;
    return false;
}

bool betterFirst(const RTSHero* a, const RTSHero* b) {
    if (quality(a) != quality(b)) return quality(a) > quality(b);
    bool tie = false;
    return levelAhead(a, b, &tie);
}

// Whether a (the later neighbour) moves ahead of b under the sort kind.
bool movesAhead(const RTSHero* a, const RTSHero* b, int kind) {
    // The test is strict: equal heroes give false for each kind, and sortHeros() relies on that to
    // leave them in place.
    switch (kind) {
    case 1:
        if (isBlocked(a) != isBlocked(b)) return !isBlocked(a);
        return betterFirst(a, b);
    // Only the quality order is reversed here. Among heroes of equal quality the higher level
    // still comes first, then the higher experience.
    case 2: {
        if (isBlocked(a) != isBlocked(b)) return isBlocked(a);
        if (quality(a) != quality(b)) return quality(a) < quality(b);
        bool tie = false;
        return levelAhead(a, b, &tie);
    }
    default:
        return betterFirst(a, b);
    }
}

int typeOf(const RTSHero* hero) {
    return hero->getModel() ? std::atoi(hero->getModel()->getType().c_str()) : 0;
}

// The caller owns the returned reference and releases it once the array has been set into the
// request.
QVData* idArray(const std::vector<int>& ids) {
    QVData* array = new QVData(QVData::DATA_TYPE_ARRAY);
    for (int id : ids) array->add(id);
    return array;
}
} // namespace

QVHeroModel* QVHeroModel::shared() {
    if (!instance) {
        // The object starts out autoreleased, so without the retain below it would be gone when
        // the pool drains.
        instance = platform::createAutoreleased<QVHeroModel>();
        instance->retain();
    }
    return instance;
}

void QVHeroModel::purge() {
    platform::releaseAndNull(instance);
}

// Kept records are dropped without bringing the heroes back, and a waiting callback is not called.
QVHeroModel::~QVHeroModel() {
    forgetRemoved();
    platform::releaseAndNull(target_);
}

// --- requests ---------------------------------------------------------------------------

void QVHeroModel::removeKeeping(const std::vector<int>& ids) {
    // Records left from an earlier request must go first, or a later restore would bring back
    // those heroes too.
    forgetRemoved();
    RTSUnitManager* units = RTSUnitManager::shared();
    std::vector<uint32_t> removed;
    for (int id : ids) {
        RTSHero* hero = units->getHero(static_cast<uint32_t>(id));
        // Ids that match no hero are skipped, so they are neither recorded nor removed.
        if (!hero) continue;
        ENTITY_DATA record;
        // The export has to come before removeHeroes(), while the unit is still there to be read.
        units->exportUnit(hero, record);
        removedRecords_.push_back(QVDataUtils::getEntityAsObject(record));
        removed.push_back(static_cast<uint32_t>(id));
    }
    units->removeHeroes(removed);
}

void QVHeroModel::restoreRemoved() {
    IRTSPlayer* player = RTSGame::shared()->getCurrentPlayer();
    for (QVData* record : removedRecords_) RTSUnitFactory::shared()->create(player, record, true, 0, 0);
    // Clearing the list here makes a second restore create nothing, so no hero comes back twice.
    forgetRemoved();
}

void QVHeroModel::forgetRemoved() {
    for (QVData* record : removedRecords_) record->release();
    removedRecords_.clear();
}

bool QVHeroModel::answered(QVData* answer) {
    // From 100000 on the codes are the transport's own: the server never answered.
    return answer && answer->getInteger("code") < kFirstTransportCode;
}

// Every gateway answer ends here, failed ones included; skipping it would leave the model busy and
// the consumed heroes gone. maskShown must match whether the request put up the mask layer:
// feeding and exchanging do, star raising does not.
void QVHeroModel::finish(QVData* answer, bool maskShown) {
    busy_ = false;
    if (maskShown) IQVUIFacade::shared()->removeMaskLayer();
    // The request's state is moved to locals and cleared before the callback runs, so the callback
    // may start a new request without its target and callback being overwritten or released by
    // this one.
    Callback callback = std::move(callback_);
    platform::Ref* target = target_;   // the request's reference, released below
    callback_ = nullptr;
    target_ = nullptr;
    if (!answered(answer)) {
        // No answer: the consumed heroes come back, and the caller hears nothing.
        restoreRemoved();
    } else {
        const bool ok = answer->getInteger("code") == 0;
        if (ok) {
            forgetRemoved();
        } else {
            restoreRemoved();
        }
        // The records are settled by now, so the callback sees the heroes as they finally stand.
        // It is called only if the request came with a target as well.
        if (target && callback) callback(ok ? QV_HERO_REP_SUCCESS : QV_HERO_REP_FAIL, answer);
    }
    // Released last, so the target outlives its own callback.
    if (target) target->release();
}

void QVHeroModel::req_eatHeros(int heroId, std::vector<int> ids, int count, platform::Ref* target,
                               Callback callback) {
    // A refused request returns silently and the callback is never called. The count only serves
    // this check; the server receives the ids.
    if (busy_ || count < 1) return;
    removeKeeping(ids);
    fedId_ = heroId;
    QVGameWorld* world = QVGameWorld::shared();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "heroes");
    request->set("act", "eat");
    request->set("user_id", world->getUserId());
    request->set("base_id", world->getBaseId());
    request->set("id", heroId);
    QVData* consumed = idArray(ids);
    request->set("ids", consumed);
    consumed->release();
    QVGateway::shared()->send(request, nullptr, this, &QVHeroModel::onEatAnswer);
    request->release();
    // The target is retained because the answer comes later, when the caller may have let go of
    // it; finish() gives the reference back.
    platform::assignRetained(target_, target);
    callback_ = std::move(callback);
    busy_ = true;
    IQVUIFacade::shared()->addMaskLayer();
}

void QVHeroModel::onEatAnswer(QVData* answer) {
    if (answered(answer) && answer->getInteger("code") == 0) {
        // The answer speaks of the hero the request fed.
        if (RTSHero* hero = RTSUnitManager::shared()->getHero(static_cast<uint32_t>(fedId_))) {
            if (RTSHeroModel* model = hero->getHeroModel()) {
                model->setExp(static_cast<float>(answer->getInteger("exp")));
                model->setLevel(static_cast<float>(answer->getInteger("lv")));
            }
        }
    }
    finish(answer, true);
}

void QVHeroModel::req_redeemHeros(int heroType, std::vector<int> ids, platform::Ref* target, Callback callback) {
    if (busy_) return;
    QVGameWorld* world = QVGameWorld::shared();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "heroes");
    request->set("act", "redeem");
    request->set("user_id", world->getUserId());
    request->set("base_id", world->getBaseId());
    request->set("hero_type", heroType);
    request->set("c_id", std::to_string(RTSUnitManager::shared()->getNextId()));
    QVData* consumed = idArray(ids);
    request->set("ids", consumed);
    consumed->release();
    QVGateway::shared()->send(request, nullptr, this, &QVHeroModel::onRedeemAnswer);
    request->release();
    removeKeeping(ids);
    platform::assignRetained(target_, target);
    callback_ = std::move(callback);
    busy_ = true;
    IQVUIFacade::shared()->addMaskLayer();
}

// The new heroes are created before finish(), so they already exist when the callback runs. A
// missing or non-array "heroes" creates none, and a failed answer goes straight to the restore.
void QVHeroModel::onRedeemAnswer(QVData* answer) {
    if (answered(answer) && answer->getInteger("code") == 0) {
        QVData* heroes = answer->getItem("heroes");
        IRTSPlayer* player = RTSGame::shared()->getCurrentPlayer();
        for (int i = 0; heroes && heroes->isArray() && i < heroes->count(); ++i) {
            if (QVData* record = heroes->getItem(i)) RTSUnitFactory::shared()->create(player, record, true, 0, 0);
        }
    }
    finish(answer, true);
}

void QVHeroModel::req_upgradeStar(RTSHero* hero, platform::Ref* target, Callback callback) {
    if (busy_ || !hero || !hero->getModel()) return;
    // The id is kept rather than the pointer, which might not outlive the wait for the answer.
    upgradeId_ = static_cast<int>(hero->getModel()->getId());
    // Chosen once, before anything is removed, so the ids sent and the heroes taken off are the
    // same list.
    const std::vector<int> materials = neededCopies(hero);
    QVGameWorld* world = QVGameWorld::shared();
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "heroes");
    request->set("act", "upgrade");
    request->set("user_id", world->getUserId());
    request->set("base_id", world->getBaseId());
    request->set("id", upgradeId_);
    QVData* consumed = idArray(materials);
    request->set("ids", consumed);
    consumed->release();
    QVGateway::shared()->send(request, nullptr, this, &QVHeroModel::onUpgradeAnswer);
    request->release();
    removeKeeping(materials);
    platform::assignRetained(target_, target);
    callback_ = std::move(callback);
    busy_ = true;
}

void QVHeroModel::onUpgradeAnswer(QVData* answer) {
    if (answered(answer) && answer->getInteger("code") == 0) {
        if (RTSHero* hero = RTSUnitManager::shared()->getHero(static_cast<uint32_t>(upgradeId_))) {
            if (RTSHeroModel* model = hero->getHeroModel()) model->setStarLv(static_cast<float>(answer->getInteger("star")));
        }
        // Dialogs close before finish(), so one opened by the callback stays open.
        IQVUIFacade::shared()->closeAllDialogs();
    }
    finish(answer, false);
}

std::vector<RTSHero*> QVHeroModel::getLotteryHeros() const {
    std::vector<RTSHero*> heroes;
    for (uint32_t id : lotteryHeroes_) {
        if (RTSHero* hero = RTSUnitManager::shared()->getHero(id)) heroes.push_back(hero);
    }
    return heroes;
}

// Replaces the previous list; null heroes and heroes without a model are left out.
void QVHeroModel::setLotteryHeros(const std::vector<RTSHero*>& heroes) {
    lotteryHeroes_.clear();
    for (RTSHero* hero : heroes) {
        if (hero && hero->getModel()) lotteryHeroes_.push_back(hero->getModel()->getId());
    }
}

// Takes the offer already preloaded for this type, so it neither checks nor sets the busy flag and
// the callback runs before this returns. The old draw's list is cleared first, so a call without
// an offer leaves it empty.
void QVHeroModel::req_lottery(HERO::HERO_LOTTERY_TYPE type, platform::Ref* target, Callback callback) {
    lotteryHeroes_.clear();
    QVData* offer = QVPreloadedData::shared()->getHeroLottery(type);
    if (!offer) return;
    QVData* resources = offer->getItem("r");
    if (resources) {
        QVGameWorld::shared()->fundEach(resources->getInteger("r1"), resources->getInteger("r2"),
                                        resources->getInteger("r3"), 0, 0, true, false);
    }
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    std::string heroType;
    if (QVData* id = offer->getItem("id")) id->getString(heroType);
    record->set("t", heroType);
    record->set("l", offer->getInteger("level"));
    RTSUnit* unit = RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), record, true, 0, 0);
    record->release();
    RTSHero* hero = dynamic_cast<RTSHero*>(unit);
    if (!hero) return;
    // A hero paid out as resources lives only on this device.
    if (resources && hero->getModel()) hero->getModel()->setNoSave(true);
    if (hero->getModel()) lotteryHeroes_.push_back(hero->getModel()->getId());

    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    request->set("mod", "heroes2");
    request->set("act", "lottery");
    request->set("type", static_cast<int>(type));
    request->set("user_id", QVGameWorld::shared()->getUserId());
    request->set("id", static_cast<int>(hero->getModel() ? hero->getModel()->getId() : 0));
    // The draw is reported through the pre-save queue, not the gateway, and no handler waits for
    // an answer. It is queued ahead of the save that ends this method.
    QVPreSaveRequest::shared()->addRequests(request);
    request->release();

    if (target && callback) {
        QVData* result = new QVData(QVData::DATA_TYPE_OBJECT);
        result->set("type", static_cast<int>(type));
        if (resources) {
            result->set("getcard", true);
            // The result gets its own copy, because the original belongs to the offer that is
            // cleared below.
            QVData* copy = resources->clone();
            result->set("res", copy);
            copy->release();
        }
        callback(QV_HERO_REP_SUCCESS, result);
        result->release();
    }
    // The offer is cleared only now, since its resources are read right up to the callback.
    QVPreloadedData::shared()->clearHeroLottery(type);
    QVGameWorld::shared()->save(true);
}

int QVHeroModel::req_revive(int heroId) {
    RTSHero* hero = RTSUnitManager::shared()->getHero(static_cast<uint32_t>(heroId));
    RTSHeroModel* model = modelOf(hero);
    if (!model) return 0;
    // Whole units only: a remainder of 0.5 becomes 0, and nothing is bought.
    const int left = static_cast<int>(model->getReviveCD());
    if (left <= 0) return left;
    // Must be set before the purchase, because rep_revive() finds the hero through it.
    reviveId_ = heroId;
    QVStore::shared()->purchase("BHEROT", kReviveCost, nullptr, this,
                                [this](int cost, void* record) { rep_revive(cost, record); });
    // The store answers at once; a refused purchase leaves nothing to revive.
    reviveId_ = 0;
    // This is the time read before the purchase, so it does not tell whether the hero was revived.
    return left;
}

void QVHeroModel::rep_revive(int, void*) {
    if (RTSHero* hero = RTSUnitManager::shared()->getHero(static_cast<uint32_t>(reviveId_))) hero->revive();
    reviveId_ = 0;
}

// --- queries ----------------------------------------------------------------------------

std::vector<int> QVHeroModel::getHasBaseHeroTypes() const {
    std::vector<int> types;
    for (RTSHero* hero : RTSUnitManager::shared()->getHeroes()) {
        if (isHoused(hero)) types.push_back(typeOf(hero));
    }
    return types;
}

std::vector<int> QVHeroModel::getUpgradeStarHero(RTSHero* hero) const {
    std::vector<int> ids;
    const RTSHeroModel* own = modelOf(hero);
    if (!own) return ids;
    for (RTSHero* other : RTSUnitManager::shared()->getHeroes()) {
        const RTSHeroModel* model = modelOf(other);
        // A copy is another hero of the same type whose stars do not exceed the hero's own. Being
        // housed or blocked does not rule it out.
        if (other == hero || !model || model->getType() != own->getType()) continue;
        if (model->getStarLv() <= own->getStarLv()) ids.push_back(static_cast<int>(model->getId()));
    }
    return ids;
}

std::vector<int> QVHeroModel::neededCopies(RTSHero* hero) const {
    // An evolution takes as many copies as the hero has stars, and the weakest ones: the
    // lowest star level, then the lowest level, then the oldest unit.
    std::vector<RTSHero*> copies;
    for (int id : getUpgradeStarHero(hero)) {
        if (RTSHero* copy = RTSUnitManager::shared()->getHero(static_cast<uint32_t>(id))) copies.push_back(copy);
    }
    std::stable_sort(copies.begin(), copies.end(), [](const RTSHero* a, const RTSHero* b) {
        const float starA = modelOf(a)->getStarLv();
        const float starB = modelOf(b)->getStarLv();
        if (starA != starB) return starA < starB;
        if (level(a) != level(b)) return level(a) < level(b);
        return a->getModel()->getId() < b->getModel()->getId();
    });
    const RTSHeroModel* own = modelOf(hero);
    // A negative star level is raised to 0 before the cast to an unsigned size. With 2 stars and
    // five copies the two weakest are taken; with fewer copies than stars, all of them.
    const size_t needed = own ? static_cast<size_t>(std::max(0.0f, own->getStarLv())) : 0;
    if (copies.size() > needed) copies.resize(needed);
    std::vector<int> ids;
    for (const RTSHero* copy : copies) ids.push_back(static_cast<int>(copy->getModel()->getId()));
    return ids;
}

// Housed heroes are spared, and kind 2 puts blocked and low-quality ones at the front as the first
// to be fed.
std::vector<RTSHero*> QVHeroModel::getCanEatHeros(RTSHero* hero) const {
    std::vector<RTSHero*> heroes;
    for (RTSHero* other : RTSUnitManager::shared()->getHeroes()) {
        if (other != hero && !isHoused(other)) heroes.push_back(other);
    }
    sortHeros(heroes, 2);
    return heroes;
}

// Housed heroes stay in this list; only blocked ones are left out.
std::vector<RTSHero*> QVHeroModel::getCanSettingHeros() const {
    std::vector<RTSHero*> heroes;
    for (RTSHero* hero : RTSUnitManager::shared()->getHeroes()) {
        if (!isBlocked(hero)) heroes.push_back(hero);
    }
    sortHeros(heroes, 1);
    return heroes;
}

std::vector<RTSHero*> QVHeroModel::getRedeemHeros(RTSHero* hero) const {
    std::vector<RTSHero*> heroes;
    const QVItem* own = itemOf(hero);
    for (RTSHero* other : RTSUnitManager::shared()->getHeroes()) {
        const QVItem* item = itemOf(other);
        // Offers heroes of the same quality but a different item. If the given hero has no item,
        // the list is empty.
        if (isHoused(other) || item == own || !item || !own || item->quality != own->quality) continue;
        heroes.push_back(other);
    }
    sortHeros(heroes, 0);
    return heroes;
}

// Neighbours are swapped only when the later one is strictly ahead, so equal heroes keep their
// order. The n - 1 full passes suffice for any starting order, at a cost that grows with the
// square of the count.
void QVHeroModel::sortHeros(std::vector<RTSHero*>& heroes, int kind) {
    const size_t n = heroes.size();
    if (n < 2) return;
    for (size_t pass = 0; pass + 1 < n; ++pass) {
        for (size_t j = 0; j + 1 < n; ++j) {
            if (movesAhead(heroes[j + 1], heroes[j], kind)) std::swap(heroes[j], heroes[j + 1]);
        }
    }
}

// --- tables -----------------------------------------------------------------------------

int QVHeroModel::getHeroExp(int grade, int level) {
    if (level < 1) return 0;
    // Levels above 50 count as 50; level 1 reads index 0.
    return experienceAt(grade, std::min(level, kLevels) - 1);
}

int QVHeroModel::getHeroExpByEat(int grade, int level) {
    const int needed = getHeroExp(grade, level);
    // Grade 0 gives 15 percent and better grades 20, rounded down: level 1 yields 500 * 15 / 100 =
    // 75 at grade 0 and 800 * 20 / 100 = 160 at grade 1.
    return grade <= 0 ? needed * 15 / 100 : needed * 20 / 100;
}

// Finds the first entry not below the experience. An exact match has completed that level and
// moves on to the next: at grade 0, 499 gives level 1, 500 gives 2, 501 gives 2 and 1100 gives 3.
// At the last entry the minimum holds the result at 50, and anything beyond the table is 50 too.
int QVHeroModel::getHeroLvByExp(int grade, int experience) {
    for (int i = 0; i < kLevels; ++i) {
        const int entry = experienceAt(grade, i);
        if (entry < experience) continue;
        if (entry == experience) return std::min(kLevels, i + 2);
        return i + 1;
    }
    return kLevels;
}

int QVHeroModel::getSkillLevel(int /*quality*/, int /*experience*/) {
    return 0;
}

int QVHeroModel::getSkillExp(int /*quality*/, int /*level*/) {
    return 0;
}

} // namespace Quarvel
