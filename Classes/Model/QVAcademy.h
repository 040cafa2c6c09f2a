#pragma once

namespace Quarvel {

// The research academy: the research levels of the player's units and of the attacking army.
class QVAcademy {
public:
    static QVAcademy* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVAcademy() = default;
    QVAcademy(const QVAcademy&) = delete;
    QVAcademy& operator=(const QVAcademy&) = delete;
};

} // namespace Quarvel
