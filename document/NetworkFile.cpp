#include "NetworkFile.h"

#include "framework/CArchive.h"
#include "framework/SafeFile.h"
#include "model/LinkException.h"
#include "model/Network.h"
#include "model/RouterException.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sstream>

void StoreNetwork(CArchive& ar, const Network& network)
{
    ar << static_cast<std::int32_t>(network.GetCount());
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
        ar << r->m_name << static_cast<std::int32_t>(r->m_x) << static_cast<std::int32_t>(r->m_y);
    ar << static_cast<std::int32_t>(network.m_links.GetCount());
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        ar << l->m_routerA->m_name << l->m_routerB->m_name
           << static_cast<std::int32_t>(l->GetDistance())
           << static_cast<std::int32_t>(l->GetSpeed());
    }
}

namespace {
// Room made ahead for the records a file announces, at most this many: a count is only a
// promise until the records are read.
constexpr std::int32_t kReserveLimit = 1 << 20;
} // namespace

void LoadNetwork(CArchive& ar, Network& network)
{
    std::int32_t routerCount = 0;
    ar >> routerCount;
    network.Reserve(network.GetCount() + std::clamp(routerCount, 0, kReserveLimit), 0);
    for (std::int32_t i = 0; i < routerCount; ++i) {
        std::string name;
        std::int32_t x = 0;
        std::int32_t y = 0;
        ar >> name >> x >> y;
        network.AddRouter(name, x, y);
    }

    std::int32_t linkCount = 0;
    ar >> linkCount;
    network.Reserve(0, network.m_links.GetCount() + std::clamp(linkCount, 0, kReserveLimit));
    for (std::int32_t i = 0; i < linkCount; ++i) {
        std::string first;
        std::string second;
        std::int32_t distance = 0;
        std::int32_t speed = 0;
        ar >> first >> second >> distance >> speed;
        Router* a = network.FindRouterByName(first);
        Router* b = network.FindRouterByName(second);
        // A link must join two routers already read.
        if (a == nullptr || b == nullptr)
            throw RouterException(RouterException::LINK_NOT_FOUND);
        network.m_links.AddLink(a, b, speed, distance);
    }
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
        CArchive ar(in);
        LoadNetwork(ar, network);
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
