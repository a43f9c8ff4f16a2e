// Networks freed on a thread of their own.
#include "document/NetworkDisposer.h"
#include "model/BlockPool.h"
#include "model/Network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A network of `routers` routers in rows, each linked to the one before: at least two slabs
// of routers and of links, so that freeing it gives memory back.
std::unique_ptr<Network> Rows(int routers)
{
    auto net = std::make_unique<Network>();
    Router* before = nullptr;
    for (int i = 0; i < routers; ++i) {
        Router* r = net->AddRouter("R" + std::to_string(i), 40 * (i % 500), 40 * (i / 500));
        if (before != nullptr)
            net->m_links.AddLink(before, r, 1, 1);
        before = r;
    }
    return net;
}

TEST(NetworkDisposer, FreesWhatItIsGivenByWaitOrAtTheLatestWhenDestroyed)
{
    constexpr int kRouters = 80000;
    const std::size_t routersBefore = Router::HeldPoolBytes();
    const std::size_t linksBefore = Link::HeldPoolBytes();
    // Freeing a network hands back every slab it took but the one empty slab that a pool
    // keeps back for the next objects.
    static_assert(kRouters * sizeof(Link) > 3 * BlockPool::kSlabBytes / 2);
    const auto freed = [&] {
        return Router::HeldPoolBytes() <= routersBefore + BlockPool::kSlabBytes &&
               Link::HeldPoolBytes() <= linksBefore + BlockPool::kSlabBytes;
    };
    {
        NetworkDisposer disposer;
        disposer.Wait(); // nothing to wait for
        disposer.Dispose(Rows(kRouters));
        disposer.Dispose(nullptr);
        disposer.Wait();
        EXPECT_TRUE(freed());

        // Given two at once and destroyed without waiting.
        disposer.Dispose(Rows(kRouters / 2));
        disposer.Dispose(Rows(kRouters / 2));
    }
    EXPECT_TRUE(freed());
}

} // namespace
