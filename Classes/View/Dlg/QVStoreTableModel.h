#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"
#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

// The store list the build panel can show in place of its buildings: store items in
// three categories, each with its store code and picture.
class QVStoreTableModel : public platform::Ref, public IQVTableViewModel {
public:
    static QVStoreTableModel* create();

    // The store code of an item id ("PRO1", "BR12", "VIP3", ...); empty above 25.
    static std::string getItemLabelByID(int id);
    // The picture of an item id ("icon_store_qianbi2.png", ...); empty above 25.
    static std::string getItemImageByID(int id);
    // The item ids of a category in order (1 resources, 2 blocks, 3 VIP), without the
    // protection while the player's newbie protection lasts.
    static std::vector<int> itemsOf(int category);

    // One row per item of the category; each row's id is the item id, its name the code.
    void initGroupInfo(int category);
    // Nothing during the tutorial; nothing else yet, since no caller selects this list.
    bool onTableViewItemClick(QVVoObject* row, int action) override;
    int getCategory() const { return category_; }

private:
    QVStoreTableModel() = default;
    int category_ = 1;
};

} // namespace Quarvel
