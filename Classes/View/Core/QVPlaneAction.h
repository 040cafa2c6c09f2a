#pragma once

namespace Quarvel {

// The ambient aircraft that fly over the home base.
class QVPlaneAction {
public:
    static QVPlaneAction* shared();   // created on first use
    static void purge();
    void clear();

    // Removes the aircraft from the base.
    void hide();

    unsigned getHideCount() const { return hideCount_; }

private:
    QVPlaneAction() = default;
    QVPlaneAction(const QVPlaneAction&) = delete;
    QVPlaneAction& operator=(const QVPlaneAction&) = delete;

    unsigned hideCount_ = 0;
};

} // namespace Quarvel
