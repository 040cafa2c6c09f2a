#pragma once

#include <string>

#include "View/Core/QVTableViewCell.h"

namespace platform {
class Label;
class Sprite;
}

namespace Quarvel {

class QVItem;
class QVVoStore;

// One building card of the build panel: the building's picture, name and description,
// its build cost and time, the count built against the count allowed now and, when the
// card is locked, the reason. A tap on a card that may be built starts building it.
class QVBuildDlgCell : public QVTableViewItem {
public:
    static constexpr const char* kLayout = "kvti/BuildDlgCell.kvti";
    static QVBuildDlgCell* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onUpdate() override;
    // The locked or the unlocked look.
    void setContent(bool locked);
    // The build command: the builder-busy offer first, else the model builds the row.
    void startBuild();
    void startBuild(void*) { startBuild(); }
    void checkPromptUI();
    void onTouchClick(platform::Node* node, platform::Touch* touch) override;

    // The row object of the building list, or null for any other row.
    QVVoStore* getRow() const;
    int getBuildingType() const;
    platform::Node* getMember(const std::string& name) const;
    platform::Label* getLabel(const std::string& name) const;

    static const char* const kMemberNames[];
    static const int kMemberCount;

    QVBuildDlgCell();

private:
    bool ofBuildingModel() const;
    int promptedType() const;

    platform::Node* nodes_[24] = {};   // the bound members by kMemberNames; not owned: in the layout root
};

} // namespace Quarvel
