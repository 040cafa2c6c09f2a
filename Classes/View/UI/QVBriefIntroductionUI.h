#pragma once

namespace platform {
class Label;
class Node;
}

namespace Quarvel {

class QVBuilding;

// The short popup over a building tapped while another base is viewed. Its container
// node lives for the process; hiding takes it off the screen.
class QVBriefIntroductionUI {
public:
    static QVBriefIntroductionUI* shared();   // created on first use
    static void purge();

    // Over the building: its name, level and health ("???" for what the player cannot know).
    void show(QVBuilding* building);
    // Removes the container from its parent.
    void hide();
    platform::Label* getNameLabel() const { return name_; }
    platform::Label* getLevelLabel() const { return level_; }
    platform::Label* getHealthTitle() const { return healthTitle_; }
    platform::Label* getHealthValue() const { return healthValue_; }
    platform::Node* getContainer() const { return container_; }
    unsigned getHideCount() const { return hideCount_; }

private:
    QVBriefIntroductionUI();
    ~QVBriefIntroductionUI();

    platform::Node* container_ = nullptr;   // retained
    platform::Label* name_ = nullptr;        // children of the container, made on first show
    platform::Label* level_ = nullptr;
    platform::Label* healthTitle_ = nullptr;
    platform::Label* healthValue_ = nullptr;
    unsigned hideCount_ = 0;
};

} // namespace Quarvel
