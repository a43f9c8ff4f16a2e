#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Link;
class LinkList;
class Router;

// The direct link weights of a network as lists: for each router index i (1..n), the
// routers linked to it and the weight of each link. Holds O(n + links) numbers, unlike the
// n x n CostMatrix, and answers the same question: a router not in i's list is at
// INFINITE_COST from i. Copies the weights; keeps no pointer into the network.
class LinkCosts {
public:
    struct Arc {
        std::int32_t to;
        float weight;
    };
    // One link that routing uses, as read from the list.
    struct Ends {
        std::int32_t a;
        std::int32_t b;
        float weight;
    };
    // The memory of lists no longer needed, for the next ones to be built in: large lists
    // are built much faster in memory already in use than in fresh pages.
    struct Storage {
        std::vector<std::int32_t> start;
        std::vector<Arc> arcs;
        std::vector<Ends> ends; // scratch of the construction
    };

    explicit LinkCosts(int n = 0);
    // The links from `first` along the link list that routing uses (Link::Carries): a link
    // that is down, or has a router that is down, is left out as if it were not there. Every
    // end's m_index must be in 1..n.
    LinkCosts(int n, const Link* first);
    // The same for the links of `list` and the routers by index `routers` (index 0 unused,
    // n = routers.size() - 1), knowing, unless `anyDown`, that no link or router is down (then
    // every link is used, and the lists take their lengths from the routers' link counts),
    // built in `storage`; its scratch is handed back in `storage`.
    LinkCosts(const std::vector<Router*>& routers, const LinkList& list, bool anyDown,
              Storage& storage);
    // The same with router index i standing as number `number[i]` (1..n, each once) in the
    // lists: From(number[i]) holds i's links, each leading to the number of the other end.
    // `numberOfSlot` gives the same numbers by the routers' slots in their pool
    // (PoolOf<Router>::SlotOf), so that the links' ends are numbered without reading them.
    LinkCosts(const std::vector<Router*>& routers, const LinkList& list, bool anyDown,
              Storage& storage, const std::int32_t* number, const std::int32_t* numberOfSlot);
    // The same with the links for which `uses` is true.
    LinkCosts(int n, const Link* first, const std::function<bool(const Link&)>& uses);

    // Hands over the lists' memory; the lists are left empty.
    void ReleaseInto(Storage& storage);

    int Size() const { return m_n; }
    // Arcs in all the lists: each link that routing uses twice, once from each end.
    std::size_t ArcCount() const { return m_arcs.size(); }
    // The links of router i in link-list order, each seen from i.
    std::span<const Arc> From(int i) const
    {
        return {m_arcs.data() + m_start[static_cast<std::size_t>(i)],
                m_arcs.data() + m_start[static_cast<std::size_t>(i) + 1]};
    }
    // The weight of the link joining i and j, INFINITE_COST if there is none.
    float At(int i, int j) const;
    // Every arc, router 1's first.
    std::span<const Arc> AllArcs() const { return m_arcs; }
    // Whether some link weighs less than zero (only a file can bring negative distances).
    bool HasNegativeWeight() const { return m_negative; }
    // The most links that any set of distinct links can have whose weights add up to no
    // more than `total`: how many of the lightest links fit in it. Sorts the weights the
    // first time it is asked.
    int MostLinksWithin(double total) const;

private:
    template <class Uses, class Number>
    void Fill(const Link* first, std::size_t links, Uses uses, Number number,
              std::vector<Ends>& ends);
    template <class Number>
    void Fill(const std::vector<Router*>& routers, const LinkList& list, bool anyDown,
              Number number, Storage& storage);
    // With router i's arc count in m_start[i + 1]: turns the counts into starts and puts in the
    // arcs of every link that eachLink(put) gives as put(a, b, weight), in list order.
    template <class EachLink> void Place(EachLink eachLink);
    // Every link of the list, each list as long as its router's link count; false, with the
    // starts left zero, when a count is unknown or the counts do not add up.
    template <class Number>
    bool FillByCounts(const std::vector<Router*>& routers, const LinkList& list, Number number);

    int m_n = 0;
    // Router i's arcs are m_arcs[m_start[i] .. m_start[i + 1]).
    std::vector<std::int32_t> m_start;
    std::vector<Arc> m_arcs;
    bool m_negative = false;
    // The weights of all links from the lightest, summed up to each, once asked for.
    mutable std::vector<double> m_lightestSums;
};
