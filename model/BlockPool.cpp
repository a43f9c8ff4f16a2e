/*
 * Hands out blocks of one size, carved from slabs that are aligned to their own size, so Free
 * finds a block's slab by masking its address. Slabs with room form a doubly linked list starting
 * at m_open; a full slab is in no list until one of its blocks comes back, and one empty slab may
 * wait in m_spare. Allocate, Free and HeldBytes take m_mutex, and the private helpers they call
 * rely on that lock. AdviseLargePages stands apart and works on memory its caller supplies.
 */
#include "BlockPool.h"

#include "LargePages.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELUN_CHECKED_BLOCKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELUN_CHECKED_BLOCKS 1
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

#ifdef VELUN_CHECKED_BLOCKS
// Blocks not handed out stay poisoned, so that a use after free is still reported; slabs come
// from the heap, where the leak checker looks for the pointers that routers and links hold.
#include <sanitizer/asan_interface.h>
#define VELUN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELUN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELUN_POISON(p, n) ((void)(p), (void)(n))
#define VELUN_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// The head of each slab; the blocks follow it.
struct BlockPool::Slab {
    // First, where SlabNumberOf reads it.
    std::uint32_t number = 0;
    // Links in the m_open list; both are null while the slab is full or spare.
    Slab* prev = nullptr;
    Slab* next = nullptr;
    // Freed blocks, each holding the next one.
    void* free = nullptr;
    // Blocks handed out so far, in order from the start; those beyond are untouched.
    std::size_t carved = 0;
    // Blocks out at present; at zero, Free takes the slab off the list.
    std::size_t used = 0;
};

namespace {

char* BlocksOf(void* slab)
{
    return static_cast<char*>(slab) + BlockPool::kHead;
}

void* MapSlab(std::size_t bytes)
{
#if defined(__linux__) && !defined(VELUN_CHECKED_BLOCKS)
    // Twice the size, then the unaligned ends go back: the slab is aligned to its size.
    void* raw =
        mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    // Rounds up to a multiple of bytes, which must be a power of two. With bytes 0x10000 and start
    // 0x23000, aligned is 0x30000; 0xD000 bytes go back in front and 0x3000 behind.
    const std::uintptr_t aligned = (start + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (aligned + bytes < start + 2 * bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), start + bytes - aligned);
    void* slab = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(slab, bytes, MADV_HUGEPAGE);
#endif
    return slab;
#else
    return std::aligned_alloc(bytes, bytes);
#endif
}

// The condition must match MapSlab's, so that mapped memory is unmapped and heap memory is freed.
void UnmapSlab(void* slab, std::size_t bytes)
{
#if defined(__linux__) && !defined(VELUN_CHECKED_BLOCKS)
    munmap(slab, bytes);
#else
    (void)bytes;
    std::free(slab);
#endif
}
} // namespace

// m_perSlab is computed from m_size, so m_size has to be declared first. The address table starts
// zeroed and never grows.
BlockPool::BlockPool(std::size_t size)
    : m_size(BlockBytes(size)), m_perSlab((kSlabBytes - kHead) / m_size),
      m_slabAddresses(std::make_unique<std::uintptr_t[]>(kMaxSlabs))
{
    static_assert(sizeof(Slab) <= kHead);
}

BlockPool::~BlockPool()
{
    if (m_spare != nullptr)
        Release(m_spare);
}

void* BlockPool::Allocate()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    Slab* slab = m_open;
    if (slab == nullptr) {
        // A spare keeps its free list and carved count and is used as it stands. If NewSlab
        // throws, the list is still unchanged.
        slab = m_spare != nullptr ? m_spare : NewSlab();
        m_spare = nullptr;
        PushFront(slab);
    }
    void* block = slab->free;
    if (block != nullptr) {
        VELUN_UNPOISON(block, m_size);
        // The link lies inside the block, so it is read after unpoisoning and before the caller
        // can overwrite it.
        std::memcpy(&slab->free, block, sizeof slab->free);
    } else {
        // With m_size 64 and carved 3, this gives the block 192 bytes past the head and leaves
        // carved at 4.
        block = BlocksOf(slab) + m_size * slab->carved++;
        VELUN_UNPOISON(block, m_size);
    }
    ++slab->used;
    // Taking full slabs off the list lets Allocate use m_open without searching.
    if (slab->free == nullptr && slab->carved == m_perSlab)
        Unlink(slab);
    return block;
}

void BlockPool::Free(void* block) noexcept
{
    if (block == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Valid only for blocks of a pool like this: in a slab of 0x10000 bytes, block 0x34A40 leads
    // to the head at 0x30000.
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) &
                                         ~(std::uintptr_t{kSlabBytes} - 1));
    // Must be worked out before the block joins the free list, after which the slab no longer
    // looks full.
    const bool wasFull = slab->free == nullptr && slab->carved == m_perSlab;
    // Written before poisoning; the block must be large enough for a pointer.
    std::memcpy(block, &slab->free, sizeof slab->free);
    VELUN_POISON(block, m_size);
    slab->free = block;
    --slab->used;
    if (wasFull)
        PushFront(slab);
    // The slab is on the list by now, even if it held a single block and was full a moment ago.
    // Keeping one empty slab saves mapping and unmapping when calls alternate around a slab
    // boundary.
    if (slab->used == 0) {
        Unlink(slab);
        if (m_spare == nullptr)
            m_spare = slab;
        else
            Release(slab);
    }
}

std::size_t BlockPool::HeldBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Counts whole slabs, including heads, unused blocks and the spare.
    return m_slabs * kSlabBytes;
}

BlockPool::Slab* BlockPool::NewSlab()
{
    void* memory = MapSlab(kSlabBytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::uint32_t number = 0;
    // Numbers of released slabs go first, which keeps them below kMaxSlabs, the size of
    // m_slabAddresses.
    if (!m_freeNumbers.empty()) {
        number = m_freeNumbers.back();
        m_freeNumbers.pop_back();
    } else if (m_nextNumber < kMaxSlabs) {
        number = m_nextNumber++;
    } else {
        UnmapSlab(memory, kSlabBytes);
        throw std::bad_alloc();
    }
    ++m_slabs;
    VELUN_POISON(BlocksOf(memory), kSlabBytes - kHead);
    Slab* slab = new (memory) Slab;
    slab->number = number;
    m_slabAddresses[number] = reinterpret_cast<std::uintptr_t>(memory);
    return slab;
}

void BlockPool::Release(Slab* slab) noexcept
{
    m_slabAddresses[slab->number] = 0;
    try {
        // push_back may need memory, and an exception leaving this noexcept function would end the
        // program.
        m_freeNumbers.push_back(slab->number);
    } catch (const std::bad_alloc&) {
        // The number is not used again; there are plenty.
    }
    slab->~Slab();
    // Lifts the poison from the whole slab, so that whoever gets this memory next can use it.
    VELUN_UNPOISON(slab, kSlabBytes);
    UnmapSlab(slab, kSlabBytes);
    --m_slabs;
}

void BlockPool::Unlink(Slab* slab) noexcept
{
    // Without a predecessor the slab is either the head of the list or not on it, hence the check
    // of m_open.
    if (slab->prev != nullptr)
        slab->prev->next = slab->next;
    else if (m_open == slab)
        m_open = slab->next;
    if (slab->next != nullptr)
        slab->next->prev = slab->prev;
    slab->prev = nullptr;
    slab->next = nullptr;
}

void BlockPool::PushFront(Slab* slab) noexcept
{
    slab->prev = nullptr;
    slab->next = m_open;
    if (m_open != nullptr)
        m_open->prev = slab;
    m_open = slab;
}

void AdviseLargePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Rounds inwards, so that only whole 2 MiB pages inside the range are advised. From 0x300000
    // with 0x500000 bytes, first is 0x400000 and last 0x800000: two pages. A range that covers no
    // whole page gets no advice.
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kPage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}
