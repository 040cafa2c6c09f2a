/*
 * Works in two stages: update adds to a pending slot and raises a flag, and the getters go through
 * total, which folds before it reads. A read therefore changes state, but it includes every
 * earlier update.
 */
#include "Foundation/QVResourceDelta.h"

namespace Quarvel {

QVResourceDelta::QVResourceDelta() = default;

QVResourceDelta::~QVResourceDelta() = default;

void QVResourceDelta::update(int type, int32_t amount) {
    if (amount == 0) return;
    if (type >= 0 && type < RESOURCE_COUNT) pending_[type] += amount;
    changed_ = true;
}

void QVResourceDelta::fold() {
    if (!changed_) return;
    for (int i = 0; i < RESOURCE_COUNT; ++i) {
        if (pending_[i] != 0) {
            totals_[i] += pending_[i];
            // Emptied so that no amount counts twice: updates of 30 and -10 add 20 once.
            pending_[i] = 0;
        }
    }
    changed_ = false;
}

int32_t QVResourceDelta::total(int index) {
    fold();
    return totals_[index];
}

int32_t QVResourceDelta::getR1() { return total(0); }
int32_t QVResourceDelta::getR2() { return total(1); }
int32_t QVResourceDelta::getR3() { return total(2); }
int32_t QVResourceDelta::getR4() { return total(3); }
int32_t QVResourceDelta::getR5() { return total(4); }

int32_t QVResourceDelta::get(const std::string& name) {
    if (name == "r1") return getR1();
    if (name == "r2") return getR2();
    if (name == "r3") return getR3();
    if (name == "r4") return getR4();
    if (name == "r5") return getR5();
    return 0;
}

void QVResourceDelta::clean() {
    // The flag stays as it is, so amounts still pending show up in the next read.
    for (auto& t : totals_) t = 0;
}

void QVResourceDelta::reset() {
    changed_ = false;
    for (auto& p : pending_) p = 0;
    clean();
}

} // namespace Quarvel
