#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>

namespace Quarvel {

class QVData;

// The key map of an object record: text keys to child records. Its members iterate in
// exactly the order that the C++ library's hash map (std::unordered_map with the standard
// string hash, made for 10 buckets at a load factor of 1) gives after the same inserts
// and erases, since that order is the member order of every JSON text the game writes and
// of getKeys, and the server and the stored records have always seen it.
//
// That order is the library's list of members: a member joins just before the first one
// of its bucket, or at the front when its bucket holds none, and a growth of the buckets
// walks the list and does the same into the new buckets. The members live side by side in
// one block; a map of a few members finds a bucket's first member by walking them, a
// larger one keeps the library's bucket array beside them.
//
// Iterators and member references stay valid until the map next changes.
class QVDataDictionary {
public:
    // One member, as the hash map's pair.
    struct value_type {
        std::string first;
        QVData* second;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QVDataDictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const;
        pointer operator->() const { return &**this; }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        friend class QVDataDictionary;
        const_iterator(const QVDataDictionary* map, uint32_t index) : map_(map), index_(index) {}
        const QVDataDictionary* map_ = nullptr;
        uint32_t index_ = 0xFFFFFFFFu;
    };
    using iterator = const_iterator;

    // One member for assign(): its key's bytes and its child.
    struct Member {
        const char* key;
        size_t length;
        QVData* value;
    };

    // The map of a new object record.
    QVDataDictionary();
    ~QVDataDictionary();
    QVDataDictionary(const QVDataDictionary&) = delete;
    QVDataDictionary& operator=(const QVDataDictionary&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t bucket_count() const { return bucketCount_; }
    const_iterator begin() const { return const_iterator(this, head_); }
    const_iterator end() const { return const_iterator(this, kEnd); }
    const_iterator find(const std::string& key) const { return find(key.data(), key.size()); }
    const_iterator find(const char* key, size_t length) const;

    // The member under the key, or null.
    value_type* findMember(const char* key, size_t length);
    // The member under the key: the one there (its child untouched), or a new one holding
    // value; inserted tells which.
    value_type* emplace(const char* key, size_t length, QVData* value, bool* inserted);
    void erase(const_iterator position);
    // Room for this many members in the block (the buckets are not touched).
    void reserve(size_t members);
    // The members in order, each as emplace adds it, except that a repeated key keeps its
    // first place and takes the later child, releasing the earlier one.
    void assign(const Member* members, size_t count);
    // Empties the map into the state of a default-constructed hash map, which is what an
    // object's map became when the object was cleared: the order of the members added
    // afterwards depends on it. Then hands each child it held, in order, to visit.
    template <class Visit>
    void clearInto(const Visit& visit);

private:
    static constexpr uint32_t kEnd = 0xFFFFFFFFu;    // no next member
    static constexpr uint32_t kHead = 0xFFFFFFFEu;   // a bucket whose run starts the list
    static constexpr uint32_t kEmpty = 0xFFFFFFFDu;  // a bucket with no members
    // Maps up to this size keep no bucket array.
    static constexpr uint32_t kSmall = 23;
    // The most buckets a small map's building lays out for the moment.
    static constexpr uint32_t kSmallBuckets = 64;

    struct Slot {
        value_type member;   // constructed only while the slot holds a member
        uint32_t bucket;     // the member's bucket at the present bucket count
        uint32_t next;       // the next member in iteration order, or the next free slot
    };

    static size_t hashOf(const char* key, size_t length);
    static bool sameKey(const std::string& key, const char* text, size_t length) {
        return key.size() == length && (length == 0 || key.compare(0, length, text, length) == 0);
    }
    uint32_t nextOf(uint32_t before) const { return before == kHead ? head_ : slots_[before].next; }
    void setNext(uint32_t before, uint32_t index) {
        if (before == kHead) {
            head_ = index;
        } else {
            slots_[before].next = index;
        }
    }
    uint32_t findIndex(const char* key, size_t length) const;
    uint32_t findIndex(const char* key, size_t length, size_t hash) const;
    // Grows the buckets as the library does before one more member joins.
    void prepareInsert();
    void rehash(size_t bucketCount);
    void fillBuckets(uint32_t* buckets) const;
    void addAll(const Member* members, size_t count, bool grow);
    // Links the member of the slot in, as the library does.
    void link(uint32_t index);
    void unlink(uint32_t index);
    void regrow(uint32_t capacity);
    uint32_t takeSlot();
    void release();

    Slot* slots_ = nullptr;
    uint32_t* buckets_ = nullptr;      // present beyond kSmall members
    size_t nextResize_ = 0;            // the library's rehash policy state
    uint32_t bucketCount_;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;            // slots the block holds
    uint32_t used_ = 0;                // slots ever handed out from the block
    uint32_t head_ = kEnd;             // the first member in iteration order
    uint32_t free_ = kEnd;             // slots given back by erase
};

template <class Visit>
void QVDataDictionary::clearInto(const Visit& visit) {
    Slot* slots = slots_;
    uint32_t index = head_;
    uint32_t* buckets = buckets_;
    slots_ = nullptr;
    buckets_ = nullptr;
    nextResize_ = 0;
    bucketCount_ = 1;
    size_ = capacity_ = used_ = 0;
    head_ = free_ = kEnd;
    // The map is whole again before the first child goes, whatever that child's going does.
    while (index != kEnd) {
        Slot& slot = slots[index];
        index = slot.next;
        QVData* child = slot.member.second;
        slot.member.~value_type();
        visit(child);
    }
    ::operator delete(slots);
    ::operator delete(buckets);
}

} // namespace Quarvel
