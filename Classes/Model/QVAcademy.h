#pragma once

namespace Quarvel {

// The research academy: the research levels of the player's units and of the attacking army.
class QVAcademy {
public:
    static QVAcademy* shared();   // created on first use
    static void purge();
    void clear();

    // Once a second.
    void tick(float dt);
    unsigned getTickCount() const { return tickCount_; }

private:
    QVAcademy() = default;
    QVAcademy(const QVAcademy&) = delete;
    QVAcademy& operator=(const QVAcademy&) = delete;

    unsigned tickCount_ = 0;
};

} // namespace Quarvel
