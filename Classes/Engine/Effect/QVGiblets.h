#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

// The debris thrown by destroyed units, moved every battle frame.
class QVGiblets {
public:
    static QVGiblets* shared();   // created on first use
    static void purge();
    void clear();

    void update(float dt);

    // Throws debris of a destroyed unit from the ground point: count pieces, spread.
    static void create(const platform::Vec2& point, int count, int spread);

    unsigned getUpdateCount() const { return updateCount_; }
    // Debris throws since the last clear.
    unsigned getCreateCount() const { return createCount_; }

private:
    QVGiblets() = default;
    QVGiblets(const QVGiblets&) = delete;
    QVGiblets& operator=(const QVGiblets&) = delete;

    unsigned updateCount_ = 0;
    unsigned createCount_ = 0;
};

} // namespace Quarvel
