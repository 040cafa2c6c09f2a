#pragma once

#include <vector>

#include "Platform/Core/Math.h"

namespace Quarvel {

class QVGiblet;

// The debris that biological units throw when they die: pieces hop out of the body,
// leave a splash and a stain where they land, and are reused. At most 20 pieces fly at
// the start of a death; deaths beyond that throw none until pieces land.
class QVGiblets {
public:
    static QVGiblets* shared();   // created on first use
    static void purge();
    // Frees every piece at once, without splashes.
    void clear();

    // Moves the flying pieces, once a battle frame.
    void update(float dt);

    // Throws count pieces of about size from a ground point.
    static void create(const platform::Vec2& point, int size, int count);
    static void spawn(const platform::Vec2& point, int size, float delay);
    static QVGiblet* getPool(const platform::Vec2& start, const platform::Vec2& target, int size, float delay);
    // A piece landed: splash, stain, and the piece is free again.
    static void remove(QVGiblet* piece);

    static constexpr int MAX_IN_FLIGHT = 20;

    int getTmpGibCount() const { return tmpGibCount_; }
    const std::vector<QVGiblet*>& getPieces() const { return pool_; }
    // Deaths that threw debris since the last clear.
    unsigned getCreateCount() const { return createCount_; }
    unsigned getUpdateCount() const { return updateCount_; }

private:
    QVGiblets() = default;
    ~QVGiblets();
    QVGiblets(const QVGiblets&) = delete;
    QVGiblets& operator=(const QVGiblets&) = delete;

    std::vector<QVGiblet*> pool_;   // retained
    int tmpGibCount_ = 0;
    int nextSerial_ = 1;            // never reset
    unsigned createCount_ = 0;
    unsigned updateCount_ = 0;
};

} // namespace Quarvel
