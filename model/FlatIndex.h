#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// An index of objects by a key, for the lookups of the model: open addressing with linear
// probing in one array of (hash, pointer) slots, so that a lookup usually costs one visit
// to memory, and the object itself is looked at only when the full 64-bit hashes agree.
// At most three slots in four are in use. Holds non-owning pointers; `Traits` gives
//   static std::uint64_t Hash(const Key&);
//   static Key KeyOf(const T&);           (only Hash(KeyOf(t)) is used)
//   static bool Matches(const T&, const Key&);
template <class T, class Key, class Traits> class FlatIndex {
public:
    T* Find(const Key& key) const
    {
        if (m_used == 0)
            return nullptr;
        const std::uint64_t hash = Traits::Hash(key);
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.item == nullptr)
                return nullptr;
            if (slot.hash == hash && Traits::Matches(*slot.item, key))
                return slot.item;
        }
    }

    // Adds `item`, whose key must not be in the index yet.
    void Insert(T* item)
    {
        if (4 * (m_used + 1) > 3 * m_slots.size())
            Grow(m_used + 1);
        Place({Traits::Hash(Traits::KeyOf(*item)), item});
        ++m_used;
    }

    void Erase(const T* item)
    {
        if (m_used == 0)
            return;
        std::size_t i = Traits::Hash(Traits::KeyOf(*item)) & m_mask;
        while (m_slots[i].item != item) {
            if (m_slots[i].item == nullptr)
                return;
            i = (i + 1) & m_mask;
        }
        // Close the gap: move back every later slot of the run that may live here.
        for (std::size_t j = (i + 1) & m_mask; m_slots[j].item != nullptr; j = (j + 1) & m_mask) {
            const std::size_t home = m_slots[j].hash & m_mask;
            const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!between) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = Slot{};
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
        m_slots.clear();
        m_mask = 0;
        m_used = 0;
    }

    std::size_t Size() const { return m_used; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        T* item = nullptr;
    };

    void Place(const Slot& slot)
    {
        std::size_t i = slot.hash & m_mask;
        while (m_slots[i].item != nullptr)
            i = (i + 1) & m_mask;
        m_slots[i] = slot;
    }

    // Room for `count` items, with at least twice as many slots when it grows anyway.
    void Grow(std::size_t count)
    {
        std::size_t capacity = std::max<std::size_t>(16, 2 * m_slots.size());
        while (4 * count > 3 * capacity)
            capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_mask = capacity - 1;
        for (const Slot& slot : old)
            if (slot.item != nullptr)
                Place(slot);
    }

    std::vector<Slot> m_slots;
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
