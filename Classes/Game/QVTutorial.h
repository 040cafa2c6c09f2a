#pragma once

namespace Quarvel {

// A holder for the new player's tutorial; the tutorial itself runs as trigger scripts, so
// it keeps nothing.
class QVTutorial {
public:
    static QVTutorial* shared();   // created on first use
    static void purge();
    void setup(int) {}
    void clear() {}

private:
    QVTutorial() = default;
    QVTutorial(const QVTutorial&) = delete;
    QVTutorial& operator=(const QVTutorial&) = delete;
};

} // namespace Quarvel
