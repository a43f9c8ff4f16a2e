#pragma once

#include "Link.h"

#include <memory>

class Network;
class Router;

// A link taken out of its list by LinkList::DetachLink: owned here until it is put back,
// with the 1-based place it had in the list.
struct DetachedLink {
    std::unique_ptr<Link> link;
    int position = 0;
};

// The links of one network, newest first; lookups return the first match in that order.
// Owns every link. Embedded in its Network and reaches it through `m_network`.
class LinkList {
public:
    LinkList() = default;
    ~LinkList();

    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;

    // Throws LinkException LINK_EXISTS, SELF_LINK or INVALID_SPEED, in that order of
    // checking, and then leaves the list unchanged.
    void AddLink(Router* a, Router* b, int speed, int distance);
    // `link` must belong to this list.
    void RemoveLink(Link* link);

    Link* FindLink(const Router* p, const Router* q) const;
    Link* FindLinkOf(const Router* r) const;
    Link* LinkAt(int x, int y) const;

    int GetCount() const { return m_count; }
    Link* GetFirstLink() const { return m_head.get(); }

    // Taking a link out whole and putting it back where it was (LinkListDetach.cpp). Each drops
    // the routing caches afterwards, as RemoveLink and AddLink do. ReinsertLink expects the
    // list as it was just after the link was taken out.
    DetachedLink DetachLink(Link* link);
    void ReinsertLink(DetachedLink detached);

    int m_count = 0;
    std::unique_ptr<Link> m_head;
    Network* m_network = nullptr;

private:
    // The one way in and out of the chain for DetachLink and ReinsertLink.
    std::unique_ptr<Link> UnchainLink(std::unique_ptr<Link>& slot);
    void ChainLink(std::unique_ptr<Link>& slot, std::unique_ptr<Link> link);
};
