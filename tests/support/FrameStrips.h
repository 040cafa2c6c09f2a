#pragma once

#include <string>

#include "Foundation/QVItem.h"
#include "support/ImageFiles.h"

namespace testsupport {

// Writes a strip of frames of 16 x 16 pixels, side by side, to folder + file and gives the
// item a state of that name showing them in order.
inline void addFrameStrip(const std::string& folder, Quarvel::QVItem* item, const std::string& name,
                          const std::string& file, int frames) {
    writePng(folder, file, 16 * frames, 16);
    auto* state = new Quarvel::QVItem::STATE_DATA();
    state->name = name;
    state->src = file;
    state->frameW = 16;
    state->frameH = 16;
    for (int i = 0; i < frames; ++i) {
        Quarvel::QVItem::FRAME_DATA frame;
        frame.x = 16 * i;
        frame.width = 16;
        frame.height = 16;
        state->frames.push_back(frame);
    }
    item->addState(state);
}

} // namespace testsupport
