#include "RouterGrid.h"

#include "Router.h"

#include <algorithm>

void RouterGrid::Insert(Router* router)
{
    Cell& cell =
        m_cells[Key(std::int64_t{router->m_x} >> kShift, std::int64_t{router->m_y} >> kShift)];
    if (cell.empty())
        cell.reserve(4); // cells usually hold a few routers: spare them growing one by one
    cell.push_back({router->m_x, router->m_y, router});
}

void RouterGrid::Remove(const Router* router)
{
    const auto it = m_cells.find(
        Key(std::int64_t{router->m_x} >> kShift, std::int64_t{router->m_y} >> kShift));
    if (it == m_cells.end())
        return;
    Cell& cell = it->second;
    const auto found = std::find_if(cell.begin(), cell.end(),
                                    [router](const Entry& e) { return e.router == router; });
    if (found == cell.end())
        return;
    *found = cell.back();
    cell.pop_back();
    if (cell.empty())
        m_cells.erase(it);
}
