#include "Game/QVAbstractMode.h"

namespace Quarvel {

void QVAbstractMode::ccTouchesBegan(const Touches&, platform::EventTouch*) {}
void QVAbstractMode::ccTouchesMoved(const Touches&, platform::EventTouch*) {}
void QVAbstractMode::ccTouchesEnded(const Touches&, platform::EventTouch*) {}
void QVAbstractMode::ccTouchesCancelled(const Touches&, platform::EventTouch*) {}

} // namespace Quarvel
