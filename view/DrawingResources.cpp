/*
 * Loads the pictures, pens and cursors from the program's resources and reads the router box from
 * the loaded router picture. LoadPictures must come first, because only it calls initResources;
 * LoadCursors may follow or be left out where there is no window system.
 */
#include "view/DrawingResources.h"

#include "resources/Resource.h"
#include "resources/VelunResources.h"

#include <QPixmap>

namespace {

void LoadBitmap(CBitmap& bitmap, unsigned int id)
{
    bitmap.Load(QString::fromLatin1(velun::bitmapPath(static_cast<int>(id))));
}

std::unique_ptr<QCursor> LoadCursor(unsigned int id)
{
    const int cursorId = static_cast<int>(id);
    const char* path = velun::cursorPath(cursorId);
    const QPixmap picture(QString::fromLatin1(path != nullptr ? path : ""));
    // A picture that did not load gives a null cursor, so m_curAddRouter and its companions can be
    // null even after loading.
    if (picture.isNull())
        return nullptr;
    const velun::HotSpot hotSpot = velun::cursorHotSpot(cursorId).value_or(velun::HotSpot{});
    return std::make_unique<QCursor>(picture, hotSpot.x, hotSpot.y);
}

} // namespace

DrawingResources::~DrawingResources()
{
    // Pens, then pictures, the reverse of their declaration.
    m_penHighlight.DeleteObject();
    m_penLink.DeleteObject();
    m_penRubberBand.DeleteObject();
    m_bmpMaskEndpoint.DeleteObject();
    m_bmpMaskSelected.DeleteObject();
    m_bmpMaskNormal.DeleteObject();
    m_bmpRouter.DeleteObject();
    m_bmpRouterPrint.DeleteObject();
}

void DrawingResources::Load()
{
    LoadPictures();
    LoadCursors();
}

void DrawingResources::LoadPictures()
{
    velun::initResources();
    LoadBitmap(m_bmpRouterPrint, IDB_ROUTER_PRINT);
    LoadBitmap(m_bmpRouter, IDB_ROUTER);
    LoadBitmap(m_bmpMaskNormal, IDB_MASK_NORMAL);
    LoadBitmap(m_bmpMaskSelected, IDB_MASK_SELECTED);
    LoadBitmap(m_bmpMaskEndpoint, IDB_MASK_ENDPOINT);

    BITMAP info{};
    m_bmpRouter.GetBitmap(&info);
    m_routerWidth = info.bmWidth;
    m_routerHeight = info.bmHeight;
    // Whole-number halves: a picture 32 wide covers centre - 16 to centre + 15, one 33 wide centre
    // - 16 to centre + 16.
    m_routerHalfWidth = m_routerWidth / 2;
    m_routerHalfHeight = m_routerHeight / 2;

    m_penRubberBand.CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    m_penLink.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_penHighlight.CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
}

void DrawingResources::LoadCursors()
{
    const unsigned int ids[] = {IDC_CURSOR_ADD_ROUTER, IDC_CURSOR_PICK_FIRST,
                                IDC_CURSOR_PICK_SECOND};
    for (int i = 0; i < 3; ++i)
        m_cursors[i] = LoadCursor(ids[i]);
    // Borrowed from m_cursors, which owns them; the indices follow the order of `ids`.
    m_curAddRouter = m_cursors[0].get();
    m_curPickFirst = m_cursors[1].get();
    m_curPickSecond = m_cursors[2].get();
}
