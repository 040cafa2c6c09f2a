#pragma once

#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Node.h"
#include "View/Core/IQVButtonAutoEffect.h"

namespace platform {
class Scale9Sprite;
}

namespace Quarvel {

class QVButtonFrameElement;
class QVLabelElement;

// A house-style button of the code-built screens: a label element over three
// stretchable backgrounds, of which it shows the normal, pressed or disabled one itself
// instead of being shrunk by the touch element. A disabled button still reports its
// clicks; the screen decides what they do.
class QVAbstractButton : public platform::Node, public IQVButtonAutoEffect {
public:
    static QVAbstractButton* create(const platform::Size& size, int align);
    static QVAbstractButton* create(int align);
    ~QVAbstractButton() override;

    bool autoEffectEnabled() const override { return false; }
    virtual void createTextControl(platform::Node* node);
    virtual void createIcon(platform::Node* node);
    virtual void createBackgroundNormal(platform::Scale9Sprite* sprite);
    virtual void createBackgroundPressed(platform::Scale9Sprite* sprite);
    virtual void createBackgroundDisabled(platform::Scale9Sprite* sprite);
    void notifyTouchPress(platform::Touch* touch) override;
    void notifyTouchRelease(platform::Touch* touch) override;
    virtual bool getButtonEnabled() const { return enabled_; }
    virtual void setButtonEnabled(bool enabled);
    virtual void setTextContent(const std::string& text);
    virtual void setMargin(int left, int top, int right, int bottom);
    virtual void setSpacing(int spacing);
    virtual void setPadding(int padding);
    virtual QVLabelElement* getItemElement() const { return label_; }
    virtual platform::Scale9Sprite* getBackgroundNormal() const { return normal_; }
    virtual platform::Scale9Sprite* getBackgroundPressed() const { return pressed_; }
    virtual platform::Scale9Sprite* getBackgroundDisabled() const { return disabled_; }
    virtual void createButtonElements();
    virtual void createButtonLabelElement(const platform::Size& size, int align);
    virtual void updateLayout();
    virtual void updateState();

    void onEnter() override;
    void onExit() override;

    QVButtonFrameElement* getFrame() const { return frame_; }
    bool isPressed() const { return pressed_flag_; }

protected:
    QVAbstractButton() = default;

private:
    void putBackground(platform::Scale9Sprite*& slot, platform::Scale9Sprite* sprite, platform::Node* layer);

    QVLabelElement* label_ = nullptr;      // in the frame's common layer
    QVButtonFrameElement* frame_ = nullptr;
    platform::Scale9Sprite* normal_ = nullptr;   // in their frame layers
    platform::Scale9Sprite* pressed_ = nullptr;
    platform::Scale9Sprite* disabled_ = nullptr;
    bool pressed_flag_ = false;
    bool enabled_ = true;
    bool laidOut_ = false;
};

} // namespace Quarvel
