#pragma once

namespace Quarvel {

// The debris thrown by destroyed units, moved every battle frame.
class QVGiblets {
public:
    static QVGiblets* shared();   // created on first use
    static void purge();
    void clear();

    void update(float dt);

    unsigned getUpdateCount() const { return updateCount_; }

private:
    QVGiblets() = default;
    QVGiblets(const QVGiblets&) = delete;
    QVGiblets& operator=(const QVGiblets&) = delete;

    unsigned updateCount_ = 0;
};

} // namespace Quarvel
