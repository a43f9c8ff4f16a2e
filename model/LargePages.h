#pragma once

#include <cstddef>
#include <new>

// Asks the system to back the whole 2 MiB pages within [data, data + bytes) with large pages
// where it offers them (fewer misses of the address cache on big random-access tables).
// Does nothing elsewhere, and for blocks too small to hold such a page.
void AdviseLargePages(void* data, std::size_t bytes);

// A std::allocator that gives big blocks the advice above before they are first written.
template <class T> struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U> LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t n)
    {
        T* data = static_cast<T*>(::operator new(n * sizeof(T)));
        AdviseLargePages(data, n * sizeof(T));
        return data;
    }
    void deallocate(T* data, std::size_t) noexcept { ::operator delete(data); }

    template <class U> bool operator==(const LargePageAllocator<U>&) const { return true; }
};
