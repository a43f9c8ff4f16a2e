#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

// Fixed-size blocks for the many small objects of the model (routers and links): carved from
// large aligned slabs, so that a block costs its size and nothing more (no allocator header,
// no rounding), objects made one after another lie next to each other, and the slabs can be
// backed by large pages where the system offers them. A slab whose blocks are all free goes
// back to the system, except one kept for the next object. Thread-safe. In builds with
// AddressSanitizer the blocks that are not in use are poisoned, so misuse is still caught.
class BlockPool {
public:
    // Blocks of `size` bytes (a multiple of the alignment of std::max_align_t or less).
    explicit BlockPool(std::size_t size);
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
};

// The pool of the objects of class T, for T's own operator new and delete: blocks of
// sizeof(T) come from it, any other size (a derived class) from the heap. Made on first use
// and never destroyed, as objects may still be freed while the program ends.
template <class T> class PoolOf {
public:
    static void* Allocate(std::size_t size)
    {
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

private:
    static BlockPool& Pool()
    {
        static BlockPool* pool = new BlockPool(sizeof(T));
        return *pool;
    }
};
