#pragma once

#include "Link.h"
#include "Router.h"

// A walk over a link list that runs a number of links ahead of another walk over the same
// list, asking for the routers of each link it passes, so that the walk behind finds them in
// the processor's caches: the routers of a list lie anywhere in memory, and this way their
// reads overlap rather than follow one another. The walk behind calls Step once for each link
// it takes.
class RoutersAhead {
public:
    // Ahead by `distance` links of a walk from `first`; null runs no walk.
    RoutersAhead(const Link* first, int distance) : m_ahead(first)
    {
        for (int i = 0; i < distance && m_ahead != nullptr; ++i)
            Step();
    }

    [[gnu::always_inline]] void Step()
    {
        if (m_ahead == nullptr)
            return;
        Ask(m_ahead->m_routerA);
        Ask(m_ahead->m_routerB);
        m_ahead = m_ahead->Next();
    }

private:
    // One cache line: the router's first, which holds its index, its state and where its name
    // lies.
    [[gnu::always_inline]] static void Ask(const Router* r) { __builtin_prefetch(r); }

    const Link* m_ahead;
};
