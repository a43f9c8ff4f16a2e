#include "VelunResources.h"

#include <QtCore/qglobal.h>

#include <array>

// Q_INIT_RESOURCE declares a function in the current namespace, so it is used out here.
static void registerEmbeddedPictures()
{
    Q_INIT_RESOURCE(velun_resources);
}

namespace velun {

namespace {

using enum ResourceKind;

constexpr std::array kTable = {
    ResourceEntry{Bitmap, resource_id::Toolbar, ":/bitmaps/toolbar.png", {}},
    ResourceEntry{Bitmap, resource_id::Router, ":/bitmaps/router.png", {}},
    ResourceEntry{Bitmap, resource_id::MaskSelected, ":/bitmaps/mask_selected.png", {}},
    ResourceEntry{Bitmap, resource_id::MaskNormal, ":/bitmaps/mask_normal.png", {}},
    ResourceEntry{Bitmap, resource_id::RouterPrint, ":/bitmaps/router_print.png", {}},
    ResourceEntry{Bitmap, resource_id::MaskEndpoint, ":/bitmaps/mask_endpoint.png", {}},
    ResourceEntry{Bitmap, resource_id::LargeRouter, ":/bitmaps/router_16x.png", {}},
    ResourceEntry{Bitmap, resource_id::LargeMaskSelected, ":/bitmaps/mask_selected_16x.png", {}},
    ResourceEntry{Bitmap, resource_id::LargeMaskNormal, ":/bitmaps/mask_normal_16x.png", {}},
    ResourceEntry{Bitmap, resource_id::LargeRouterPrint, ":/bitmaps/router_print_16x.png", {}},
    ResourceEntry{Bitmap, resource_id::LargeMaskEndpoint, ":/bitmaps/mask_endpoint_16x.png", {}},
    ResourceEntry{Bitmap, resource_id::HelpAddRouter, ":/bitmaps/help_add_router.png", {}},
    ResourceEntry{Bitmap, resource_id::HelpAddLink, ":/bitmaps/help_add_link.png", {}},
    ResourceEntry{Bitmap, resource_id::HelpRoute, ":/bitmaps/help_route.png", {}},
    ResourceEntry{Bitmap, resource_id::HelpTable, ":/bitmaps/help_table.png", {}},
    ResourceEntry{Cursor, resource_id::CursorPickFirst, ":/cursors/pick_first.png", {0, 0}},
    ResourceEntry{Cursor, resource_id::CursorPickSecond, ":/cursors/pick_second.png", {0, 0}},
    ResourceEntry{Cursor, resource_id::CursorAddRouter, ":/cursors/add_router.png", {16, 16}},
    ResourceEntry{Icon, resource_id::ApplicationIcon, ":/icons/velun.png", {}},
    ResourceEntry{Icon, resource_id::DocumentIcon, ":/icons/velun.png", {}},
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
    if (entry == nullptr)
        return std::nullopt;
    return entry->hotSpot;
}

void initResources()
{
    registerEmbeddedPictures();
}

} // namespace velun
