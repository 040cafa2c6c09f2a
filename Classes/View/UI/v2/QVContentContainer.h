#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace Quarvel {

// Fits one content node into a box with paddings: the content shrinks to fit (never
// grows) and sits centred in what the paddings leave.
class QVContentContainer : public platform::Node {
public:
    static QVContentContainer* create(platform::Node* node, float width, float height);
    ~QVContentContainer() override;

    // Only a node without a parent is taken.
    void setContent(platform::Node* node);
    platform::Node* getContent() const { return content_; }
    void setPaddings(int left, int right, int top, int bottom);
    void setContentSize(const platform::Size& size) override;

private:
    QVContentContainer() = default;
    void layout();

    int left_ = 0;
    int right_ = 0;
    int top_ = 0;
    int bottom_ = 0;
    platform::Node* content_ = nullptr;   // a child, also retained
};

} // namespace Quarvel
