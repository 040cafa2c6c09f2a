#pragma once

namespace platform {
class Node;
}

namespace Quarvel {

// The short popup over a building tapped while another base is viewed. Its container
// node lives for the process; hiding takes it off the screen.
class QVBriefIntroductionUI {
public:
    static QVBriefIntroductionUI* shared();   // created on first use
    static void purge();

    // Removes the container from its parent.
    void hide();
    platform::Node* getContainer() const { return container_; }
    unsigned getHideCount() const { return hideCount_; }

private:
    QVBriefIntroductionUI();
    ~QVBriefIntroductionUI();

    platform::Node* container_ = nullptr;   // retained
    unsigned hideCount_ = 0;
};

} // namespace Quarvel
