#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Draw/TableView.h"
#include "Platform/Layout/LayoutCallbacks.h"
#include "View/Core/IQVTouchElement.h"
#include "View/Core/QVMemberTable.h"

namespace platform {
class EventListenerTouchOneByOne;
class Sprite;
}

namespace Quarvel {

class IQVTableViewModel;
class QVVoObject;

// One row of a list, read from a layout file. While in the scene it listens to touches
// at its own priority (-600, after the table's -601) and claims those that hit one of its
// registered nodes, so a tap on a row's button is the row's, while a drag still scrolls.
class QVTableViewCell : public platform::TableViewCell,
                        public platform::LayoutMemberAssigner,
                        public platform::LayoutSelectorResolver,
                        public IQVTouchElement {
public:
    QVTableViewCell();
    ~QVTableViewCell() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void drawCell(int) {}
    virtual void onCellTouched(int) {}
    virtual void onCellHighlight(int) {}
    virtual void onCellUnHighlight(int) {}
    virtual bool ccTouchBegan(platform::Touch* touch, platform::EventTouch* event);
    virtual void ccTouchMoved(platform::Touch* touch, platform::EventTouch* event);
    virtual void ccTouchEnded(platform::Touch* touch, platform::EventTouch* event);
    virtual void ccTouchCancelled(platform::Touch* touch, platform::EventTouch* event);
    virtual void initUIReadOver() {}
    MenuHandler onResolveMenuItemSelector(platform::Ref*, const std::string&) override { return nullptr; }
    platform::ControlButton::Handler onResolveControlSelector(platform::Ref*, const std::string&) override {
        return nullptr;
    }
    // Binds a listed member name into its field.
    bool onAssignLayoutMember(platform::Ref* target, const std::string& name, platform::Node* node) override;
    virtual void replaceSpriteImage(platform::Sprite* sprite, const std::string& imageName);
    // Reads the layout file into a new root (the old one released first) held by the
    // cell and added to the parent; null when the file cannot be read. Unlike a screen's
    // read, it keeps no timelines and does not call initUIReadOver().
    virtual platform::Node* read(const std::string& file, platform::Node* parent, platform::Ref* owner, int tag,
                                 int zOrder);
    // Reads the file into the cell itself, then initUIReadOver().
    platform::Node* readKVTIFile(const std::string& file);

    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    int getSubType() const { return subType_; }
    void setSubType(int type) { subType_ = type; }

    platform::Node* getLayoutRoot() const { return root_; }
    // The node of the last layout read that carries that name, bound or not, for scripts
    // and tests that tap a row's member by name; null when there is none.
    virtual platform::Node* memberNamed(const std::string& name) const;
    platform::EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

protected:
    // Lists a member name with its field (not owned: the nodes live in the layout root).
    void addMemberVariable(const std::string& name, platform::Node** slot);

private:
    platform::Node* root_ = nullptr;                           // retained
    platform::EventListenerTouchOneByOne* listener_ = nullptr;   // retained while in the scene
    int type_ = -1;
    int subType_ = -1;
    QVMemberTable members_;
    std::vector<std::pair<std::string, platform::Node*>> named_;   // each retained
};

// A row bound to a table model: each draw takes the row object of its index, and the
// cell fills itself from it in onUpdate().
class QVTableViewItem : public QVTableViewCell {
public:
    virtual void setTableViewModel(IQVTableViewModel* model) { model_ = model; }
    void onTouchClick(platform::Node*, platform::Touch*) override {}
    virtual void onUpdate() {}
    void drawCell(int row) override;
    // Reports a click of one of the row's buttons to the model; nothing without one.
    void sendClick(int action);

    IQVTableViewModel* getTableViewModel() const { return model_; }
    QVVoObject* getVoObject() const { return vo_; }
    int getRowIndex() const { return rowIndex_; }

protected:
    IQVTableViewModel* model_ = nullptr;   // not owned
    QVVoObject* vo_ = nullptr;             // not owned
    int rowIndex_ = 0;
};

} // namespace Quarvel
