#include "RouterGrid.h"

void RouterGrid::Insert(Router* router)
{
    Router* first = m_firsts.Find(CellTraits::KeyOf(*router));
    router->m_nextInCell = first;
    if (first != nullptr)
        m_firsts.Replace(first, router);
    else
        m_firsts.Insert(router);
}

void RouterGrid::Remove(const Router* router)
{
    Router* first = m_firsts.Find(CellTraits::KeyOf(*router));
    if (first == router) {
        if (router->m_nextInCell != nullptr)
            m_firsts.Replace(router, router->m_nextInCell);
        else
            m_firsts.Erase(router);
    } else {
        Router* before = first;
        while (before != nullptr && before->m_nextInCell != router)
            before = before->m_nextInCell;
        if (before == nullptr)
            return;
        before->m_nextInCell = router->m_nextInCell;
    }
    const_cast<Router*>(router)->m_nextInCell = nullptr;
}
