#pragma once

namespace Quarvel {

// Holds the state of the new player's tutorial for the rest of the game.
class QVTutorial {
public:
    static QVTutorial* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVTutorial() = default;
    QVTutorial(const QVTutorial&) = delete;
    QVTutorial& operator=(const QVTutorial&) = delete;
};

} // namespace Quarvel
