#pragma once

// The small data files read whole into their root message: decoded as the loader decodes
// them (missing required fields are tolerated), then every field read and written again.

#include <google/protobuf/message.h>

#include <string>

namespace fuzzsupport {

inline void readDataFile(google::protobuf::Message& root, const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(INT32_MAX)) return;
    if (!root.ParsePartialFromArray(data, static_cast<int>(size))) return;
    root.IsInitialized();
    std::string written;
    root.SerializePartialToString(&written);
    root.ShortDebugString();
}

} // namespace fuzzsupport
