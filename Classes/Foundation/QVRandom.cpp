#include "Foundation/QVRandom.h"

#include <cmath>

#include "Platform/Core/Clock.h"

namespace Quarvel {

namespace {

// The generator's words wrap like 32-bit two's complement integers; computing in unsigned
// keeps that well defined and gives the same numbers as the reference generator.
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t mod(int32_t value) {
    return value < 0 ? wrapAdd(value, QVRandom::MBIG) : value;
}

} // namespace

QVRandom::QVRandom(const std::string& name) : name_(name) {
    init(static_cast<int32_t>(platform::Clock::epochSeconds()));
}

QVRandom::~QVRandom() = default;

void QVRandom::init(int32_t seed) {
    // The magnitude of the most negative seed wraps to the seed itself.
    int32_t s = seed < 0 ? wrapSub(0, seed) : seed;
    int32_t mj = wrapSub(SEED, s);
    table_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        table_[ii] = mk;
        int32_t t = mod(wrapSub(mj, mk));
        mj = mk;
        mk = t;
    }
    for (int round = 0; round < 4; ++round) {
        for (int k = 1; k < 56; ++k) {
            table_[k] = mod(wrapSub(table_[k], table_[1 + (k + 30) % 55]));
        }
    }
    inext_ = 0;
    inextp_ = 21;
    seed_ = seed;
    draws_ = 0;
}

int32_t QVRandom::nextInt() {
    ++draws_;
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t r = wrapSub(table_[inext_], table_[inextp_]);
    // Keeps the result below MBIG, as the reference generator does.
    if (r == MBIG) --r;
    r = mod(r);
    table_[inext_] = r;
    return r;
}

double QVRandom::nextDouble() {
    return nextInt() * (1.0 / 2147483647.0);
}

int32_t QVRandom::nextInt(int32_t max) {
    return static_cast<int32_t>(nextDouble() * std::fabs(static_cast<double>(max)));
}

int32_t QVRandom::nextInt(int32_t a, int32_t b) {
    int32_t lo = a < b ? a : b;
    int32_t hi = a < b ? b : a;
    int32_t range = wrapSub(hi, lo);
    return wrapAdd(lo, static_cast<int32_t>(nextDouble() * range));
}

bool QVRandom::getProbability(int32_t p, int32_t range) {
    return p >= nextInt(0, range);
}

} // namespace Quarvel
