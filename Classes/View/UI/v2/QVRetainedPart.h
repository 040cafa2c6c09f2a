#pragma once

namespace platform {
class Node;
}

namespace Quarvel {

// A composed element's part slot, held with a reference: the old part leaves its parent
// and is released, the new one is retained and anchored at its lower left. False, and
// nothing changed, for a null node or the part already in the slot. The caller adds the
// new part where it belongs and lays the element out again.
bool swapRetainedPart(platform::Node*& part, platform::Node* node);

} // namespace Quarvel
