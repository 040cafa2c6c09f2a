#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Platform/Draw/Layer.h"

namespace platform {
class Label;
}

namespace Quarvel {

// The column of floating messages over the screen's middle: each new message fades in
// below the others and pushes them up by its height; once a message has stood for
// 1.5 s without a change, the oldest fades out, about one every two seconds. At most
// seven stand at once; the same text twice in a row shows once. Labels are pooled.
class QVScrollTipLayer : public platform::Layer {
public:
    static QVScrollTipLayer* create();
    ~QVScrollTipLayer() override;
    bool init() override;
    void onEnter() override;

    // An empty text, or the last text while a message still stands, is ignored.
    void addScrollTip(const std::string& text, int style);
    void clearScrollTips();
    // The queues follow the messages: a restart that empties the layer empties them too,
    // so that no stale text holds back the next one.
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Once a second while in the scene: the oldest message leaves once 1.5 s have passed
    // since the last change.
    void onTick(float dt);
    // Takes away the oldest message (its label back to the pool).
    void onActionCallBack();

    const std::deque<std::string>& getTexts() const { return texts_; }
    const std::deque<int>& getStyles() const { return styles_; }
    const std::string& getLastText() const { return lastText_; }
    int64_t getLastChangeTime() const { return lastChange_; }
    size_t getPoolSize() const { return pool_.size(); }

private:
    void createScrollTip(const std::string& text, int style, bool moveUp);
    platform::Label* pooledLabel();

    std::vector<platform::Label*> pool_;   // each retained for the layer's life
    std::deque<std::string> texts_;
    std::deque<int> styles_;
    std::string lastText_;
    int64_t lastChange_ = 0;   // milliseconds
};

} // namespace Quarvel
