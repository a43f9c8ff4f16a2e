#pragma once

#include "framework/gdi/CGdiObject.h"
#include "framework/gdi/GdiTypes.h"

#include <QImage>
#include <QString>

class CDC;

// A picture: owns one QImage, kept in the format it was loaded in until something draws into
// it, when it becomes Format_RGB32. Wherever it is shown or blitted, a 1-bit picture shows
// its clear bits (index 0) black and its set bits white, whatever its colour table says;
// indexed pictures show their table's colours. A CDC that has the bitmap selected draws into
// it, so the bitmap must outlive that selection.
class CBitmap : public CGdiObject {
public:
    CBitmap() = default;

    // Reads a picture from a file or a Qt resource path (":/bitmaps/router.png"). On failure
    // the bitmap is left empty and false is returned.
    bool Load(const QString& path);

    // Takes `image` as the picture; false (and empty) if the image is null.
    bool Attach(QImage image);

    // A black Format_RGB32 picture of the given size. `pDC` may be null; it is not kept.
    bool CreateCompatibleBitmap(CDC* pDC, int width, int height);

    // Width and height; (0, 0) when empty.
    CSize GetSize() const;

    // Fills `pBitmap` with the picture's size and layout; returns the number of bytes
    // written, 0 when the bitmap is empty or `pBitmap` is null. bmBits is always null.
    int GetBitmap(BITMAP* pBitmap) const;

    bool DeleteObject() override;
    bool IsCreated() const override { return !m_image.isNull(); }

    // The picture as stored.
    const QImage& GetImage() const { return m_image; }

private:
    friend class CDC;

    QImage m_image;
};
