#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// The queue of a routing search: entries of a single-precision cost at least 0 and an id,
// taken out by least cost and, among equal costs, by the order `Before` gives the ids (a
// strict order). Monotone: no entry may be pushed below the cost last taken out, as in a
// search over weights of at least 0 (see RoutingSearch).
//
// A radix heap on the bits of the costs: costs at least 0 order like their bit patterns
// once the sign bit is dropped (which makes -0 and +0 one key, as they compare equal). The
// radix key is that pattern without its lowest few bits. Bucket 0 holds exactly the entries
// whose key is m_last, the least key, as a heap by (cost, Before); every other entry has a
// greater key, so a greater cost. The other buckets are emptied into the lower ones, by the
// highest bit in which their keys differ from the new least key, only when bucket 0 runs
// out. So the entry taken out is the one of least (cost, Before), and the entries left after
// each step, outdated ones included, are those any heap keyed by (cost, Before) would hold.
// The buckets' memory goes to the next queue of the same kind in the same thread.
template <class Before> class RadixHeap {
public:
    struct Entry {
        float cost;
        std::int32_t id;
    };

    explicit RadixHeap(Before before = {}) : m_after{before} { std::swap(m_buckets, Spare()); }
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

    void Push(float cost, std::int32_t id)
    {
        ++m_queued;
        const std::uint32_t key = Key(cost);
        if (key == m_last) {
            m_buckets[0].push_back({cost, id});
            std::push_heap(m_buckets[0].begin(), m_buckets[0].end(), m_after);
        } else {
            const int b = BucketOf(key);
            m_buckets[static_cast<std::size_t>(b)].push_back({cost, id});
            m_filled |= 1u << b;
        }
    }

    // Takes out the least entry; false when the queue is empty.
    bool Pop(Entry& top)
    {
        if (m_queued == 0)
            return false;
        std::vector<Entry>& least = m_buckets[0];
        if (least.empty()) {
            // The first bucket holding entries: its least key becomes the key last taken
            // out, and its entries spread over the buckets below (they share the bits above).
            const int b = std::countr_zero(m_filled);
            m_filled &= m_filled - 1;
            std::vector<Entry>& from = m_buckets[static_cast<std::size_t>(b)];
            if (from.size() == 1) {
                m_last = Key(from.front().cost);
                least.push_back(from.front());
            } else {
                std::uint32_t lowest = Key(from.front().cost);
                for (const Entry& e : from)
                    lowest = std::min(lowest, Key(e.cost));
                m_last = lowest;
                for (const Entry& e : from) {
                    const int to = BucketOf(Key(e.cost));
                    m_buckets[static_cast<std::size_t>(to)].push_back(e);
                    m_filled |= 1u << to;
                }
                m_filled &= ~1u;
                std::make_heap(least.begin(), least.end(), m_after);
            }
            from.clear();
        }
        if (least.size() > 1)
            std::pop_heap(least.begin(), least.end(), m_after);
        top = least.back();
        least.pop_back();
        --m_queued;
        return true;
    }

private:
    // The low bits of a cost that bucket 0 sorts by itself: costs within 2^kFineBits units
    // in the last place of each other share a radix key.
    static constexpr int kFineBits = 8;

    using Buckets = std::array<std::vector<Entry>, 32>;
    static Buckets& Spare()
    {
        thread_local Buckets spare;
        return spare;
    }
    static std::uint32_t Key(float cost)
    {
        return (std::bit_cast<std::uint32_t>(cost) & 0x7fffffffu) >> kFineBits;
    }
    int BucketOf(std::uint32_t key) const
    {
        return key == m_last ? 0 : 32 - std::countl_zero(key ^ m_last);
    }

    // Order of bucket 0 as a heap: the least cost on top, and among equal costs the id first
    // in the order Before.
    struct After {
        Before before;
        bool operator()(const Entry& a, const Entry& b) const
        {
            return a.cost > b.cost || (a.cost == b.cost && before(b.id, a.id));
        }
    };

    After m_after;
    // Bucket 0 holds the entries whose key is m_last, as a heap; bucket b > 0 those whose
    // key's highest bit that differs from m_last is bit b - 1.
    Buckets m_buckets;
    std::uint32_t m_last = 0;
    std::uint32_t m_filled = 0; // bit b set: bucket b > 0 holds entries
    std::size_t m_queued = 0;
};
