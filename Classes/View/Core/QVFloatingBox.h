#pragma once

#include "View/Core/QVUIElement.h"

namespace platform {
class Label;
class Scale9Sprite;
}

namespace Quarvel {

class QVAbstractButton;
class QVData;

// The small player box that chat lines and table rows pop up in the tooltip layer: the
// player's name and, as the record allows, buttons to see more, to visit the player's
// base and to see the alliance. A touch outside it hides it.
class QVFloatingBox : public QVUIElement {
public:
    static QVFloatingBox* shared();   // created on first use, kept
    static void purge();

    bool init() override;
    // Keeps the flag and, when given, the record; lays the box out for what the record
    // offers ("base_id", "union_id" of 1 or more).
    void init(QVData* record, bool flag);
    void show(int mode);
    void hide();
    void onEnter() override;
    bool onTouchBegan(platform::Touch* touch, platform::EventTouch* event) override;
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // Visits the held player's base in the view mode.
    void viewUser();
    void viewUnion() {}

    // The tooltip-layer boxes' touch rule: a touch on one of `box`'s buttons is claimed;
    // any other touch passes on, and one outside `frame` hides the box.
    static bool claimOrHideOutside(QVUIElement* box, platform::Node* frame, platform::Touch* touch,
                                   platform::EventTouch* event);

    QVData* getRecord() const { return record_; }
    bool getFlag() const { return flag_; }
    int getMode() const { return mode_; }
    platform::Scale9Sprite* getBackground() const { return background_; }
    platform::Label* getTitle() const { return title_; }
    QVAbstractButton* getMoreInfoButton() const { return moreInfo_; }
    QVAbstractButton* getViewButton() const { return view_; }
    QVAbstractButton* getViewUnionButton() const { return viewUnion_; }

private:
    QVFloatingBox() = default;
    ~QVFloatingBox() override;
    void build();
    void registerButtons();

    bool flag_ = false;
    QVData* record_ = nullptr;   // retained
    int mode_ = 0;
    // Children of the box, made once.
    platform::Scale9Sprite* background_ = nullptr;
    platform::Label* title_ = nullptr;
    QVAbstractButton* moreInfo_ = nullptr;
    QVAbstractButton* view_ = nullptr;
    QVAbstractButton* viewUnion_ = nullptr;
};

} // namespace Quarvel
