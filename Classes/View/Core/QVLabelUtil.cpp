/*
 * Gives a label a black outline of width 2, ignoring the size and colour passed.
 */
#include "View/Core/QVLabelUtil.h"

#include "Platform/Draw/Label.h"

namespace Quarvel {

void QVLabelUtil::createStroke(platform::Label* label, int, const platform::Color3B&) {
    if (label) label->enableOutline(platform::Color4B(0, 0, 0, 255), 2);
}

} // namespace Quarvel
