// The item display file "config/game.prop.regrouped": read from the asset folder into
// the items' display states, then the states looked up and measured as the views do.

#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "fuzz/FuzzSupport.h"

using namespace Quarvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (!fuzzsupport::writeAsset("config/game.prop.regrouped", data, size)) return 0;
    QVConfigs::purge();
    QVConfigs* configs = QVConfigs::shared();
    configs->loadImageData();

    for (const auto& entry : configs->getItems()) {
        QVItem* item = entry.second;
        for (const auto& named : item->itemData.states) {
            const QVItem::STATE_DATA* state = item->getState(named.first);
            item->getOffset(state);
            item->getGroundOffset(state);
            item->getHeadBarOffset(state);
        }
        item->getState("idle");
        item->getOffset(nullptr);
    }
    QVConfigs::purge();

    fuzzsupport::endInput();
    return 0;
}
