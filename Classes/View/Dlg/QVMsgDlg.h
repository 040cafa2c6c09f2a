#pragma once

#include <string>

#include "View/Core/QVUIDialog.h"

namespace platform {
class ControlButton;
class Label;
class Sprite;
}

namespace Quarvel {

class QVData;

// The game's one message box: a title, a text and up to three answer buttons, each
// calling back into the object that asked.
class QVMsgDlg : public QVUIDialog {
public:
    typedef void (platform::Ref::*DataHandler)(QVData*);
    typedef void (platform::Ref::*OpaqueHandler)(void*);
    typedef void (platform::Ref::*PlainHandler)();
    typedef void (*FreeFunction)();

    static QVMsgDlg* shared();   // created on first use, kept for the process
    static void purge();
    static QVMsgDlg* create();
    ~QVMsgDlg() override;

    void clearInfo();
    void setInfo(const std::string& title, const std::string& text);
    void setInfo(const std::string& title, const std::string& text, const std::string& label2, FreeFunction function,
                 bool showClose, bool closeAfterClick);
    void setInfo(const std::string& title, const std::string& text, platform::Ref* target, const std::string& label2,
                 DataHandler handler2, QVData* data, bool showClose, bool closeAfterClick);
    void setInfo(const std::string& title, const std::string& text, platform::Ref* target, const std::string& label1,
                 OpaqueHandler handler1, const std::string& label2, OpaqueHandler handler2, const std::string& label3,
                 OpaqueHandler handler3, bool showClose, bool closeAfterClick);
    void setInfo(const std::string& title, const std::string& text, platform::Ref* target, const std::string& label1,
                 DataHandler handler1, const std::string& label2, OpaqueHandler handler2, const std::string& label3,
                 OpaqueHandler handler3, QVData* data, bool showClose, bool closeAfterClick);
    void setInfo(const std::string& title, const std::string& text, platform::Ref* plainTarget,
                 const std::string& label1, PlainHandler handler1, const std::string& label2, PlainHandler handler2,
                 const std::string& label3, PlainHandler handler3, bool showClose, bool closeAfterClick);

    void isShowCommander(bool show);
    void isShowBtnClose(bool show);
    void isShowNodeRate(bool show);
    void setDescContentSize(float width, float height);

    platform::Node* createDialog() override;
    platform::Node* getContainerLayer() override;
    void initUIReadOver() override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    // Taps outside the box close every dialog when the box shows its close button or
    // closes after an answer.
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    platform::ControlButton::Handler onResolveControlSelector(platform::Ref* target, const std::string& name) override;

    void onBtnClose(platform::Ref* sender, int event);
    void onBtnReturn(platform::Ref* sender, int event);
    void onBtn1(platform::Ref* sender, int event);
    void onBtn2(platform::Ref* sender, int event);
    void onBtn3(platform::Ref* sender, int event);
    // Runs the answer of button 1, 2 or 3.
    void answer(int button);

    // The names the layout must hold, in binding order.
    static const char* const kMemberNames[];
    static const int kMemberCount;

    // The set-up, as the last fill left it.
    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    const std::string& getButtonText(int button) const { return labels_[button - 1]; }
    bool getShowClose() const { return showClose_; }
    bool getCloseAfterClick() const { return closeAfterClick_; }
    platform::Ref* getTarget() const { return target_; }
    QVData* getData() const { return data_; }
    unsigned getOpenCount() const { return openCount_; }
    bool getCommanderShown() const { return commanderShown_; }
    platform::Size getDescSize() const { return descSize_; }

    // The members the layout binds.
    platform::Label* lblTitle = nullptr;
    platform::Label* lblDesc = nullptr;
    platform::ControlButton* btnReturn = nullptr;
    platform::ControlButton* btn1 = nullptr;
    platform::ControlButton* btn2 = nullptr;
    platform::ControlButton* btn3 = nullptr;
    platform::Node* btnDlgClose = nullptr;
    platform::Sprite* imgCommander = nullptr;
    platform::Node* nodeRate = nullptr;
    platform::Label* lblRateNum = nullptr;

protected:
    QVMsgDlg() = default;
    void onOpenDialog() override { ++openCount_; }
    // The layout file this box reads.
    virtual const char* layoutFile() const { return "kvti/gongyong.kvti"; }

private:
    platform::ControlButton* button(int n) const { return n == 1 ? btn1 : (n == 2 ? btn2 : btn3); }
    // Starts a fill: the texts of the box and its buttons (empty: no button), and how it closes.
    void setTexts(const std::string& title, const std::string& text, const std::string& label1,
                  const std::string& label2, const std::string& label3, bool showClose, bool closeAfterClick);

    // Each fill keeps its targets and data alive until the next fill replaces them.
    static void keep(platform::Ref*& slot, platform::Ref* value);
    platform::Ref* target_ = nullptr;   // retained
    OpaqueHandler opaque_[3] = {nullptr, nullptr, nullptr};
    platform::Ref* plainTarget_ = nullptr;   // retained
    PlainHandler plain_[3] = {nullptr, nullptr, nullptr};
    FreeFunction function_ = nullptr;
    std::string title_;
    std::string text_;
    std::string labels_[3];
    bool showClose_ = true;
    bool closeAfterClick_ = false;
    DataHandler dataHandler_[2] = {nullptr, nullptr};
    QVData* data_ = nullptr;   // retained
    unsigned openCount_ = 0;
    bool commanderShown_ = true;
    platform::Size descSize_{500, 220};
};

} // namespace Quarvel
