#pragma once

#include <string>
#include <vector>

namespace Quarvel {

// Keeps the four battle data schemas registered with the protocol-buffers library.
// Each generated file registers itself from a static initialiser, but a file that no
// code names (the unit visuals schema) would be left out of the link; naming all four
// here keeps them in, in their registration order.
class RTSSchemaRegistry {
public:
    // The registered schema files, in registration order: "audio.proto", "config.proto",
    // "triggers.proto", "VisualUnits.proto".
    static const std::vector<std::string>& registeredFiles();
};

} // namespace Quarvel
