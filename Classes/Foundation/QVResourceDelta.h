#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// Counts how much of each resource r1 to r5 was gained or spent since counting started:
// changes are collected as pending amounts and folded into the totals when they are read.
class QVResourceDelta : public platform::Ref {
public:
    static constexpr int RESOURCE_COUNT = 5;   // resource types 0 to 4 are r1 to r5

    QVResourceDelta();
    ~QVResourceDelta() override;

    // Types outside 0..4 change no counter but still make the next read fold.
    void update(int type, int32_t amount);

    int32_t getR1();
    int32_t getR2();
    int32_t getR3();
    int32_t getR4();
    int32_t getR5();
    int32_t get(const std::string& name);   // "r1" to "r5"; 0 for any other name

    void clean();   // totals to 0; pending amounts kept
    void reset();   // pending amounts and totals to 0

private:
    void fold();
    int32_t total(int index);

    int32_t totals_[RESOURCE_COUNT] = {};
    int32_t pending_[RESOURCE_COUNT] = {};
    bool changed_ = false;
};

} // namespace Quarvel
