/*
 * Finds a picture's Qt resource path, or a cursor's hot spot, from its kind and numeric id. One
 * constant table holds the entries; the path functions and cursorHotSpot each pass a fixed kind to
 * findResource and turn a missing entry into nullptr or an empty optional. Lookups read only the
 * table and need no set-up, but Qt can open the returned paths only while the embedded pictures
 * are registered, which initResources sees to.
 */
#include "VelunResources.h"

#include <QtCore/qglobal.h>

#include <array>

// Q_INIT_RESOURCE declares a function in the current namespace, so it is used out here.
static void registerEmbeddedPictures()
{
    // The argument has to match the name the resource collection was compiled under, or the
    // program does not link.
    Q_INIT_RESOURCE(velun_resources);
}

namespace velun {

namespace {

using enum ResourceKind;

// Kind and id together identify an entry: 128 is both the toolbar bitmap and the main icon. Of two
// entries with the same pair, findResource would return only the first.
constexpr std::array kTable = {
    ResourceEntry{Bitmap, IDB_TOOLBAR, ":/bitmaps/toolbar.png", {}},
    ResourceEntry{Bitmap, IDB_ROUTER, ":/bitmaps/router.png", {}},
    ResourceEntry{Bitmap, IDB_MASK_SELECTED, ":/bitmaps/mask_selected.png", {}},
    ResourceEntry{Bitmap, IDB_MASK_NORMAL, ":/bitmaps/mask_normal.png", {}},
    ResourceEntry{Bitmap, IDB_ROUTER_PRINT, ":/bitmaps/router_print.png", {}},
    ResourceEntry{Bitmap, IDB_MASK_ENDPOINT, ":/bitmaps/mask_endpoint.png", {}},
    ResourceEntry{Bitmap, IDB_LARGE_ROUTER, ":/bitmaps/router_16x.png", {}},
    ResourceEntry{Bitmap, IDB_LARGE_MASK_SELECTED, ":/bitmaps/mask_selected_16x.png", {}},
    ResourceEntry{Bitmap, IDB_LARGE_MASK_NORMAL, ":/bitmaps/mask_normal_16x.png", {}},
    ResourceEntry{Bitmap, IDB_LARGE_ROUTER_PRINT, ":/bitmaps/router_print_16x.png", {}},
    ResourceEntry{Bitmap, IDB_LARGE_MASK_ENDPOINT, ":/bitmaps/mask_endpoint_16x.png", {}},
    ResourceEntry{Bitmap, IDB_HELP_ADD_ROUTER, ":/bitmaps/help_add_router.png", {}},
    ResourceEntry{Bitmap, IDB_HELP_ADD_LINK, ":/bitmaps/help_add_link.png", {}},
    ResourceEntry{Bitmap, IDB_HELP_ROUTE, ":/bitmaps/help_route.png", {}},
    ResourceEntry{Bitmap, IDB_HELP_TABLE, ":/bitmaps/help_table.png", {}},
    ResourceEntry{Cursor, IDC_CURSOR_PICK_FIRST, ":/cursors/pick_first.png", {0, 0}},
    ResourceEntry{Cursor, IDC_CURSOR_PICK_SECOND, ":/cursors/pick_second.png", {0, 0}},
    ResourceEntry{Cursor, IDC_CURSOR_ADD_ROUTER, ":/cursors/add_router.png", {16, 16}},
    ResourceEntry{Icon, IDR_MAINFRAME, ":/icons/velun.png", {}},
    ResourceEntry{Icon, IDR_VELUNTYPE, ":/icons/velun.png", {}},
};

const char* pathOf(ResourceKind kind, int id) noexcept
{
    const ResourceEntry* entry = findResource(kind, id);
    return entry != nullptr ? entry->path : nullptr;
}

} // namespace

std::span<const ResourceEntry> resourceTable() noexcept
{
    return kTable;
}

const ResourceEntry* findResource(ResourceKind kind, int id) noexcept
{
    for (const ResourceEntry& entry : kTable) {
        if (entry.kind == kind && entry.id == id)
            return &entry;
    }
    return nullptr;
}

const char* bitmapPath(int id) noexcept
{
    return pathOf(Bitmap, id);
}

const char* cursorPath(int id) noexcept
{
    return pathOf(Cursor, id);
}

const char* iconPath(int id) noexcept
{
    return pathOf(Icon, id);
}

std::optional<HotSpot> cursorHotSpot(int id) noexcept
{
    const ResourceEntry* entry = findResource(Cursor, id);
    // (0, 0) is a real hot spot, used by both pick cursors, so an unknown id has to give an empty
    // optional rather than a default HotSpot.
    if (entry == nullptr)
        return std::nullopt;
    return entry->hotSpot;
}

void initResources()
{
    registerEmbeddedPictures();
}

} // namespace velun
