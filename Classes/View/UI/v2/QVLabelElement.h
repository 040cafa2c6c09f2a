#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"

namespace platform {
class Scale9Sprite;
}

namespace Quarvel {

// Where the icon sits relative to the text in a label element.
enum QV_LABEL_IMAGE_ALIGN {
    QV_LABEL_IMAGE_LEFT = 0,
    QV_LABEL_IMAGE_CENTER = 1,
    QV_LABEL_IMAGE_RIGHT = 2,
    QV_LABEL_IMAGE_TOP = 3,
    QV_LABEL_IMAGE_BOTTOM = 4,
};

// The building block of the code-built screens: an optional icon, an optional text and an
// optional stretchable background, laid out by one of five alignments. A side of the
// requested size that is 0 fits the contents.
class QVLabelElement : public platform::Node {
public:
    static QVLabelElement* create(const platform::Size& size, int align);
    static QVLabelElement* create(int align);
    ~QVLabelElement() override;

    virtual void setGrey(bool grey);
    virtual void setText(platform::Node* node);
    virtual void setTextContent(const std::string& text);
    virtual std::string getTextContent() const;
    virtual void setIcon(platform::Node* node);
    virtual platform::Node* getIcon() const { return icon_; }
    virtual void setBackground(platform::Scale9Sprite* sprite);
    virtual void setMargin(int left, int top, int right, int bottom);
    virtual void setPadding(int padding);
    virtual void setSpacing(int spacing);
    virtual void updateLayout();
    virtual void setTextColor(const platform::Color3B& colour);
    virtual platform::Size getBackgroundSize() const { return backgroundSize_; }

    // Stretches the element (its background and icon) while the text keeps its size.
    void setIconBgScale(float sx, float sy);
    void setRequestedSize(const platform::Size& size);

    platform::Node* getText() const { return text_; }
    platform::Scale9Sprite* getBackground() const { return background_; }
    bool isGrey() const { return grey_; }
    int getAlign() const { return align_; }

protected:
    QVLabelElement(const platform::Size& size, int align) : requested_(size), align_(align) {}

private:
    void replacePart(platform::Node*& part, platform::Node* node, int zOrder);

    bool grey_ = false;
    int padding_ = 0;
    int spacing_ = 10;
    platform::Size requested_;
    int align_;
    int marginLeft_ = 0;
    int marginRight_ = 0;
    int marginTop_ = 0;
    int marginBottom_ = 0;
    platform::Node* text_ = nullptr;         // children, also retained
    platform::Node* icon_ = nullptr;
    platform::Scale9Sprite* background_ = nullptr;
    platform::Size backgroundSize_;
};

} // namespace Quarvel
