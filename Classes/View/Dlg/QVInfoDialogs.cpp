/*
 * Small stateless helpers that look up texts, format amounts and lay out the cost rows of
 * information dialogs.
 */
#include "View/Dlg/QVInfoDialogs.h"

#include <cmath>
#include <cstdio>

#include "Foundation/QVLanguage.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVBaseKVTUI.h"
#include "View/Core/QVUIFacade.h"

namespace Quarvel {

namespace QVInfoDialogs {

std::string game(const char* key) {
    return QVLanguage::shared()->get(key, nullptr, "game");
}

bool isMine(int type) {
    return type == 50 || type == 51;
}

std::string amountText(float amount) {
    // Whole amounts skip %g, which would turn 2000000 into "2e+06"; 2.5 takes the branch below and
    // stays "2.5".
    if (amount == std::floor(amount)) return std::to_string(static_cast<long long>(amount));
    char text[32];
    std::snprintf(text, sizeof text, "%g", amount);
    return text;
}

void fillCostRows(const QVBaseKVTUI* dialog, const int costs[6]) {
    auto label = [dialog](const char* name) { return dynamic_cast<platform::Label*>(dialog->memberNamed(name)); };
    // r4 and r5 are passed as 0, so costs in those two slots do not show here.
    const int shown[6] = {costs[0], costs[1], costs[2], 0, 0, costs[5]};
    QVUIFacade::setUpAllCost(shown, label("lblRes"), dialog->memberNamed("nodeRes1"), label("res1_lbl"),
                             dialog->memberNamed("nodeRes2"), label("res2_lbl"), dialog->memberNamed("nodeRes3"),
                             label("res3_lbl"), dialog->memberNamed("nodeTime"), label("time_lbl"));
    platform::Node* time = dialog->memberNamed("nodeTime");
    platform::Node* upgrade = dialog->memberNamed("btnUpgrade");
    if (time && upgrade) {
        platform::Label* timeLabel = label("time_lbl");
        const float width = timeLabel ? timeLabel->getContentSize().width : 0;
        // With the button at x 400 and a text 71 wide, the row goes to 400 - (71 + 29) / 2 = 350.
        // It needs the time text set above, as the width depends on it.
        time->setPositionX(upgrade->getPositionX() - (width + 29) / 2);
    }
}

} // namespace QVInfoDialogs

} // namespace Quarvel
