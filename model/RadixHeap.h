#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// The queue of a routing search: entries taken out by an order (cost first, then a tie
// order) that `Order` gives, with a radix key that rises with the cost: entries whose costs
// are at least 0 are keyed by the costs' bit patterns (FloatKey, DoubleKey). Monotone: no entry
// may be pushed below the cost last taken out, as in a search over weights of at least 0.
//
// `Order` has `static std::uint64_t Key(const Entry&)`, below 2^63 and never falling with
// the order, and `bool After(const Entry& a, const Entry& b) const`: a comes after b.
//
// A radix heap: bucket 0 holds exactly the entries whose key is m_last, the least key, as a
// heap by the order; every other entry has a greater key, so comes later. The other buckets
// are emptied into the lower ones, by the highest bit in which their keys differ from the new
// least key, only when bucket 0 runs out. So the entry taken out is the least in the order,
// and the entries left after each step, outdated ones included, are those any heap by the
// order would hold. The buckets' memory goes to the next queue of the same kind in the same
// thread.
template <class Entry, class Order> class RadixHeap {
public:
    // `plain`: a binary heap by the order alone, which small searches run faster on.
    explicit RadixHeap(Order order = {}, bool plain = false) : m_after{order}, m_plain(plain)
    {
        std::swap(m_buckets, Spare());
    }
    ~RadixHeap()
    {
        for (std::vector<Entry>& bucket : m_buckets)
            bucket.clear();
        std::swap(m_buckets, Spare());
    }
    RadixHeap(const RadixHeap&) = delete;
    RadixHeap& operator=(const RadixHeap&) = delete;

    // Entries in the queue, outdated ones included.
    std::size_t Size() const { return m_queued; }

    void Push(const Entry& e)
    {
        ++m_queued;
        const std::uint64_t key = m_plain ? m_last : Order::Key(e);
        if (key == m_last) {
            m_buckets[0].push_back(e);
            std::push_heap(m_buckets[0].begin(), m_buckets[0].end(), m_after);
        } else {
            const int b = BucketOf(key);
            m_buckets[static_cast<std::size_t>(b)].push_back(e);
            m_filled |= std::uint64_t{1} << b;
        }
    }

    // The least entry, left in the queue; null when the queue is empty.
    const Entry* Top()
    {
        if (m_queued == 0)
            return nullptr;
        if (m_buckets[0].empty())
            Refill();
        return &m_buckets[0].front();
    }

    // Takes out the least entry; false when the queue is empty.
    bool Pop(Entry& top)
    {
        if (Top() == nullptr)
            return false;
        std::vector<Entry>& least = m_buckets[0];
        if (least.size() > 1)
            std::pop_heap(least.begin(), least.end(), m_after);
        top = least.back();
        least.pop_back();
        --m_queued;
        return true;
    }

private:
    using Buckets = std::array<std::vector<Entry>, 64>;
    static Buckets& Spare()
    {
        thread_local Buckets spare;
        return spare;
    }
    int BucketOf(std::uint64_t key) const
    {
        return key == m_last ? 0 : 64 - std::countl_zero(key ^ m_last);
    }

    // Bucket 0 ran out: the first bucket holding entries gives the new least key, and its
    // entries spread over the buckets below (they share the bits above it).
    void Refill()
    {
        std::vector<Entry>& least = m_buckets[0];
        const int b = std::countr_zero(m_filled);
        m_filled &= m_filled - 1;
        std::vector<Entry>& from = m_buckets[static_cast<std::size_t>(b)];
        if (from.size() == 1) {
            m_last = Order::Key(from.front());
            least.push_back(from.front());
        } else {
            std::uint64_t lowest = Order::Key(from.front());
            for (const Entry& e : from)
                lowest = std::min(lowest, Order::Key(e));
            m_last = lowest;
            for (const Entry& e : from) {
                const int to = BucketOf(Order::Key(e));
                m_buckets[static_cast<std::size_t>(to)].push_back(e);
                m_filled |= std::uint64_t{1} << to;
            }
            m_filled &= ~std::uint64_t{1};
            std::make_heap(least.begin(), least.end(), m_after);
        }
        from.clear();
    }

    struct After {
        Order order;
        bool operator()(const Entry& a, const Entry& b) const { return order.After(a, b); }
    };

    After m_after;
    // Bucket 0 holds the entries whose key is m_last, as a heap; bucket b > 0 those whose
    // key's highest bit that differs from m_last is bit b - 1.
    Buckets m_buckets;
    std::uint64_t m_last = 0;
    std::uint64_t m_filled = 0; // bit b set: bucket b > 0 holds entries
    std::size_t m_queued = 0;
    bool m_plain; // every entry in bucket 0
};

// Radix keys of costs at least 0: such floating-point numbers order like their bit patterns
// once the sign bit is dropped (which makes -0 and +0 one key, as they compare equal). The
// lowest bits are dropped too: costs within 2^8 units in the last place of a float of each
// other (2^37 of a double) share a key, and bucket 0 sorts them by itself.
inline std::uint64_t FloatKey(float cost)
{
    return (std::bit_cast<std::uint32_t>(cost) & 0x7fffffffu) >> 8;
}
inline std::uint64_t DoubleKey(double cost)
{
    return (std::bit_cast<std::uint64_t>(cost) & 0x7fffffffffffffffu) >> 37;
}

// The entries of the routing searches: a router's stored cost, and its index or place.
struct CostEntry {
    float cost;
    std::int32_t id;
};
