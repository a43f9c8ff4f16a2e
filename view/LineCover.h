#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

// How many one-pixel lines set each pixel of a picture, for the static layer: a moved line is
// taken off and put back where it now stands, and a pixel shows a line while its count is
// above 0, whatever the order the lines came and went in.
class LineCover {
public:
    // Every pixel of a picture of `size` at 0.
    void Reset(QSize size);
    // Forgets the counts.
    void Clear();
    // Adds `add` (modulo 2^32: ~0 takes one off) to each pixel of the one-pixel line from
    // pixel `from` to pixel `to`, as the picture's own line drawing sets them.
    void Count(QPoint from, QPoint to, std::uint32_t add);
    // The counts of row `y`, one per pixel.
    const std::uint32_t* Row(int y) const
    {
        return m_counts.data() + static_cast<std::size_t>(y) * Width();
    }

private:
    std::size_t Width() const { return static_cast<std::size_t>(m_size.width()); }

    QSize m_size;
    std::vector<std::uint32_t> m_counts;
};
