#include "LinkList.h"

#include "LinkException.h"
#include "Network.h"

#include <utility>

LinkList::~LinkList()
{
    // Unchain front to back so a long list is not destroyed recursively.
    while (m_head)
        m_head = std::move(m_head->m_next);
}

void LinkList::AddLink(Router* a, Router* b, int speed, int distance)
{
    if (FindLink(a, b) != nullptr)
        throw LinkException(LinkException::LINK_EXISTS);
    auto link = std::make_unique<Link>(this, a, b, speed, distance);
    link->m_next = std::move(m_head);
    m_head = std::move(link);
    ++m_count;
    if (m_network != nullptr)
        m_network->InvalidateRouting();
}

void LinkList::RemoveLink(Link* link)
{
    std::unique_ptr<Link>* slot = &m_head;
    while (*slot && slot->get() != link)
        slot = &(*slot)->m_next;
    if (!*slot)
        return;
    std::unique_ptr<Link> removed = std::move(*slot);
    *slot = std::move(removed->m_next);
    removed.reset();
    --m_count;
    if (m_network != nullptr)
        m_network->InvalidateRouting();
}

Link* LinkList::FindLink(const Router* p, const Router* q) const
{
    for (Link* link = m_head.get(); link != nullptr; link = link->Next()) {
        if ((link->m_routerA == p && link->m_routerB == q) ||
            (link->m_routerA == q && link->m_routerB == p))
            return link;
    }
    return nullptr;
}

Link* LinkList::FindLinkOf(const Router* r) const
{
    for (Link* link = m_head.get(); link != nullptr; link = link->Next()) {
        if (link->m_routerA == r || link->m_routerB == r)
            return link;
    }
    return nullptr;
}

Link* LinkList::LinkAt(int x, int y) const
{
    for (Link* link = m_head.get(); link != nullptr; link = link->Next()) {
        if (link->HitTest(x, y))
            return link;
    }
    return nullptr;
}
