#pragma once

namespace Quarvel {

// The resources of one base: stocks r1..r5, then capacities r1..r5 (RESOURCE_TYPE 0..4
// selects r1..r5); all 0 when made.
struct RESOURCE_DATA_2 {
    int r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    int r1max = 0, r2max = 0, r3max = 0, r4max = 0, r5max = 0;

    int* stock(int type) {
        int* stocks[] = {&r1, &r2, &r3, &r4, &r5};
        return type >= 0 && type < 5 ? stocks[type] : nullptr;
    }
    int* capacity(int type) {
        int* capacities[] = {&r1max, &r2max, &r3max, &r4max, &r5max};
        return type >= 0 && type < 5 ? capacities[type] : nullptr;
    }
};

} // namespace Quarvel
