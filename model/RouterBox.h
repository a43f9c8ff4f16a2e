#pragma once

// Supplies the half extents of the box a router occupies on the canvas. The network asks
// at every hit test, placement check and move check, so a source may change its answer
// (the editor takes them from the router picture it loaded).
class RouterBoxSource {
public:
    virtual ~RouterBoxSource() = default;
    virtual int RouterHalfWidth() const = 0;
    virtual int RouterHalfHeight() const = 0;
};

// A source with fixed half extents; the standard router picture gives 19 by 19.
class FixedRouterBox final : public RouterBoxSource {
public:
    constexpr FixedRouterBox(int halfWidth, int halfHeight)
        : m_halfWidth(halfWidth), m_halfHeight(halfHeight)
    {
    }
    int RouterHalfWidth() const override { return m_halfWidth; }
    int RouterHalfHeight() const override { return m_halfHeight; }

    // 19 by 19, what the standard picture gives; used where no picture is loaded.
    static const FixedRouterBox& Standard();

private:
    int m_halfWidth;
    int m_halfHeight;
};
