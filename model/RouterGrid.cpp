#include "RouterGrid.h"

#include "Router.h"

#include <algorithm>

void RouterGrid::Insert(Router* router)
{
    Cell& cell =
        m_cells[CellKey(std::int64_t{router->m_x} >> kShift, std::int64_t{router->m_y} >> kShift)];
    if (cell.empty())
        cell.reserve(4); // cells usually hold a few routers: spare them growing one by one
    cell.push_back({router->m_x, router->m_y, router});
}

void RouterGrid::Remove(const Router* router)
{
    EraseFromCell(
        m_cells, CellKey(std::int64_t{router->m_x} >> kShift, std::int64_t{router->m_y} >> kShift),
        [router](const Entry& e) { return e.router == router; });
}
