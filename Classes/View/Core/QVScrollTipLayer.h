#pragma once

#include <string>
#include <vector>

#include "Platform/Draw/Layer.h"

namespace Quarvel {

// Floating messages that rise over the screen and fade, coloured by their style
// (1003: refusals and errors).
class QVScrollTipLayer : public platform::Layer {
public:
    static QVScrollTipLayer* create();

    void addTip(const std::string& text, int style);
    void clearTips();
    struct Tip {
        std::string text;
        int style;
    };
    const std::vector<Tip>& getTips() const { return tips_; }

private:
    std::vector<Tip> tips_;
};

} // namespace Quarvel
