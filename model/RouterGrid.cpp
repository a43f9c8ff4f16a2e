#include "RouterGrid.h"

#include "Router.h"

#include <cstring>

std::size_t RouterGrid::HomesFor(std::size_t routers)
{
    return std::max(kMinHomes, routers / kLoadUsed * kLoadOf +
                                   (routers % kLoadUsed * kLoadOf + kLoadUsed - 1) / kLoadUsed);
}

void RouterGrid::Clear()
{
    m_slots = std::vector<Slot>();
    m_homes = 0;
    m_count = 0;
}

void RouterGrid::Reserve(std::size_t routers)
{
    if (routers > MaxLoad())
        Rebuild(HomesFor(routers));
}

void RouterGrid::Rebuild(std::size_t homes)
{
    // The routers keep their order, so each goes at its home or just after the one before,
    // whichever comes later. A first pass finds how far past the last home that reaches.
    std::size_t needed = 0;
    for (const Slot& slot : m_slots)
        if (slot.router != 0)
            needed = std::max(HomeOf(OrderOf(slot), homes), needed) + 1;
    // A little room past the last home, and as much again as the routers already reach past
    // it, so that a crowd there does not make the table rebuilt at every insert.
    const std::size_t past = needed > homes ? needed - homes : 0;
    std::vector<Slot> slots(homes + 2 * past + 16 + homes / 256, Slot{0, 0, 0});
    std::size_t next = 0;
    for (const Slot& slot : m_slots)
        if (slot.router != 0) {
            next = std::max(HomeOf(OrderOf(slot), homes), next);
            slots[next++] = slot;
        }
    m_slots = std::move(slots);
    m_homes = homes;
}

void RouterGrid::Insert(Router* router)
{
    if (m_count >= MaxLoad())
        Rebuild(std::max(HomesFor(m_count + 1), m_homes + m_homes / 2));
    const std::uint64_t order = OrderOfCell(router->m_x >> kShift, router->m_y >> kShift);
    for (;;) {
        // Before the routers of the same cell, and the rest of the run moves up a slot.
        const std::size_t at = FirstFrom(order);
        std::size_t free = at;
        while (free < m_slots.size() && m_slots[free].router != 0)
            ++free;
        if (free == m_slots.size()) {
            // The run reaches the end of the table: more room there, and again.
            Rebuild(m_homes);
            continue;
        }
        std::memmove(&m_slots[at + 1], &m_slots[at], (free - at) * sizeof(Slot));
        m_slots[at] = Slot{router->m_x, router->m_y, PoolOf<Router>::NumberOf(router)};
        ++m_count;
        return;
    }
}

void RouterGrid::Remove(const Router* router)
{
    if (m_count == 0)
        return;
    const std::uint64_t order = OrderOfCell(router->m_x >> kShift, router->m_y >> kShift);
    const std::uint32_t number = PoolOf<Router>::NumberOf(router);
    const std::size_t end = m_slots.size();
    std::size_t at = FirstFrom(order);
    while (at < end && m_slots[at].router != number) {
        if (m_slots[at].router == 0 || OrderOf(m_slots[at]) != order)
            return; // not in the grid
        ++at;
    }
    if (at == end)
        return;
    // The routers after it that are past their home move back a slot, up to the first free
    // slot or router at its home: no gap then lies between a router and its home.
    std::size_t last = at + 1;
    while (last < end && m_slots[last].router != 0 &&
           HomeOf(OrderOf(m_slots[last]), m_homes) < last)
        ++last;
    std::memmove(&m_slots[at], &m_slots[at + 1], (last - at - 1) * sizeof(Slot));
    m_slots[last - 1] = Slot{0, 0, 0};
    --m_count;
    // Well below the load the table was made for: a smaller one, so that memory follows
    // the routers there are.
    if (m_homes > kMinHomes && m_count < MaxLoad() / 4)
        Rebuild(m_count == 0 ? kMinHomes : HomesFor(m_count * 2));
}
