// The queue of the routing searches against a plain sort: the same entries come out in the
// same order, outdated ones included, radix heap or not.
#include "model/RadixHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct ByCostThenId {
    static std::uint64_t Key(const CostEntry& e) { return FloatKey(e.cost); }
    bool After(const CostEntry& a, const CostEntry& b) const
    {
        return a.cost > b.cost || (a.cost == b.cost && a.id > b.id);
    }
};
// The same, telling the queue how wide the keys are and how to sort entries of one key, as
// the searches do: fewer levels, and a sort without the order's comparisons.
struct ByCostThenIdFloatKeys : ByCostThenId {
    static constexpr int kKeyBits = kFloatKeyBits;
    std::uint64_t SortKey(const CostEntry& e) const
    {
        return CostBits(e.cost) << 32 | static_cast<std::uint32_t>(e.id);
    }
};

template <class Order> class RadixHeapOf : public ::testing::Test {
};
using Orders = ::testing::Types<ByCostThenId, ByCostThenIdFloatKeys>;
TYPED_TEST_SUITE(RadixHeapOf, Orders);

// Pushes that never go below the cost last taken out, as in a search: steps of 0, of a unit
// in the last place, of every magnitude; -0 among them; many equal costs with ids in any
// order. Every pop is the least entry left, and Top shows it first.
TYPED_TEST(RadixHeapOf, EntriesComeOutByCostThenIdAsASortWouldGiveThem)
{
    constexpr float kSteps[] = {0.0f, 0.1f, 1.0f / 3, 1e-7f, 1.0f, 4096.0f, 1e9f, 3e38f};
    std::mt19937 random(41);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool plain = round % 3 == 0;
        RadixHeap<CostEntry, TypeParam> queue({}, plain);
        std::vector<CostEntry> left;
        float last = 0.0f;
        const auto push = [&] {
            float cost = last;
            const float next = last + kSteps[random() % std::size(kSteps)];
            if (random() % 3 != 0 && std::isfinite(next))
                cost = next;
            if (random() % 8 == 0 && std::isfinite(std::nextafter(cost, INFINITY)))
                cost = std::nextafter(cost, INFINITY);
            if (cost == 0.0f && random() % 2 == 0)
                cost = -0.0f;
            const CostEntry e{cost, static_cast<std::int32_t>(random() % 50)};
            queue.Push(e);
            left.push_back(e);
        };
        for (int i = 0; i < 300; ++i) {
            const int pushes = static_cast<int>(random() % 4);
            for (int p = 0; p < pushes; ++p)
                push();
            ASSERT_EQ(queue.Size(), left.size());
            if (left.empty()) {
                EXPECT_EQ(queue.Top(), nullptr);
                continue;
            }
            const auto least = std::min_element(
                left.begin(), left.end(),
                [](const CostEntry& a, const CostEntry& b) { return ByCostThenId{}.After(b, a); });
            const CostEntry* top = queue.Top();
            ASSERT_NE(top, nullptr);
            const CostEntry shown = *top;
            CostEntry got{};
            ASSERT_TRUE(queue.Pop(got));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(shown.cost),
                      std::bit_cast<std::uint32_t>(got.cost));
            ASSERT_EQ(shown.id, got.id);
            ASSERT_EQ(got.cost, least->cost);
            ASSERT_EQ(got.id, least->id);
            left.erase(least);
            last = got.cost;
        }
        CostEntry rest{};
        while (queue.Pop(rest)) {
            ASSERT_FALSE(left.empty());
            left.pop_back();
        }
        EXPECT_TRUE(left.empty());
    }
}

// Crowds of entries of one key, as on networks of equal weights: costs equal or a unit in the
// last place apart, ids in any order, outdated copies among them, and more of the same cost
// pushed while the crowd is taken out. They come out as a sort gives them.
TYPED_TEST(RadixHeapOf, CrowdsOfOneKeyComeOutInOrderAsMoreJoinThem)
{
    std::mt19937 random(5);
    RadixHeap<CostEntry, TypeParam> queue;
    std::vector<CostEntry> left;
    const auto push = [&](float cost) {
        const CostEntry e{cost, static_cast<std::int32_t>(random() % 1000)};
        queue.Push(e);
        left.push_back(e);
    };
    float level = 1.0f;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        level = std::nextafter(level * 1.5f, INFINITY);
        const int crowd = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < crowd; ++i)
            push(random() % 4 == 0 ? std::nextafter(level, INFINITY) : level);
        while (!left.empty()) {
            const auto least = std::min_element(
                left.begin(), left.end(),
                [](const CostEntry& a, const CostEntry& b) { return ByCostThenId{}.After(b, a); });
            CostEntry got{};
            ASSERT_TRUE(queue.Pop(got));
            ASSERT_EQ(got.cost, least->cost);
            ASSERT_EQ(got.id, least->id);
            left.erase(least);
            if (random() % 16 == 0)
                push(got.cost);
        }
        EXPECT_EQ(queue.Size(), 0u);
    }
}

// Keys of up to 62 bits, so that entries lie on every level of the queue and move down
// through them: raises of every size from 1 to 2^61, and many equal keys.
TEST(RadixHeap, WideKeysComeOutInOrderThroughEveryLevel)
{
    struct Entry {
        std::uint64_t key;
        std::int32_t id;
    };
    struct ByKeyThenId {
        static std::uint64_t Key(const Entry& e) { return e.key; }
        bool After(const Entry& a, const Entry& b) const
        {
            return a.key > b.key || (a.key == b.key && a.id > b.id);
        }
    };
    std::mt19937_64 random(7);
    RadixHeap<Entry, ByKeyThenId> queue;
    std::vector<Entry> left;
    std::uint64_t last = 0;
    for (int i = 0; i < 20000; ++i) {
        for (int p = static_cast<int>(random() % 4); p > 0; --p) {
            const int bits = static_cast<int>(random() % 62);
            std::uint64_t key = last;
            if (random() % 4 != 0)
                key = std::min(last + (random() & ((std::uint64_t{1} << bits) - 1)),
                               (std::uint64_t{1} << 62) - 1);
            const Entry e{key, static_cast<std::int32_t>(random() % 8)};
            queue.Push(e);
            left.push_back(e);
        }
        if (left.empty())
            continue;
        const auto least =
            std::min_element(left.begin(), left.end(), [](const Entry& a, const Entry& b) {
                return ByKeyThenId{}.After(b, a);
            });
        Entry got{};
        ASSERT_TRUE(queue.Pop(got));
        ASSERT_EQ(got.key, least->key);
        ASSERT_EQ(got.id, least->id);
        left.erase(least);
        last = got.key;
    }
    EXPECT_EQ(queue.Size(), left.size());
}

} // namespace
