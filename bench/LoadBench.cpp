// Loading large networks: the time to read a .vln file into a network over the time to parse
// the same bytes alone, and the heap the loaded network holds per router, on random geometric
// networks (4 nearest neighbours).
//   velun_load_bench [ROUTERS...]      (default: 100000 1000000)
//
// Times are the CPU time of the reading thread, the best of several runs: on a shared machine
// it varies far less than the wall-clock time. "Parse alone" decodes every record with the same
// archive reader the loader uses (CArchive over the bytes in memory) into plain records and builds
// nothing. The heap is counted by the global allocation functions below: live bytes as requested,
// and as the allocator really spends them (usable size plus its 8-byte header), after loading
// minus before; both include the slabs that the pools of routers and links hold.
#include "GeometricNetworks.h"

#include "document/NetworkFile.h"
#include "framework/CArchive.h"
#include "model/Link.h"
#include "model/Network.h"
#include "model/Router.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::atomic<long long> g_requested{0};
std::atomic<long long> g_spent{0};
std::atomic<long long> g_blocks{0};

void* Allocate(std::size_t size, std::size_t align = 0)
{
    void* p = nullptr;
    if (align > alignof(std::max_align_t)) {
        if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0)
            p = nullptr;
    } else {
        p = std::malloc(size == 0 ? 1 : size);
    }
    if (p == nullptr)
        throw std::bad_alloc();
    g_requested += static_cast<long long>(size);
    g_spent += static_cast<long long>(malloc_usable_size(p) + 8);
    ++g_blocks;
    return p;
}

void Release(void* p, std::size_t size)
{
    if (p == nullptr)
        return;
    g_spent -= static_cast<long long>(malloc_usable_size(p) + 8);
    g_requested -= static_cast<long long>(size);
    --g_blocks;
    std::free(p);
}
} // namespace

// Sized deletes give the requested size back; an unsized delete is only seen for blocks whose
// size the compiler does not know, so those are counted by usable size on both sides.
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept
{
    if (p != nullptr)
        Release(p, malloc_usable_size(p));
}
void operator delete[](void* p) noexcept
{
    if (p != nullptr)
        Release(p, malloc_usable_size(p));
}
void operator delete(void* p, std::size_t size) noexcept
{
    Release(p, size);
}
void operator delete[](void* p, std::size_t size) noexcept
{
    Release(p, size);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    if (p != nullptr)
        Release(p, malloc_usable_size(p));
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    if (p != nullptr)
        Release(p, malloc_usable_size(p));
}
void operator delete(void* p, std::size_t size, std::align_val_t) noexcept
{
    Release(p, size);
}
void operator delete[](void* p, std::size_t size, std::align_val_t) noexcept
{
    Release(p, size);
}

namespace {
// The CPU time of this thread, in seconds.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every record of the file, decoded and kept, and nothing built.
struct Records {
    struct RouterRecord {
        std::string name;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    struct LinkRecord {
        std::string first;
        std::string second;
        std::int32_t distance = 0;
        std::int32_t speed = 0;
    };
    std::vector<RouterRecord> routers;
    std::vector<LinkRecord> links;
};

Records Parse(const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    CArchive ar(in);
    Records records;
    std::int32_t count = 0;
    ar >> count;
    records.routers.resize(static_cast<std::size_t>(count));
    for (auto& r : records.routers)
        ar >> r.name >> r.x >> r.y;
    ar >> count;
    records.links.resize(static_cast<std::size_t>(count));
    for (auto& l : records.links)
        ar >> l.first >> l.second >> l.distance >> l.speed;
    return records;
}

long long PoolBytes()
{
    return static_cast<long long>(Router::HeldPoolBytes() + Link::HeldPoolBytes());
}

void Measure(int routers, int runs)
{
    const std::string bytes = GeometricNetworkBytes(MakeGeometricNetwork(routers));
    double parse = 1e9;
    double load = 1e9;
    long long requested = 0;
    long long spent = 0;
    long long blocks = 0;
    int links = 0;
    // Alternate the two so that both see the same load of the machine.
    for (int run = 0; run < runs; ++run) {
        {
            const double start = CpuSeconds();
            const Records records = Parse(bytes);
            parse = std::min(parse, CpuSeconds() - start);
            links = static_cast<int>(records.links.size());
        }
        {
            // The stream holds a copy of the file's bytes: made before counting.
            std::istringstream in(bytes, std::ios::binary);
            const long long requestedBefore = g_requested + PoolBytes();
            const long long spentBefore = g_spent + PoolBytes();
            const long long blocksBefore = g_blocks;
            auto net = std::make_unique<Network>();
            const double start = CpuSeconds();
            const FileResult result = ReadNetwork(in, *net);
            load = std::min(load, CpuSeconds() - start);
            if (!result.ok || net->GetCount() != routers) {
                std::fprintf(stderr, "cannot load the generated network\n");
                std::exit(1);
            }
            requested = g_requested + PoolBytes() - requestedBefore;
            spent = g_spent + PoolBytes() - spentBefore;
            blocks = g_blocks - blocksBefore;
        }
    }
    std::printf("%9d routers %9d links  parse %8.1f ms  load %8.1f ms  load/parse %5.2f  "
                "bytes/router %6.1f requested %6.1f heap  blocks/router %5.2f\n",
                routers, links, parse * 1e3, load * 1e3, load / parse,
                static_cast<double>(requested) / routers, static_cast<double>(spent) / routers,
                static_cast<double>(blocks) / routers);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {100000, 1000000};
    std::printf("sizeof Router %zu, Link %zu (best of several runs; the heap excludes the "
                "bytes of the file)\n",
                sizeof(Router), sizeof(Link));
    for (const int routers : sizes)
        Measure(routers, routers >= 1000000 ? 3 : 5);
    return 0;
}
