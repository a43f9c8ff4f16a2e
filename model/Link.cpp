#include "Link.h"

#include "BlockPool.h"
#include "LinkException.h"
#include "LinkList.h"
#include "Network.h"
#include "Router.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

float LinkWeight(int distance, int speed)
{
    return static_cast<float>(static_cast<double>(distance) / static_cast<double>(speed));
}

Link::Link(Router* a, Router* b, int speed, int distance)
    : NetworkObject(Kind::Link), m_speed(speed), m_distance(distance), m_routerA(a), m_routerB(b)
{
    if (a == b)
        throw LinkException(LinkException::SELF_LINK);
    if (speed <= 0)
        throw LinkException(LinkException::INVALID_SPEED);
    UpdateWeight();
}

bool Link::Move(int, int)
{
    return false;
}

std::string Link::GetLabel() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%d km, %d kbps", m_distance, m_speed);
    return text;
}

std::string Link::GetKind() const
{
    return "Link";
}

bool Link::Carries() const
{
    return !IsDown() && !m_routerA->IsDown() && !m_routerB->IsDown();
}

void Link::SetDistance(int distance)
{
    m_distance = distance;
    UpdateWeight();
    InvalidateRouting();
}

void Link::SetSpeed(int speed)
{
    if (speed <= 0)
        throw LinkException(LinkException::INVALID_SPEED);
    m_speed = speed;
    UpdateWeight();
    InvalidateRouting();
}

void Link::UpdateWeight()
{
    m_weight = LinkWeight(m_distance, m_speed);
}

LinkList* Link::List() const
{
    return m_routerA->m_network != nullptr ? &m_routerA->m_network->m_links : nullptr;
}

void Link::InvalidateRouting()
{
    if (m_routerA->m_network != nullptr)
        m_routerA->m_network->InvalidateRouting();
}

void* Link::operator new(std::size_t size)
{
    return PoolOf<Link>::Allocate(size);
}

void Link::operator delete(void* block, std::size_t size) noexcept
{
    PoolOf<Link>::Free(block, size);
}

std::size_t Link::HeldPoolBytes()
{
    return PoolOf<Link>::HeldBytes();
}

namespace {
// Truncates toward zero; the values here stay far inside the 64-bit range.
std::int64_t Truncate(double v)
{
    return static_cast<std::int64_t>(std::trunc(v));
}
} // namespace

float Link::Slope() const
{
    const std::int64_t dx = std::int64_t{m_routerB->m_x} - m_routerA->m_x;
    const std::int64_t dy = std::int64_t{m_routerB->m_y} - m_routerA->m_y;
    return dx == 0 ? 999999.0f
                   : static_cast<float>(static_cast<double>(dy) / static_cast<double>(dx));
}

namespace {
// The slope truncated to an integer is at most 1 in magnitude exactly when |s| < 2.
bool IsShallow(float slope)
{
    return std::fabs(slope) < 2.0f;
}

// Where a shallow link's line is at x, and a steep link's at y, as HitTest computes it.
std::int64_t LineY(std::int64_t x, std::int64_t ax, std::int64_t ay, float slope)
{
    return Truncate(static_cast<double>(x - ax) * static_cast<double>(slope) +
                    static_cast<double>(ay));
}

std::int64_t LineX(std::int64_t y, std::int64_t ax, std::int64_t ay, float slope)
{
    return Truncate(static_cast<double>(y - ay) / static_cast<double>(slope) +
                    static_cast<double>(ax));
}

constexpr std::int64_t kTolerance = 10;
} // namespace

bool Link::HitTest(int x, int y) const
{
    const std::int64_t ax = m_routerA->m_x;
    const std::int64_t ay = m_routerA->m_y;
    const std::int64_t bx = m_routerB->m_x;
    const std::int64_t by = m_routerB->m_y;
    const float slope = Slope();
    if (IsShallow(slope)) {
        if (x < std::min(ax, bx) || x > std::max(ax, bx))
            return false;
        const std::int64_t yl = LineY(x, ax, ay, slope);
        return yl - kTolerance <= y && y <= yl + kTolerance;
    }
    if (y < std::min(ay, by) || y > std::max(ay, by))
        return false;
    const std::int64_t xl = LineX(y, ax, ay, slope);
    return xl - kTolerance <= x && x <= xl + kTolerance;
}

CanvasRect Link::HitBounds() const
{
    const std::int64_t ax = m_routerA->m_x;
    const std::int64_t ay = m_routerA->m_y;
    const std::int64_t bx = m_routerB->m_x;
    const std::int64_t by = m_routerB->m_y;
    const float slope = Slope();
    // The line HitTest follows is monotonic along the dominant axis (every step of its
    // computation rounds monotonically), so between the ends it stays between its values
    // at A and at B. One more pixel covers any difference in rounding.
    constexpr std::int64_t kMargin = kTolerance + 1;
    CanvasRect box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    if (IsShallow(slope)) {
        const std::int64_t yb = LineY(bx, ax, ay, slope);
        box.top = std::min({box.top, ay - kMargin, yb - kMargin});
        box.bottom = std::max({box.bottom, ay + kMargin, yb + kMargin});
    } else {
        const std::int64_t xb = LineX(by, ax, ay, slope);
        box.left = std::min({box.left, ax - kMargin, xb - kMargin});
        box.right = std::max({box.right, ax + kMargin, xb + kMargin});
    }
    return box;
}

// Every byte of a link counts millions of times over in a large network.
static_assert(sizeof(void*) != 8 || sizeof(Link) == 44, "Link grew");
