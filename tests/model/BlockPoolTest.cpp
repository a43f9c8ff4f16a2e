// The pool that routers and links live in: blocks handed out never overlap, freed blocks are
// used again, and slabs whose blocks are all free go back to the system.
#include "model/BlockPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Block {
    unsigned char* data;
    unsigned char mark;
};

TEST(BlockPool, BlocksStayApartThroughRandomUseAndSlabsGoBack)
{
    constexpr std::size_t kSize = 88;
    const std::size_t perSlab = BlockPool::kSlabBytes / kSize;
    BlockPool pool(kSize);
    std::mt19937 random(7);
    std::vector<Block> live;
    unsigned char next = 1;
    // Grow to several slabs, shrink to a few blocks, grow again.
    for (const std::size_t target : {3 * perSlab + 5, std::size_t{10}, 2 * perSlab}) {
        while (live.size() != target) {
            if (live.size() < target) {
                auto* data = static_cast<unsigned char*>(pool.Allocate());
                std::memset(data, next, kSize);
                live.push_back({data, next});
                next = static_cast<unsigned char>(next % 250 + 1);
            } else {
                std::swap(live[random() % live.size()], live.back());
                pool.Free(live.back().data);
                live.pop_back();
            }
        }
        // Every block still holds what was written into it: none was handed out twice.
        for (const Block& b : live)
            ASSERT_TRUE(
                std::all_of(b.data, b.data + kSize, [&](unsigned char c) { return c == b.mark; }));
        std::vector<std::uintptr_t> starts;
        for (const Block& b : live)
            starts.push_back(reinterpret_cast<std::uintptr_t>(b.data));
        std::sort(starts.begin(), starts.end());
        for (std::size_t i = 1; i < starts.size(); ++i)
            ASSERT_GE(starts[i] - starts[i - 1], kSize);
        EXPECT_GE(pool.HeldBytes(), target * kSize);
    }
    for (const Block& b : live)
        pool.Free(b.data);
    // One empty slab is kept for the next block.
    EXPECT_LE(pool.HeldBytes(), BlockPool::kSlabBytes);
    void* again = pool.Allocate();
    EXPECT_EQ(pool.HeldBytes(), BlockPool::kSlabBytes);
    pool.Free(again);
}

// An object of its own pool, for the numbers that objects of a pool refer to each other by:
// of a size that is a multiple of 8, and of one that is only a multiple of 4, so that blocks
// lie at every 4-byte offset.
template <std::size_t kBytes, class Align> struct Pooled {
    static void* operator new(std::size_t size) { return PoolOf<Pooled>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        PoolOf<Pooled>::Free(block, size);
    }
    Align bytes[kBytes / sizeof(Align)];
};

// Every live object's number leads back to it, no two share one, and null is number 0, as
// slabs are taken, given back and taken again. No two share a slot either, and the slots lie
// below the highest slab's end.
template <class T> void ExpectNumbersLeadBack()
{
    EXPECT_EQ(PoolRef<T>(nullptr).Get(), nullptr);
    EXPECT_EQ(PoolRef<T>().Get(), nullptr);
    const std::size_t perSlab = BlockPool::kSlabBytes / sizeof(T);
    std::mt19937 random(3);
    std::vector<std::unique_ptr<T>> live;
    for (const std::size_t target : {3 * perSlab + 7, std::size_t{5}, 2 * perSlab + 1}) {
        while (live.size() != target) {
            if (live.size() < target) {
                live.push_back(std::make_unique<T>());
            } else {
                std::swap(live[random() % live.size()], live.back());
                live.pop_back();
            }
        }
        std::set<std::uint32_t> numbers;
        std::set<std::size_t> slots;
        std::uint32_t highSlab = 0;
        for (const auto& object : live) {
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(object.get()) % alignof(T), 0u);
            const PoolRef<T> ref(object.get());
            ASSERT_EQ(ref.Get(), object.get());
            ASSERT_EQ(PoolOf<T>::Numbered(ref.Number()), object.get());
            numbers.insert(ref.Number());
            slots.insert(PoolOf<T>::SlotOf(ref.Number()));
            highSlab = std::max(highSlab, ref.Number() >> BlockPool::kPlaceBits);
        }
        EXPECT_EQ(numbers.size(), live.size());
        EXPECT_EQ(numbers.count(0), 0u);
        EXPECT_EQ(slots.size(), live.size());
        if (!slots.empty())
            EXPECT_LT(*slots.rbegin(), highSlab * PoolOf<T>::kPerSlab);
    }
}

TEST(BlockPool, NumbersLeadBackToTheirObjectsAsSlabsComeAndGo)
{
    ExpectNumbersLeadBack<Pooled<56, std::uint64_t>>();
    ExpectNumbersLeadBack<Pooled<44, std::uint32_t>>();
}

} // namespace
