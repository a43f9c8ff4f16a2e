#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

// The queue of a routing search: entries taken out by an order (cost first, then a tie
// order) that `Order` gives, with a radix key that rises with the cost: entries whose costs
// are at least 0 are keyed by the costs' bit patterns (FloatKey, DoubleKey). Monotone: no entry
// may be pushed below the cost last taken out, as in a search over weights of at least 0.
//
// `Order` has `static std::uint64_t Key(const Entry&)`, below 2^63 and never falling with
// the order, and `bool After(const Entry& a, const Entry& b) const`: a comes after b. It may
// have `static constexpr int kKeyBits`: every key is below 2^kKeyBits (63 if not given).
//
// A radix heap over digits of kDigitBits bits: bucket 0 holds exactly the entries whose key is
// m_last, the least key, as a heap by the order (or, when it is made with many, sorted by it,
// the least last: SortLeast). Every other entry has a greater key, so comes
// later; it lies at the level of the highest digit in which its key differs from m_last, in
// the bucket of its own value of that digit (which is above m_last's). When bucket 0 runs out,
// the lowest filled bucket of the lowest filled level is taken: at level 0 its keys are all
// one, and it becomes bucket 0 as it is; higher, its least key becomes m_last and its entries
// go down to lower levels. So each entry moves at most once a level, and the entry taken out
// is the least in the order; the entries left after each step, outdated ones included, are
// those any heap by the order would hold. The buckets' memory goes to the next queue of the
// same kind in the same thread.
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
            std::vector<Entry>& least = m_buckets[0];
            if (m_sorted) {
                std::make_heap(least.begin(), least.end(), m_after);
                m_sorted = false;
            }
            least.push_back(e);
            std::push_heap(least.begin(), least.end(), m_after);
        } else {
            PutAbove(e, key);
        }
    }

    // The least entry, left in the queue; null when the queue is empty.
    const Entry* Top()
    {
        if (m_queued == 0)
            return nullptr;
        if (m_buckets[0].empty())
            Refill();
        return m_sorted ? &m_buckets[0].back() : &m_buckets[0].front();
    }

    // Takes out the least entry; false when the queue is empty.
    bool Pop(Entry& top)
    {
        if (Top() == nullptr)
            return false;
        std::vector<Entry>& least = m_buckets[0];
        if (!m_sorted && least.size() > 1)
            std::pop_heap(least.begin(), least.end(), m_after);
        top = least.back();
        least.pop_back();
        --m_queued;
        return true;
    }

private:
    static constexpr int KeyBits()
    {
        if constexpr (requires { Order::kKeyBits; })
            return Order::kKeyBits;
        else
            return 63;
    }
    static constexpr int kDigitBits = 6;
    static constexpr int kDigitValues = 1 << kDigitBits;
    static constexpr int kLevels = (KeyBits() + kDigitBits - 1) / kDigitBits;
    static_assert(kLevels <= 64 && kDigitValues <= 64, "a word of bits for levels and digits");

    // Bucket 0, then level l's bucket of digit value d at 1 + l * kDigitValues + d.
    using Buckets = std::array<std::vector<Entry>, 1 + kLevels * kDigitValues>;
    static Buckets& Spare()
    {
        thread_local Buckets spare;
        return spare;
    }
    static std::size_t BucketAt(int level, int digit)
    {
        return 1 + static_cast<std::size_t>(level) * kDigitValues +
               static_cast<std::size_t>(digit);
    }

    // An entry whose key is above m_last.
    void PutAbove(const Entry& e, std::uint64_t key)
    {
        const int level = (63 - std::countl_zero(key ^ m_last)) / kDigitBits;
        const auto digit = static_cast<int>((key >> (level * kDigitBits)) & (kDigitValues - 1));
        m_buckets[BucketAt(level, digit)].push_back(e);
        m_digits[static_cast<std::size_t>(level)] |= std::uint64_t{1} << digit;
        m_levels |= std::uint64_t{1} << level;
    }

    // Bucket 0 ran out, and entries are left: the lowest filled bucket of the lowest filled
    // level gives the new least key.
    void Refill()
    {
        std::vector<Entry>& least = m_buckets[0];
        const int level = std::countr_zero(m_levels);
        std::uint64_t& digits = m_digits[static_cast<std::size_t>(level)];
        const int digit = std::countr_zero(digits);
        digits &= digits - 1;
        if (digits == 0)
            m_levels &= m_levels - 1;
        std::vector<Entry>& from = m_buckets[BucketAt(level, digit)];
        if (level == 0 || from.size() == 1) {
            // At level 0 its keys differ from m_last in the lowest digit only: they are all
            // the same.
            m_last = Order::Key(from.front());
            std::swap(least, from);
        } else {
            std::uint64_t lowest = Order::Key(from.front());
            for (const Entry& e : from)
                lowest = std::min(lowest, Order::Key(e));
            m_last = lowest;
            // The entries share the digits from `level` up with the new m_last, so each goes
            // to bucket 0 or below `level`.
            for (const Entry& e : from) {
                const std::uint64_t key = Order::Key(e);
                if (key == lowest)
                    least.push_back(e);
                else
                    PutAbove(e, key);
            }
            from.clear();
        }
        m_sorted = least.size() >= kSortFrom;
        if (m_sorted)
            SortLeast();
        else if (least.size() > 1)
            std::make_heap(least.begin(), least.end(), m_after);
    }

    // Bucket 0 in order, the least entry last, for it to be taken out from the back: many
    // entries of one key (equal costs) are sorted once rather than taken out of a heap one by
    // one. By Order::SortKey where the order has it: a number a.SortKey > b.SortKey exactly
    // when a comes after b among entries of one key, which needs no look-ups as it sorts.
    void SortLeast()
    {
        std::vector<Entry>& least = m_buckets[0];
        if constexpr (requires(const Order& o, const Entry& e) {
                          {
                              o.SortKey(e)
                              } -> std::convertible_to<std::uint64_t>;
                      }) {
            thread_local std::vector<std::pair<std::uint64_t, Entry>> scratch;
            std::vector<std::pair<std::uint64_t, Entry>>& keyed = scratch;
            keyed.clear();
            for (const Entry& e : least)
                keyed.emplace_back(m_after.order.SortKey(e), e);
            std::sort(keyed.begin(), keyed.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            for (std::size_t i = 0; i < keyed.size(); ++i)
                least[i] = keyed[i].second;
        } else {
            std::sort(least.begin(), least.end(), m_after);
        }
    }

    struct After {
        Order order;
        bool operator()(const Entry& a, const Entry& b) const { return order.After(a, b); }
    };

    After m_after;
    Buckets m_buckets;
    std::uint64_t m_last = 0;
    // Bit d of m_digits[l]: level l's bucket of digit d holds entries; bit l of m_levels: some
    // bucket of level l does.
    std::array<std::uint64_t, kLevels> m_digits{};
    std::uint64_t m_levels = 0;
    std::size_t m_queued = 0;
    bool m_plain; // every entry in bucket 0
    // Bucket 0 is sorted, the least last, rather than a heap; from kSortFrom entries.
    static constexpr std::size_t kSortFrom = 16;
    bool m_sorted = false;
};

// The bits of a cost at least 0 (or -0) as a number that orders like the costs.
inline std::uint64_t CostBits(float cost)
{
    return std::bit_cast<std::uint32_t>(cost) & 0x7fffffffu;
}

// Radix keys of costs at least 0: such floating-point numbers order like their bit patterns
// once the sign bit is dropped (which makes -0 and +0 one key, as they compare equal). The
// lowest bits are dropped too: costs within 2^4 units in the last place of a float of each
// other (2^33 of a double, as fine) share a key, and bucket 0 sorts them by itself.
inline constexpr int kFloatKeyBits = 27; // every FloatKey is below 2^kFloatKeyBits
inline constexpr int kDoubleKeyBits = 30;
inline std::uint64_t FloatKey(float cost)
{
    return CostBits(cost) >> 4;
}
inline std::uint64_t DoubleKey(double cost)
{
    return (std::bit_cast<std::uint64_t>(cost) & 0x7fffffffffffffffu) >> 33;
}

// The entries of the routing searches: a router's stored cost, and its index or place.
struct CostEntry {
    float cost;
    std::int32_t id;
};
