#include "Foundation/QVDataDictionary.h"

#include <functional>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Foundation/QVData.h"

namespace Quarvel {

namespace {

// The bucket counts and the growth points are the library hash map's own: its rehash
// policy decides them here too, so that the two cannot drift apart. A new object's map
// was made with a hint of 10 buckets and then given a fresh policy for its load factor of
// 1, which leaves the policy unprimed (the first insert grows it from 11 to 23 buckets).
using RehashPolicy = std::__detail::_Prime_rehash_policy;

uint32_t hintedBucketCount() {
    static const uint32_t count = static_cast<uint32_t>(RehashPolicy(1.0f)._M_next_bkt(10));
    return count;
}

// What the policy answers for the first member of a new object's map, which nearly every
// map asks: the bucket count it grows to, and the policy's state after.
struct FirstGrowth {
    size_t bucketCount;
    size_t nextResize;
};

const FirstGrowth& firstGrowth() {
    static const FirstGrowth growth = [] {
        RehashPolicy policy(1.0f);
        const std::pair<bool, size_t> rehash = policy._M_need_rehash(hintedBucketCount(), 0, 1);
        return FirstGrowth{rehash.first ? rehash.second : 0, policy._M_state()};
    }();
    return growth;
}

} // namespace

QVDataDictionary::QVDataDictionary() : bucketCount_(hintedBucketCount()) {}

QVDataDictionary::~QVDataDictionary() {
    release();
}

void QVDataDictionary::release() {
    for (uint32_t i = head_; i != kEnd; i = slots_[i].next) slots_[i].member.~value_type();
    ::operator delete(slots_);
    ::operator delete(buckets_);
}

const QVDataDictionary::value_type& QVDataDictionary::const_iterator::operator*() const {
    return map_->slots_[index_].member;
}

QVDataDictionary::const_iterator& QVDataDictionary::const_iterator::operator++() {
    index_ = map_->slots_[index_].next;
    return *this;
}

size_t QVDataDictionary::hashOf(const char* key, size_t length) {
    // The standard string hash, which std::hash<std::string> is as well.
    return std::hash<std::string_view>()(std::string_view(key, length));
}

uint32_t QVDataDictionary::findIndex(const char* key, size_t length) const {
    for (uint32_t i = head_; i != kEnd; i = slots_[i].next) {
        if (sameKey(slots_[i].member.first, key, length)) return i;
    }
    return kEnd;
}

uint32_t QVDataDictionary::findIndex(const char* key, size_t length, size_t hash) const {
    const uint32_t bucket = static_cast<uint32_t>(hash % bucketCount_);
    if (!buckets_) {
        for (uint32_t i = head_; i != kEnd; i = slots_[i].next) {
            if (slots_[i].bucket == bucket && sameKey(slots_[i].member.first, key, length)) return i;
        }
        return kEnd;
    }
    const uint32_t before = buckets_[bucket];
    if (before == kEmpty) return kEnd;
    for (uint32_t i = nextOf(before); i != kEnd && slots_[i].bucket == bucket; i = slots_[i].next) {
        if (sameKey(slots_[i].member.first, key, length)) return i;
    }
    return kEnd;
}

// A few members are walked rather than the key hashed.
QVDataDictionary::const_iterator QVDataDictionary::find(const char* key, size_t length) const {
    return const_iterator(this, buckets_ ? findIndex(key, length, hashOf(key, length)) : findIndex(key, length));
}

QVDataDictionary::value_type* QVDataDictionary::findMember(const char* key, size_t length) {
    const uint32_t index = buckets_ ? findIndex(key, length, hashOf(key, length)) : findIndex(key, length);
    return index == kEnd ? nullptr : &slots_[index].member;
}

void QVDataDictionary::prepareInsert() {
    // The policy's own first test, spared the call when it passes.
    if (size_ + 1 > nextResize_) {
        if (size_ == 0 && nextResize_ == 0 && bucketCount_ == hintedBucketCount()) {
            const FirstGrowth& growth = firstGrowth();
            nextResize_ = growth.nextResize;
            if (growth.bucketCount) rehash(growth.bucketCount);
            return;
        }
        RehashPolicy policy(1.0f);
        policy._M_reset(nextResize_);
        const std::pair<bool, size_t> rehashTo = policy._M_need_rehash(bucketCount_, size_, 1);
        nextResize_ = policy._M_state();
        if (rehashTo.first) {
            rehash(rehashTo.second);
            return;
        }
    }
    if (!buckets_ && size_ + 1 > kSmall) {
        buckets_ = static_cast<uint32_t*>(::operator new(bucketCount_ * sizeof(uint32_t)));
        fillBuckets(buckets_);
    }
}

void QVDataDictionary::fillBuckets(uint32_t* buckets) const {
    // The bucket array as the library holds it: each bucket names the member before its
    // run, the first run's being the list's head.
    for (uint32_t b = 0; b < bucketCount_; ++b) buckets[b] = kEmpty;
    uint32_t before = kHead;
    for (uint32_t i = head_; i != kEnd; before = i, i = slots_[i].next) {
        if (buckets[slots_[i].bucket] == kEmpty) buckets[slots_[i].bucket] = before;
    }
}

void QVDataDictionary::rehash(size_t bucketCount) {
    bucketCount_ = static_cast<uint32_t>(bucketCount);
    uint32_t p = head_;
    head_ = kEnd;
    if (!buckets_ && size_ + 1 <= kSmall) {
        // Each member in the old order joins the new list before the first of its bucket.
        while (p != kEnd) {
            Slot& slot = slots_[p];
            const uint32_t next = slot.next;
            const std::string& key = slot.member.first;
            slot.bucket = static_cast<uint32_t>(hashOf(key.data(), key.size()) % bucketCount_);
            link(p);
            p = next;
        }
        return;
    }
    ::operator delete(buckets_);
    buckets_ = static_cast<uint32_t*>(::operator new(bucketCount_ * sizeof(uint32_t)));
    for (uint32_t b = 0; b < bucketCount_; ++b) buckets_[b] = kEmpty;
    uint32_t beginBucket = 0;
    while (p != kEnd) {
        Slot& slot = slots_[p];
        const uint32_t next = slot.next;
        const std::string& key = slot.member.first;
        const uint32_t bucket = static_cast<uint32_t>(hashOf(key.data(), key.size()) % bucketCount_);
        slot.bucket = bucket;
        if (buckets_[bucket] == kEmpty) {
            slot.next = head_;
            head_ = p;
            buckets_[bucket] = kHead;
            if (slot.next != kEnd) buckets_[beginBucket] = p;
            beginBucket = bucket;
        } else {
            const uint32_t before = buckets_[bucket];
            slot.next = nextOf(before);
            setNext(before, p);
        }
        p = next;
    }
}

void QVDataDictionary::link(uint32_t index) {
    Slot& slot = slots_[index];
    const uint32_t bucket = slot.bucket;
    if (!buckets_) {
        uint32_t before = kHead;
        for (uint32_t i = head_; i != kEnd; before = i, i = slots_[i].next) {
            if (slots_[i].bucket == bucket) {
                slot.next = i;
                setNext(before, index);
                return;
            }
        }
        slot.next = head_;
        head_ = index;
        return;
    }
    const uint32_t before = buckets_[bucket];
    if (before != kEmpty) {
        slot.next = nextOf(before);
        setNext(before, index);
    } else {
        slot.next = head_;
        head_ = index;
        if (slot.next != kEnd) buckets_[slots_[slot.next].bucket] = index;
        buckets_[bucket] = kHead;
    }
}

void QVDataDictionary::unlink(uint32_t n) {
    const uint32_t next = slots_[n].next;
    if (!buckets_) {
        uint32_t before = kHead;
        while (nextOf(before) != n) before = nextOf(before);
        setNext(before, next);
        return;
    }
    const uint32_t bucket = slots_[n].bucket;
    uint32_t before = buckets_[bucket];
    while (nextOf(before) != n) before = nextOf(before);
    if (before == buckets_[bucket]) {
        // n began its bucket's run.
        if (next == kEnd || slots_[next].bucket != bucket) {
            if (next != kEnd) buckets_[slots_[next].bucket] = buckets_[bucket];
            if (buckets_[bucket] == kHead) head_ = next;
            buckets_[bucket] = kEmpty;
        }
    } else if (next != kEnd && slots_[next].bucket != bucket) {
        buckets_[slots_[next].bucket] = before;
    }
    setNext(before, next);
}

void QVDataDictionary::regrow(uint32_t capacity) {
    Slot* slots = static_cast<Slot*>(::operator new(static_cast<size_t>(capacity) * sizeof(Slot)));
    for (uint32_t i = head_; i != kEnd; i = slots_[i].next) {
        Slot& from = slots_[i];
        new (&slots[i].member) value_type{std::move(from.member.first), from.member.second};
        from.member.~value_type();
        slots[i].bucket = from.bucket;
        slots[i].next = from.next;
    }
    for (uint32_t i = free_; i != kEnd; i = slots_[i].next) slots[i].next = slots_[i].next;
    ::operator delete(slots_);
    slots_ = slots;
    capacity_ = capacity;
}

uint32_t QVDataDictionary::takeSlot() {
    if (free_ != kEnd) {
        const uint32_t index = free_;
        free_ = slots_[index].next;
        return index;
    }
    if (used_ == capacity_) regrow(capacity_ < 4 ? 4 : capacity_ * 2);
    return used_++;
}

QVDataDictionary::value_type* QVDataDictionary::emplace(const char* key, size_t length, QVData* value,
                                                        bool* inserted) {
    const size_t hash = hashOf(key, length);
    const uint32_t found = findIndex(key, length, hash);
    if (found != kEnd) {
        if (inserted) *inserted = false;
        return &slots_[found].member;
    }
    // The key's bytes may lie in this very map, which the growth below may move.
    std::string name(key, length);
    prepareInsert();
    const uint32_t index = takeSlot();
    Slot& slot = slots_[index];
    new (&slot.member) value_type{std::move(name), value};
    slot.bucket = static_cast<uint32_t>(hash % bucketCount_);
    link(index);
    ++size_;
    if (inserted) *inserted = true;
    return &slot.member;
}

void QVDataDictionary::erase(const_iterator position) {
    const uint32_t n = position.index_;
    if (n == kEnd) return;
    unlink(n);
    slots_[n].member.~value_type();
    slots_[n].next = free_;
    free_ = n;
    --size_;
}

void QVDataDictionary::reserve(size_t members) {
    if (members > capacity_) regrow(static_cast<uint32_t>(members));
}

void QVDataDictionary::assign(const Member* members, size_t count) {
    if (count == 0) return;
    reserve(size_ + count);
    const bool fresh = size_ == 0 && !buckets_ && nextResize_ == 0 && bucketCount_ == hintedBucketCount();
    if (fresh && count <= kSmall && firstGrowth().bucketCount <= kSmallBuckets) {
        // The first member grows the buckets once, with nothing to move, and no more will
        // fit than that count holds: the members link in through a bucket array of the
        // moment, which a map this small does not keep.
        const FirstGrowth& growth = firstGrowth();
        bucketCount_ = static_cast<uint32_t>(growth.bucketCount);
        nextResize_ = growth.nextResize;
        uint32_t buckets[kSmallBuckets];
        for (uint32_t b = 0; b < bucketCount_; ++b) buckets[b] = kEmpty;
        buckets_ = buckets;
        addAll(members, count, false);
        buckets_ = nullptr;
        return;
    }
    if (!buckets_ && size_ + count > kSmall) {
        // A map that will be large takes its bucket array from the start.
        buckets_ = static_cast<uint32_t*>(::operator new(bucketCount_ * sizeof(uint32_t)));
        fillBuckets(buckets_);
    }
    addAll(members, count, true);
}

void QVDataDictionary::addAll(const Member* members, size_t count, bool grow) {
    for (size_t m = 0; m < count; ++m) {
        const Member& member = members[m];
        const size_t hash = hashOf(member.key, member.length);
        const uint32_t found = size_ ? findIndex(member.key, member.length, hash) : kEnd;
        if (found != kEnd) {
            QVData* earlier = slots_[found].member.second;
            slots_[found].member.second = member.value;
            earlier->release();
            continue;
        }
        if (grow) prepareInsert();
        const uint32_t index = takeSlot();
        Slot& slot = slots_[index];
        new (&slot.member) value_type{std::string(member.key, member.length), member.value};
        slot.bucket = static_cast<uint32_t>(hash % bucketCount_);
        link(index);
        ++size_;
    }
}

} // namespace Quarvel
