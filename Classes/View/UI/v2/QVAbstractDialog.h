#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace Quarvel {

class IQVDialogFrameElement;

// The base of the dialogs built in code: a dialog whose content root is a frame made by
// code (bare or the window frame with title and buttons), into which the subclass puts
// the content it creates. Subclasses choose frame, size and title in initDialogSetting().
class QVAbstractDialog : public QVUIDialog {
public:
    // Frame styles.
    static constexpr int FRAME_PLAIN = 0;
    static constexpr int FRAME_SIMPLE = 1;
    // Frame flags.
    static constexpr int FLAG_CLOSE = 1;
    static constexpr int FLAG_RETURN = 2;

    QVAbstractDialog() = default;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    platform::Node* createDialog() override;
    void initDialog() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    virtual void onDialogEnter() {}
    virtual void onDialogExit() {}
    virtual void onElementClick(platform::Node*, platform::Touch*) {}
    virtual void initDialogSetting() {}
    virtual platform::Node* createDialogContentElements() { return nullptr; }
    virtual void initEvents() {}
    virtual void arrangeContentToCenter();

    IQVDialogFrameElement* getFrame() const { return frame_; }
    platform::Node* getContent() const { return content_; }
    int getFrameStyle() const { return frameStyle_; }
    int getFrameFlags() const { return frameFlags_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::string& getTitle() const { return title_; }

protected:
    void setFrameStyle(int style) { frameStyle_ = style; }
    void setFrameFlags(int flags) { frameFlags_ = flags; }
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void setTitle(const std::string& title) { title_ = title; }

private:
    void registerFrameButtons();

    IQVDialogFrameElement* frame_ = nullptr;   // part of the content root, which the dialog holds
    int frameStyle_ = FRAME_PLAIN;
    int frameFlags_ = FLAG_CLOSE;
    int width_ = 960;
    int height_ = 640;
    std::string title_ = "Abstract Dialog";
    platform::Node* content_ = nullptr;         // a child of the frame's content layer
};

} // namespace Quarvel
