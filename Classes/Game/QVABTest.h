#pragma once

namespace Quarvel {

// The feature switches the server hands out, by which parts of the game are turned on or off.
class QVABTest {
public:
    static QVABTest* shared();   // created on first use
    static void purge();
    void clear();

private:
    QVABTest() = default;
    QVABTest(const QVABTest&) = delete;
    QVABTest& operator=(const QVABTest&) = delete;
};

} // namespace Quarvel
