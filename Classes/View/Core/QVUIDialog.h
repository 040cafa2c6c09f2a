#pragma once

#include <string>

#include "Engine/UI/IRTSCanvasDialog.h"
#include "View/Core/QVUIElement.h"

namespace Quarvel {

class QVTouchBlocker;

typedef int RTS_DIALOG_TYPE;

// The base of the dialogs read from layout files: opened once into the dialog layer,
// shown modally with an optional dark overlay, reported to the tutorial's trigger
// engine, closed again; while open it hides the dialogs below, which come back one by
// one as the ones above close. The trigger canvas lies over it while it is open.
class QVUIDialog : public QVUIElement, public IRTSCanvasDialog {
public:
    QVUIDialog();
    ~QVUIDialog() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void initUIReadOver() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchEnded(platform::Touch* touch, platform::EventTouch* event) override;

    virtual RTS_DIALOG_TYPE getDialogType() const { return dialogType_; }
    virtual void setDialogType(RTS_DIALOG_TYPE type) { dialogType_ = type; }
    virtual void openDialog() { openDialog(true); }
    virtual void openDialog(bool withOverlay);
    virtual void closeDialog();
    virtual void preLoadDialog();
    platform::Size getDialogSize() const override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;
    virtual void onOpenDialog() {}
    virtual void onCloseDialog() {}
    virtual void onCloseDialogActionCallBack();
    // Reads the dialog's layout file and answers its root; none here.
    virtual platform::Node* createDialog() { return nullptr; }
    virtual void initDialog();
    virtual platform::Node* getContainerLayer();
    virtual const std::string& getDialogName() const { return dialogName_; }
    virtual void setDialogName(const std::string& name) { dialogName_ = name; }

    // The bound layout member of that name, for scripts and tests that tap members by
    // name; null when the dialog has none.
    platform::Node* memberNamed(const std::string& name) const override {
        return name == "btnClose" && btnClose_ ? btnClose_ : QVBaseKVTUI::memberNamed(name);
    }
    platform::Node* getCloseButton() const { return btnClose_; }
    platform::Node* getContentRoot() const { return root_; }
    QVTouchBlocker* getOverlay() const { return overlay_; }
    float getTouchScale() const { return touchScale_; }
    float getContentScale() const { return contentScale_; }
    bool isKeepOthers() const { return keepOthers_; }
    void setKeepOthers(bool keep) { keepOthers_ = keep; }

protected:
    // Whether a window point lies outside a box of that size (times the touch scale)
    // centred in the window; the box may reach further down than up.
    bool outsideCentredBox(const platform::Vec2& point, float width, float height, float extraBelow = 0) const;
    // A close or return button: 66 x 66, its picture centred.
    static void fitCornerButton(platform::Node* button);
    // The corner buttons of a window: the close button and BACK (its return button) take
    // touches ahead of the rest and are fitted; BACK shows only while hidden dialogs wait
    // behind this one.
    void setUpCornerButtons(platform::Node* back);

    RTS_DIALOG_TYPE dialogType_ = 0;
    platform::Node* btnClose_ = nullptr;   // bound from "btnClose"
    float touchScale_ = 1.0f;
    bool overlayWanted_ = false;
    platform::Node* root_ = nullptr;       // retained once created
    bool keepOthers_ = false;
    float contentScale_ = 1.0f;
    QVTouchBlocker* overlay_ = nullptr;    // a child while shown with one
    std::string dialogName_;
};

} // namespace Quarvel
