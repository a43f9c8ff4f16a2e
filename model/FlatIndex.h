#pragma once

#include "LargePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// An index of objects by a key, for the lookups of the model: open addressing with linear
// probing in one array of 8-byte slots, each an object's pointer with 16 bits of its key's
// hash in the bits that user-space pointers leave free, so that a lookup usually costs one
// visit to memory, and the object itself is looked at only when those bits agree (or, while
// erasing and growing, to recompute where an object belongs). At most three slots in four are
// in use. Holds non-owning pointers; `Traits` gives
//   static std::uint64_t Hash(const Key&);
//   static Key KeyOf(const T&);           (only Hash(KeyOf(t)) is used)
//   static bool Matches(const T&, const Key&);
template <class T, class Key, class Traits> class FlatIndex {
    static_assert(sizeof(void*) == 8, "slots hold 64-bit pointers");

public:
    T* Find(const Key& key) const { return FindHashed(key, Traits::Hash(key)); }

    // As Find, with the key's Traits::Hash given.
    T* FindHashed(const Key& key, std::uint64_t hash) const
    {
        if (m_used == 0)
            return nullptr;
        const std::uint64_t tag = TagOf(hash);
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const std::uint64_t slot = m_slots[i];
            if (slot == 0)
                return nullptr;
            if ((slot & kTagBits) == tag && Traits::Matches(*ItemOf(slot), key))
                return ItemOf(slot);
        }
    }

    // Brings the slot where a lookup of `hash` starts into the cache, and with `item` also the
    // object found there when its bits agree, for callers that look up many keys in a row.
    // Always inlined: a separate function holding only prefetches may be judged free of
    // effects and its calls dropped.
    [[gnu::always_inline]] void Prefetch(std::uint64_t hash, bool item) const
    {
        // A prefetch never faults, so an empty index needs no test here.
        const std::uint64_t* slot = m_slots.data() + (hash & m_mask);
        if (!item) {
            __builtin_prefetch(slot);
        } else if (m_used != 0) {
            const std::uint64_t bits = *slot;
            __builtin_prefetch((bits & kTagBits) == TagOf(hash) ? ItemOf(bits) : nullptr);
        }
    }

    // Adds `item`, whose key must not be in the index yet.
    void Insert(T* item) { InsertHashed(item, Traits::Hash(Traits::KeyOf(*item))); }

    // As Insert, with Traits::Hash of the item's key given.
    void InsertHashed(T* item, std::uint64_t hash)
    {
        if (4 * (m_used + 1) > 3 * m_slots.size())
            Grow(m_used + 1);
        Place(Pack(item, hash), hash);
        ++m_used;
    }

    void Erase(const T* item)
    {
        if (m_used == 0)
            return;
        std::size_t i = HomeOf(item);
        while (ItemOf(m_slots[i]) != item) {
            if (m_slots[i] == 0)
                return;
            i = (i + 1) & m_mask;
        }
        // Close the gap: move back every later slot of the run that may live here.
        for (std::size_t j = (i + 1) & m_mask; m_slots[j] != 0; j = (j + 1) & m_mask) {
            const std::size_t home = HomeOf(ItemOf(m_slots[j]));
            const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!between) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = 0;
        --m_used;
    }

    // Makes room for `count` items in all.
    void Reserve(std::size_t count)
    {
        if (4 * count > 3 * m_slots.size())
            Grow(count);
    }

    void Clear()
    {
        Slots().swap(m_slots);
        m_mask = 0;
        m_used = 0;
    }

    std::size_t Size() const { return m_used; }

private:
    using Slots = std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>>;
    static constexpr int kPointerBits = 48;
    static constexpr std::uint64_t kTagBits = ~std::uint64_t{0} << kPointerBits;

    static std::uint64_t TagOf(std::uint64_t hash) { return hash & kTagBits; }
    static T* ItemOf(std::uint64_t slot) { return reinterpret_cast<T*>(slot & ~kTagBits); }
    static std::uint64_t Pack(T* item, std::uint64_t hash)
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item));
        // User-space addresses fit in 48 bits on the 64-bit systems we run on.
        if ((bits & kTagBits) != 0 || bits == 0)
            throw std::bad_alloc();
        return bits | TagOf(hash);
    }
    std::size_t HomeOf(const T* item) const { return Traits::Hash(Traits::KeyOf(*item)) & m_mask; }

    void Place(std::uint64_t slot, std::uint64_t hash)
    {
        std::size_t i = hash & m_mask;
        while (m_slots[i] != 0)
            i = (i + 1) & m_mask;
        m_slots[i] = slot;
    }

    // Room for `count` items, with at least twice as many slots when it grows anyway.
    void Grow(std::size_t count)
    {
        std::size_t capacity = std::max<std::size_t>(16, 2 * m_slots.size());
        while (4 * count > 3 * capacity)
            capacity *= 2;
        Slots old(capacity, 0);
        old.swap(m_slots);
        m_mask = capacity - 1;
        for (const std::uint64_t slot : old)
            if (slot != 0)
                Place(slot, Traits::Hash(Traits::KeyOf(*ItemOf(slot))));
    }

    Slots m_slots;
    std::size_t m_mask = 0;
    std::size_t m_used = 0;
};

// A 64-bit mix of the bits of `x` (the finaliser of SplitMix64).
inline std::uint64_t MixBits(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
