#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Seedable random numbers for the game. A battle draws every chance from its own
// generator, re-seeded from the attack's seed when a recording starts or a replay
// plays, so the same seed gives the same battle. The sequence is Knuth's subtractive
// generator in the form of the .NET System.Random class: same seed, same numbers.
class QVRandom : public platform::Ref {
public:
    static constexpr int32_t SEED = 161803398;
    static constexpr int32_t MBIG = 2147483647;   // 2^31 - 1

    // Seeded from the wall clock in whole seconds; call init() for a repeatable sequence.
    explicit QVRandom(const std::string& name = "");
    ~QVRandom() override;

    void init(int32_t seed);

    virtual int32_t nextInt();                      // 0 .. MBIG - 1
    virtual int32_t nextInt(int32_t max);           // 0 .. |max| - 1
    virtual int32_t nextInt(int32_t a, int32_t b);  // min(a,b) .. max(a,b) - 1; a when equal
    virtual double nextDouble();                    // 0 .. below 1
    // True when p >= nextInt(0, range): p = 0 of range 100 is a one-in-a-hundred chance.
    virtual bool getProbability(int32_t p, int32_t range);

    const std::string& getName() const { return name_; }
    // The seed of the last init and the numbers drawn since: together they fix what the
    // generator draws next.
    int32_t getSeed() const { return seed_; }
    uint64_t getDrawCount() const { return draws_; }
    // The next position in the table and the word there.
    int32_t getNextIndex() const { return inext_; }
    int32_t getTableWord(int index) const { return index >= 0 && index < 56 ? table_[index] : 0; }

private:
    int32_t seed_ = 0;
    uint64_t draws_ = 0;
    int32_t inext_ = 0;
    int32_t inextp_ = 21;
    std::string name_;
    int32_t table_[56] = {};
};

} // namespace Quarvel
