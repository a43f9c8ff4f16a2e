/*
 * Keeps one counter per pixel, row after row, which Count changes along a line's pixels; Reset
 * must size the counters first.
 */
#include "view/LineCover.h"

#include "framework/gdi/Raster.h"

void LineCover::Reset(QSize size)
{
    m_size = size;
    m_counts.assign(
        static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()), 0);
}

void LineCover::Clear()
{
    m_size = QSize();
    m_counts.clear();
}

void LineCover::Count(QPoint from, QPoint to, std::uint32_t add)
{
    velun::gdi::ForEachLinePixel(velun::gdi::WalkLine(m_size, from, to, 1), [&](int x, int y) {
        // Unsigned addition wraps: 1 + 0xFFFFFFFF gives 0.
        m_counts[static_cast<std::size_t>(y) * Width() + static_cast<std::size_t>(x)] += add;
    });
}
