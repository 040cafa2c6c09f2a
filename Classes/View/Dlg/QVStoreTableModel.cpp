/*
 * Supplies the rows of a store list from fixed tables. itemsOf picks the item ids of a category,
 * and initGroupInfo turns each id into a row whose code and picture come from the two lookup
 * functions. Ids 0 to 18, 23 and 24 lie in runs, the others up to 25 are single entries, and no id
 * is in both tables.
 */
#include "View/Dlg/QVStoreTableModel.h"

#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVBuilding.h"
#include "View/Core/QVVoObject.h"

namespace Quarvel {

namespace {

// The codes and pictures of the item ids: a run of ids shares a stem followed by
// (id - offset); single ids have their own names.
struct StoreRun {
    int first;
    int last;
    const char* code;
    int codeOffset;   // -1: the code is the stem alone
    const char* image;
    int imageOffset;
};
const StoreRun kRuns[] = {
    {0, 2, "PRO", -1, nullptr, 0},
    {3, 5, "BR1", 2, "icon_store_qianbi", 2},
    {6, 8, "BR2", 5, "icon_store_youtong", 5},
    {9, 11, "BR3", 8, "icon_store_u", 8},
    {12, 18, "VIP", 11, "icon_store_v", 11},
    {23, 24, "BLK", 21, nullptr, 0},
};
// Indexed by the id itself, 0 to 2; the block pictures below are indexed by id - 23. Their runs
// have no picture stem.
const char* const kProtectionImages[] = {"icon_store_8h", "icon_store_1D", "icon_store_3D"};
const char* const kBlockImages[] = {"icon_store_blk2", "icon_store_blk3"};

struct StoreSingle {
    int id;
    const char* code;
    const char* image;
};
const StoreSingle kSingles[] = {
    {19, "TB1", "icon_store_texun1"}, {20, "TB10", "icon_store_texun10"}, {21, "BIP", "icon_store_bip"},
    {22, "ENL", "icon_store_enl"},    {25, "CREDITS_PICKAX", "icon_store_card5001"},
};

} // namespace

QVStoreTableModel* QVStoreTableModel::create() {
    return platform::autoreleased(new QVStoreTableModel());
}

std::string QVStoreTableModel::getItemLabelByID(int id) {
    for (const StoreRun& run : kRuns) {
        if (id < run.first || id > run.last) continue;
        // Id 4 gives 4 - 2 = 2 and so "BR12"; id 24 gives "BLK3". With offset -1 the number is id
        // + 1, so id 0 gives "PRO1".
        const int number = run.codeOffset < 0 ? id + 1 : id - run.codeOffset;
        return run.code + std::to_string(number);
    }
    for (const StoreSingle& single : kSingles) {
        if (single.id == id) return single.code;
    }
    return "";
}

std::string QVStoreTableModel::getItemImageByID(int id) {
    if (id >= 0 && id <= 2) return std::string(kProtectionImages[id]) + ".png";
    if (id >= 23 && id <= 24) return std::string(kBlockImages[id - 23]) + ".png";
    for (const StoreRun& run : kRuns) {
        if (id < run.first || id > run.last || !run.image) continue;
        return run.image + std::to_string(id - run.imageOffset) + ".png";
    }
    for (const StoreSingle& single : kSingles) {
        if (single.id == id) return std::string(single.image) + ".png";
    }
    return "";
}

std::vector<int> QVStoreTableModel::itemsOf(int category) {
    std::vector<int> ids;
    if (category == 1) {
        // The two kinds alternate by size: BR11, BR21, BR12, BR22, BR13, BR23.
        ids = {3, 6, 4, 7, 5, 8};
        QVBuilding* centre = QVEntityManager::shared()->getBaseCenter();
        // The third kind needs a base centre of level 3 or higher; without a centre it is left
        // out.
        if (centre && centre->getLevel() > 2) ids.insert(ids.end(), {9, 10, 11});
    } else if (category == 2) {
        ids = {23, 24};
    } else if (category == 3) {
        for (int id = 12; id <= 18; ++id) ids.push_back(id);
    }
    return ids;
}

void QVStoreTableModel::initGroupInfo(int category) {
    category_ = category;
    // Rows are written from index 0, so a shorter category would otherwise leave old rows at the
    // end.
    clear();
    int index = 0;
    for (int id : itemsOf(category)) {
        auto* row = new QVVoStore();
        row->id = id;
        row->category = category;
        row->name = getItemLabelByID(id);
        row->icon = getItemImageByID(id);
        setRow(index++, row);
    }
}

bool QVStoreTableModel::onTableViewItemClick(QVVoObject*, int) {
    // The result depends on the tutorial alone; row and action play no part.
    return !QVLoginUser::shared()->isInTutorial();
}

} // namespace Quarvel
