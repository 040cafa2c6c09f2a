#pragma once

#include <string>

namespace Quarvel {

class QVBaseKVTUI;

// What the unit, research and building information dialogs share.
namespace QVInfoDialogs {

// The text of KEY in the bundle "game".
std::string game(const char* key);
// The two mines among the researched items: their pictures are troop icons.
bool isMine(int type);
// A whole amount as a number; others in the default float form.
std::string amountText(float amount);
// The cost rows of an information layout: "lblRes", "nodeRes1" to "nodeRes3" with
// "res1_lbl" to "res3_lbl", and "nodeTime" with "time_lbl", show r1 to r3 and the time of
// COSTS (r1 to r5, then the time); the time row then stands left of "btnUpgrade" by half
// the width of its text.
void fillCostRows(const QVBaseKVTUI* dialog, const int costs[6]);

} // namespace QVInfoDialogs

} // namespace Quarvel
