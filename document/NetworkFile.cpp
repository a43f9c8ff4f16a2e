#include "NetworkFile.h"

#include "framework/CArchive.h"
#include "framework/SafeFile.h"
#include "model/LinkException.h"
#include "model/Network.h"
#include "model/RouterException.h"
#include "model/RoutersAhead.h"
#include "model/WorkControl.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <sstream>

namespace {
// Records stored between two reports of the progress (and looks whether to stop).
constexpr std::uint64_t kRecordsBetweenReports = 16384;
} // namespace

void StoreNetwork(CArchive& ar, const Network& network)
{
    // Progress in records, for work that stores beside the window; it may stop (WorkCancelled)
    // at a report.
    const std::uint64_t total = static_cast<std::uint64_t>(network.GetCount()) +
                                static_cast<std::uint64_t>(network.m_links.GetCount());
    std::uint64_t done = 0;
    const auto stored = [&done, total] {
        if (++done % kRecordsBetweenReports == 0) {
            StopIfCancelled();
            ReportCurrentWork(done, total);
        }
    };
    ar << static_cast<std::int32_t>(network.GetCount());
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        ar << r->m_name << static_cast<std::int32_t>(r->m_x) << static_cast<std::int32_t>(r->m_y);
        stored();
    }
    ar << static_cast<std::int32_t>(network.m_links.GetCount());
    // A link's routers lie anywhere in memory: their names are asked for a few links ahead.
    RoutersAhead ahead(network.m_links.GetFirstLink(), 8);
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        ahead.Step();
        ar << l->m_routerA->m_name << l->m_routerB->m_name
           << static_cast<std::int32_t>(l->GetDistance())
           << static_cast<std::int32_t>(l->GetSpeed());
        stored();
    }
    ReportCurrentWork(total, total);
}

namespace {
// Room made ahead for the records a file announces: never more than the rest of the data can
// hold, or than this many when its size is unknown. A count is only a promise until the
// records are read.
constexpr std::int32_t kReserveLimit = 1 << 20;
// The fewest bytes of a router record (an empty name, x, y).
constexpr std::uint64_t kRouterRecordBytes = 1 + 4 + 4;

// `available` is what the data still holds, 0 when unknown.
int ReserveFor(std::int32_t count, std::uint64_t available, std::uint64_t recordBytes)
{
    const std::uint64_t bound = available > 0 ? available / recordBytes : kReserveLimit;
    return static_cast<int>(std::min(static_cast<std::uint64_t>(std::max(count, 0)), bound));
}

// Link records are read a few ahead of the one being added, and what adding them will read
// from memory (the name index, the routers, the link index) is asked for early, so that
// those reads overlap instead of waiting one after another. The links are added strictly in
// the file's order and a failure is the one a plain record-by-record reading meets first.
class LinkReader {
public:
    explicit LinkReader(Network& network) : m_network(network) {}

    void Read(CArchive& ar, std::int32_t count)
    {
        std::int32_t read = 0;
        try {
            for (; read < count; ++read) {
                Record& record = m_ring[Slot(read)];
                ar >> record.first >> record.second >> record.distance >> record.speed;
                record.firstHash = Network::HashName(record.first);
                record.secondHash = Network::HashName(record.second);
                m_network.PrefetchName(record.firstHash, false);
                m_network.PrefetchName(record.secondHash, false);
                Advance(read);
            }
        } catch (const CArchiveException&) {
            // Records before the damaged one come first, and so may their own failures.
            Drain(read);
            throw;
        }
        Drain(read);
    }

private:
    static constexpr std::int32_t kStep = 32;
    static constexpr std::int32_t kRing = 4 * kStep;

    struct Record {
        std::string first;
        std::string second;
        std::int32_t distance = 0;
        std::int32_t speed = 0;
        std::uint64_t firstHash = 0;
        std::uint64_t secondHash = 0;
        Router* a = nullptr;
        Router* b = nullptr;
    };

    static std::size_t Slot(std::int32_t i) { return static_cast<std::size_t>(i % kRing); }

    // Record `newest` is read: moves the records behind it one stage on.
    void Advance(std::int32_t newest)
    {
        if (newest >= kStep) {
            const Record& r = m_ring[Slot(newest - kStep)];
            m_network.PrefetchName(r.firstHash, true);
            m_network.PrefetchName(r.secondHash, true);
        }
        if (newest >= 2 * kStep)
            Find(m_ring[Slot(newest - 2 * kStep)]);
        if (newest >= 2 * kStep + kStep / 2) {
            // The first link of the chain that the link lookup walks is in by now: ask for
            // the next one.
            const Record& r = m_ring[Slot(newest - 2 * kStep - kStep / 2)];
            if (r.a != nullptr && r.b != nullptr)
                m_network.m_links.PrefetchLinkFurther(r.a, r.b);
        }
        if (newest >= 3 * kStep)
            Add(m_ring[Slot(newest - 3 * kStep)]);
    }

    // Adds every record read so far that is not added yet; `read` records were read.
    void Drain(std::int32_t read)
    {
        for (std::int32_t i = std::max(0, read - 3 * kStep); i < read; ++i) {
            Record& r = m_ring[Slot(i)];
            if (i >= read - 2 * kStep)
                Find(r);
            Add(r);
        }
    }

    void Find(Record& r)
    {
        // Records of one router often follow each other.
        if (m_last != nullptr && r.first == m_lastName) {
            r.a = m_last;
        } else {
            r.a = m_network.FindRouterByName(r.first, r.firstHash);
            m_last = r.a;
            m_lastName = r.first;
        }
        r.b = m_network.FindRouterByName(r.second, r.secondHash);
        if (r.a != nullptr && r.b != nullptr)
            m_network.m_links.PrefetchLink(r.a, r.b);
    }

    void Add(const Record& r)
    {
        // A link must join two routers already read.
        if (r.a == nullptr || r.b == nullptr)
            throw RouterException(RouterException::LINK_NOT_FOUND);
        m_network.m_links.AddLink(r.a, r.b, r.speed, r.distance);
    }

    Network& m_network;
    std::array<Record, kRing> m_ring;
    Router* m_last = nullptr;
    std::string m_lastName;
};

// Router records are read a few ahead of the one being added, as link records are, so that
// the name index is already in the cache when a router joins it.
void ReadRouters(CArchive& ar, Network& network, std::int32_t count)
{
    constexpr std::int32_t kAhead = 32;
    struct Record {
        std::string name;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    std::array<Record, kAhead> ring;
    std::int32_t added = 0;
    const auto addUpTo = [&](std::int32_t end) {
        for (; added < end; ++added) {
            const Record& r = ring[static_cast<std::size_t>(added % kAhead)];
            network.AddRouter(r.name, r.x, r.y);
        }
    };
    std::int32_t read = 0;
    try {
        for (; read < count; ++read) {
            addUpTo(read - kAhead + 1);
            Record& r = ring[static_cast<std::size_t>(read % kAhead)];
            ar >> r.name >> r.x >> r.y;
            network.PrefetchName(Network::HashName(r.name), false);
        }
    } catch (const CArchiveException&) {
        // Records before the damaged one come first, and so may their own failures.
        addUpTo(read);
        throw;
    }
    addUpTo(read);
}

void LoadNetwork(CArchive& ar, Network& network, std::uint64_t available)
{
    std::int32_t routerCount = 0;
    ar >> routerCount;
    network.Reserve(network.GetCount() + ReserveFor(routerCount, available, kRouterRecordBytes));
    ReadRouters(ar, network, routerCount);

    std::int32_t linkCount = 0;
    ar >> linkCount;
    LinkReader(network).Read(ar, linkCount);
}
} // namespace

void LoadNetwork(CArchive& ar, Network& network)
{
    LoadNetwork(ar, network, 0);
}

void SerializeNetwork(CArchive& ar, Network& network)
{
    if (ar.IsStoring())
        StoreNetwork(ar, network);
    else
        LoadNetwork(ar, network);
}

FileResult ReadNetwork(std::istream& in, Network& network)
{
    network.RemoveAll();
    if (in.peek() == std::char_traits<char>::eof())
        return {};
    std::string message;
    try {
        // What the stream still holds, where it can tell, bounds the room made ahead.
        std::uint64_t available = 0;
        const std::istream::pos_type here = in.tellg();
        if (here != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
            const std::istream::pos_type end = in.tellg();
            in.seekg(here);
            if (end != std::istream::pos_type(-1) && end > here)
                available = static_cast<std::uint64_t>(end - here);
        }
        in.clear();
        CArchive ar(in);
        LoadNetwork(ar, network, available);
        return {};
    } catch (const CArchiveException& e) {
        message = e.GetMessageText();
    } catch (const RouterException& e) {
        message = e.GetMessageText();
    } catch (const LinkException& e) {
        message = e.GetMessageText();
    } catch (const std::bad_alloc&) {
        message = CArchiveException(CArchiveException::genericException).GetMessageText();
    }
    network.RemoveAll();
    return {false, message};
}

FileResult LoadNetworkFile(const std::string& path, Network& network)
{
    network.RemoveAll();
    std::string bytes;
    const FileStatus status = ReadRegularFile(path, bytes);
    if (!status.ok())
        return {false, FileErrorMessage(status, path, false), true};
    std::istringstream in(bytes, std::ios::binary);
    return ReadNetwork(in, network);
}

std::string NetworkBytes(const Network& network)
{
    std::ostringstream out(std::ios::binary);
    CArchive ar(out);
    StoreNetwork(ar, network);
    ar.Flush();
    return std::move(out).str();
}

FileResult SaveNetworkFile(const std::string& path, const Network& network)
{
    return WriteFileSafely(path, NetworkBytes(network));
}

FileResult WriteFileSafely(const std::string& path, std::string_view bytes)
{
    const FileStatus status = WriteFileReplacing(path, bytes);
    if (!status.ok())
        return {false, FileErrorMessage(status, path, true), true};
    return {};
}
