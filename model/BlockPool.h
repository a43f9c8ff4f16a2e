#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// Fixed-size blocks for the many small objects of the model (routers and links): carved from
// large aligned slabs, so that a block costs its size and nothing more (no allocator header,
// no rounding), objects made one after another lie next to each other, and the slabs can be
// backed by large pages where the system offers them. A slab whose blocks are all free goes
// back to the system, except one kept for the next object. Thread-safe. In builds with
// AddressSanitizer the blocks that are not in use are poisoned, so misuse is still caught.
class BlockPool {
public:
    // Blocks of `size` bytes, laid out BlockBytes(size) apart; aligned to 4 bytes, and to 8
    // when that size is a multiple of 8.
    explicit BlockPool(std::size_t size);
    // The bytes a block of `size` takes: a multiple of 4, and room for the free list's link.
    static constexpr std::size_t BlockBytes(std::size_t size)
    {
        return size < sizeof(void*) ? sizeof(void*) : (size + 3) / 4 * 4;
    }
    // Every block must have been freed.
    ~BlockPool();

    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Throws std::bad_alloc when the system has no memory left.
    void* Allocate();
    void Free(void* block) noexcept;

    // Bytes held from the system for blocks, in use or not.
    std::size_t HeldBytes() const;

    // The bytes of one slab; slabs are aligned to it.
    static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;
    // The bytes ahead of the first block of a slab.
    static constexpr std::size_t kHead = 48;

    // Every block also has a number of 32 bits, half a pointer, for objects that refer to
    // others of their pool (PoolRef): its slab's number (from 1) in the high bits, and in the
    // low kPlaceBits its offset in the slab in steps of 4 bytes, so that a number becomes an
    // address with a shift and an add, whatever the block's size. 0 is no block. A pool
    // holds at most kMaxSlabs - 1 slabs (16 GiB).
    static constexpr unsigned kPlaceBits = 19;
    static_assert(std::size_t{4} << kPlaceBits == kSlabBytes, "places count a slab's 4 bytes");
    static constexpr std::size_t kMaxSlabs = std::size_t{1} << (32 - kPlaceBits);
    // For each slab number, the slab's address (0 for a number not in use), so that block
    // `number` lies at SlabAddresses()[number >> kPlaceBits] + 4 * (number & (2^kPlaceBits - 1)).
    // An entry is valid while a block of its slab is in use.
    const std::uintptr_t* SlabAddresses() const { return m_slabAddresses.get(); }
    // The number of the slab holding `block`.
    static std::uint32_t SlabNumberOf(const void* block)
    {
        const auto slab =
            reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1);
        return *reinterpret_cast<const std::uint32_t*>(slab);
    }

private:
    struct Slab;

    Slab* NewSlab();
    void Release(Slab* slab) noexcept;
    void Unlink(Slab* slab) noexcept;
    void PushFront(Slab* slab) noexcept;

    const std::size_t m_size;
    const std::size_t m_perSlab;
    mutable std::mutex m_mutex;
    // The slabs with a free block, most recently freed into first.
    Slab* m_open = nullptr;
    // A slab with no block in use, kept back instead of returned.
    Slab* m_spare = nullptr;
    std::size_t m_slabs = 0;
    // By slab number; [0] stays 0, so that number 0 gives no block.
    std::unique_ptr<std::uintptr_t[]> m_slabAddresses;
    // Numbers of slabs given back, for the next slabs.
    std::vector<std::uint32_t> m_freeNumbers;
    std::uint32_t m_nextNumber = 1;
};

// The pool of the objects of class T, for T's own operator new and delete: blocks of
// sizeof(T) come from it, any other size (a derived class) from the heap. Made on first use
// and never destroyed, as objects may still be freed while the program ends.
template <class T> class PoolOf {
public:
    static void* Allocate(std::size_t size)
    {
        static_assert(BlockPool::BlockBytes(sizeof(T)) % alignof(T) == 0 && alignof(T) <= 8,
                      "blocks one after another would not keep the objects aligned");
        return size == sizeof(T) ? Pool().Allocate() : ::operator new(size);
    }
    static void Free(void* block, std::size_t size) noexcept
    {
        if (size == sizeof(T))
            Pool().Free(block);
        else
            ::operator delete(block);
    }
    static std::size_t HeldBytes() { return Pool().HeldBytes(); }

    // The number of an object of the pool (see BlockPool), 0 for null.
    static std::uint32_t NumberOf(const T* object)
    {
        if (object == nullptr)
            return 0;
        const std::uint32_t slab = BlockPool::SlabNumberOf(object);
        const auto place =
            (reinterpret_cast<std::uintptr_t>(object) & (BlockPool::kSlabBytes - 1)) >> 2;
        return slab << BlockPool::kPlaceBits | static_cast<std::uint32_t>(place);
    }
    // Blocks a slab holds.
    static constexpr std::size_t kPerSlab =
        (BlockPool::kSlabBytes - BlockPool::kHead) / BlockPool::BlockBytes(sizeof(T));
    // The slot of the object numbered `number` (not 0): the objects of slabs 1..s have the
    // slots below s * kPerSlab, slab after slab and in order within each, one slot a block.
    // Denser than the numbers, for tables by object that are read at random.
    static std::size_t SlotOf(std::uint32_t number)
    {
        constexpr std::uint32_t kStep = BlockPool::BlockBytes(sizeof(T)) / 4;
        return static_cast<std::size_t>((number >> BlockPool::kPlaceBits) - 1) * kPerSlab +
               ((number & kPlaces) - BlockPool::kHead / 4) / kStep;
    }
    // The object numbered `number`, which must be in use (or 0, for null).
    static T* Numbered(std::uint32_t number)
    {
        return reinterpret_cast<T*>(s_slabAddresses[number >> BlockPool::kPlaceBits] +
                                    (std::uintptr_t{number & kPlaces} << 2));
    }

private:
    // The bits of a number that give the block's offset in its slab.
    static constexpr std::uint32_t kPlaces = (std::uint32_t{1} << BlockPool::kPlaceBits) - 1;

    static BlockPool& Pool()
    {
        static BlockPool* pool = [] {
            auto* made = new BlockPool(sizeof(T));
            s_slabAddresses = made->SlabAddresses();
            return made;
        }();
        return *pool;
    }
    // The pool's SlabAddresses(), set as the pool is made, before any object is numbered; until
    // then a table that knows number 0 only.
    static constexpr std::uintptr_t kNone[1] = {0};
    static inline const std::uintptr_t* s_slabAddresses = kNone;
};

// A reference to an object of T's pool by its number: half a pointer. Converts to and from T*.
template <class T> class PoolRef {
public:
    PoolRef() = default;
    PoolRef(std::nullptr_t) {}
    PoolRef(T* object) : m_number(PoolOf<T>::NumberOf(object)) {}
    operator T*() const { return PoolOf<T>::Numbered(m_number); }
    T* operator->() const { return *this; }
    T* Get() const { return *this; }
    // The object's number in its pool (see BlockPool).
    std::uint32_t Number() const { return m_number; }

private:
    std::uint32_t m_number = 0;
};

// Whether a and b are the same address, compared out of the compiler's sight, so that
// where they are it still goes on with the one it was given first (PoolOwner::GetGuessing).
[[gnu::always_inline]] inline bool SameOutOfSight(const void* a, const void* b)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    bool same;
    asm("cmpq %1, %2" : "=@cce"(same) : "r"(a), "r"(b) : "cc");
    return same;
#else
    return a == b;
#endif
}

// The owner of an object of T's pool by its number, as std::unique_ptr<T> owns by pointer:
// half a pointer, for the chains that own their routers and links. Takes over from and hands
// over to std::unique_ptr<T>.
template <class T> class PoolOwner {
public:
    PoolOwner() = default;
    PoolOwner(std::nullptr_t) {}
    PoolOwner(std::unique_ptr<T> object) : m_number(PoolOf<T>::NumberOf(object.get()))
    {
        object.release();
    }
    PoolOwner(PoolOwner&& other) noexcept : m_number(other.m_number) { other.m_number = 0; }
    PoolOwner& operator=(PoolOwner&& other) noexcept
    {
        // The number is taken before the old object goes, which may hold `other` itself.
        const std::uint32_t number = other.m_number;
        other.m_number = 0;
        Replace(number);
        return *this;
    }
    PoolOwner& operator=(std::unique_ptr<T> object) noexcept
    {
        Replace(PoolOf<T>::NumberOf(object.release()));
        return *this;
    }
    PoolOwner& operator=(std::nullptr_t) noexcept
    {
        Replace(0);
        return *this;
    }
    PoolOwner(const PoolOwner&) = delete;
    PoolOwner& operator=(const PoolOwner&) = delete;
    ~PoolOwner() { delete get(); }

    // Number 0 gives null without a branch.
    T* get() const { return PoolOf<T>::Numbered(m_number); }
    // As get(), for walks along a chain whose objects were mostly made one after another, so
    // that each lies just before the one that owns it (chains put the newest first): the
    // walk goes on at once with the object before `owner` in memory, while the processor
    // checks that guess against the number, instead of waiting at each step for the number
    // to be looked up.
    [[gnu::always_inline]] T* GetGuessing(const T* owner) const
    {
        T* guess = const_cast<T*>(owner) - 1;
        T* found = get();
        if (__builtin_expect(!SameOutOfSight(guess, found), 0)) {
            // A barrier keeps this a branch, which the processor predicts, rather than a
            // selection that would wait for `found` all the same.
            asm volatile("" ::: "memory");
            return found;
        }
        return guess;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return m_number != 0; }
    // Hands the object over to the caller.
    std::unique_ptr<T> Release()
    {
        T* object = get();
        m_number = 0;
        return std::unique_ptr<T>(object);
    }

private:
    void Replace(std::uint32_t number) noexcept
    {
        T* old = get();
        m_number = number;
        delete old;
    }

    std::uint32_t m_number = 0;
};
