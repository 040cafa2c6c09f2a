#pragma once

#include <functional>
#include <string>

#include "Platform/Core/Math.h"
#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
class Sprite;
}

namespace Quarvel {

// The square icon button the HUD menus are made of: a background, an icon, corner icons,
// a top and a bottom text and a number label, a data value and a callback. A click plays
// the click sound and hands the data to the callback.
class QVMenuBtn : public QVUIElement {
public:
    static QVMenuBtn* create(int width, int height);
    ~QVMenuBtn() override;
    void onEnter() override;
    void onExit() override;
    void tick(float) override {}
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    void setBG(const std::string& file);
    // Only the first icon counts. A size below 1 shrinks the icon (never enlarges it) into
    // the button less 5 on each side; 1 or more makes it size x size.
    void setIcon(const std::string& file, float dx, float dy, float size);
    // The right-top icon at the offset, or in the corner for (0, 0); a null file does nothing.
    void setRTIcon(const char* file, float scale, const platform::Vec2& offset);
    void setLTIcon(const std::string& file);
    void setBMIcon(const std::string& file);
    void setTopDesc(const std::string& text, float fontSize);
    void setBottomDesc(const std::string& text, float fontSize);
    void setIconNum(const std::string& text, const platform::Vec2& position, float fontSize);
    void setDesc(const std::string&, float) {}
    // Rescales the content to the new width and takes the new size.
    void setBtnSize(const platform::Size& size);
    platform::Size getBtnSize() const { return platform::Size(static_cast<float>(width_), static_cast<float>(height_)); }

    platform::Sprite* getImgBg() const { return bg_; }
    platform::Sprite* getImgIcon() const { return icon_; }
    platform::Sprite* getImgRTIcon() const { return rtIcon_; }
    platform::Sprite* getImgLTIcon() const { return ltIcon_; }
    platform::Sprite* getImgBMIcon() const { return bmIcon_; }
    platform::Label* getLblTopDesc() const { return topDesc_; }
    platform::Label* getLblDesc() const { return bottomDesc_; }
    platform::Label* getLblNum() const { return num_; }

    void setData(int data) { data_ = data; }
    int getData() const { return data_; }
    // The target is held while the button is on the stage, so that a HUD that owns its
    // buttons and is their target is not kept alive by them once it leaves; a null target
    // clears the callback.
    template <class T>
    void setCallBack(T* target, void (T::*handler)(int)) {
        if (!target || !handler) {
            setCallBackTarget(nullptr, nullptr);
            return;
        }
        setCallBackTarget(target, [target, handler](int data) { (target->*handler)(data); });
    }
    bool hasCallBack() const { return callbackTarget_ != nullptr; }
    unsigned getClickCount() const { return clicks_; }

private:
    QVMenuBtn() = default;
    bool initWithSize(int width, int height);
    void setCallBackTarget(platform::Ref* target, std::function<void(int)> callback);
    platform::Sprite* picture(const std::string& file, int z);

    int width_ = 0;
    int height_ = 0;
    int data_ = 0;
    unsigned clicks_ = 0;
    bool hasBackground_ = false;
    platform::Node* content_ = nullptr;   // child; holds every part
    platform::Sprite* bg_ = nullptr;
    platform::Sprite* icon_ = nullptr;
    platform::Sprite* rtIcon_ = nullptr;
    platform::Sprite* ltIcon_ = nullptr;
    platform::Sprite* bmIcon_ = nullptr;
    platform::Label* topDesc_ = nullptr;
    platform::Label* bottomDesc_ = nullptr;
    platform::Label* num_ = nullptr;
    platform::Ref* callbackTarget_ = nullptr;   // retained while the button is running
    std::function<void(int)> callback_;
};

} // namespace Quarvel
