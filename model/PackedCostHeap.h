#pragma once

#include "RadixHeap.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The queue of a small routing search: a binary heap that takes out the cheapest entry and,
// among equal costs, the one with the lower id, as RoutingSearch's queue does. Each entry is
// kept as one 64-bit number, the cost's bits above the id, so that two entries compare as two
// numbers. Costs must be at least 0, as in a search over weights of at least 0: such
// floating-point numbers order like their bit patterns once the sign bit is dropped (which
// makes -0 and +0 one cost, as they compare equal). Ids must be at least 0. The memory goes to
// the next heap in the same thread.
class PackedCostHeap {
public:
    PackedCostHeap() { std::swap(m_keys, Spare()); }
    ~PackedCostHeap()
    {
        m_keys.clear();
        std::swap(m_keys, Spare());
    }
    PackedCostHeap(const PackedCostHeap&) = delete;
    PackedCostHeap& operator=(const PackedCostHeap&) = delete;

    std::size_t Size() const { return m_keys.size(); }

    void Push(const CostEntry& e)
    {
        m_keys.push_back(CostBits(e.cost) << 32 | static_cast<std::uint32_t>(e.id));
        std::push_heap(m_keys.begin(), m_keys.end(), std::greater<>());
    }

    // Takes out the least entry; false when the heap is empty.
    bool Pop(CostEntry& top)
    {
        if (m_keys.empty())
            return false;
        std::pop_heap(m_keys.begin(), m_keys.end(), std::greater<>());
        const std::uint64_t key = m_keys.back();
        m_keys.pop_back();
        top = {std::bit_cast<float>(static_cast<std::uint32_t>(key >> 32)),
               static_cast<std::int32_t>(static_cast<std::uint32_t>(key))};
        return true;
    }

private:
    static std::vector<std::uint64_t>& Spare()
    {
        thread_local std::vector<std::uint64_t> spare;
        return spare;
    }

    std::vector<std::uint64_t> m_keys;
};
