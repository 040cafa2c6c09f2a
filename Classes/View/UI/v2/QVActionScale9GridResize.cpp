/*
 * Moves a stretchable sprite's preferred size in a straight line between two sizes, and does
 * nothing on a target of another type.
 */
#include "View/UI/v2/QVActionScale9GridResize.h"

#include "Platform/Core/Ref.h"
#include "Platform/Draw/Scale9Sprite.h"

namespace Quarvel {

QVActionScale9GridResize* QVActionScale9GridResize::create(float seconds, const platform::Size& fromSize,
                                                           const platform::Size& toSize) {
    return platform::autoreleased(new QVActionScale9GridResize(seconds, fromSize, toSize));
}

void QVActionScale9GridResize::update(float t) {
    auto* sprite = dynamic_cast<platform::Scale9Sprite*>(getTarget());
    if (!sprite) return;
    // Each step starts from the fixed end sizes, so rounding does not build up: 100 to 300 wide at
    // t = 0.25 gives 150.
    sprite->setPreferredSize(platform::Size(from_.width + (to_.width - from_.width) * t,
                                            from_.height + (to_.height - from_.height) * t));
}

} // namespace Quarvel
