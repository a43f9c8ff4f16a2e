#pragma once

#include "resources/Resource.h"

#include <optional>
#include <span>

namespace velun {

// Pixels to one pixel of the standard router picture in the large router pictures.
inline constexpr int kLargeScale = 16;

enum class ResourceKind { Bitmap, Cursor, Icon };

// The pixel of a cursor that points at the clicked position.
struct HotSpot {
    int x = 0;
    int y = 0;
    friend bool operator==(const HotSpot&, const HotSpot&) = default;
};

struct ResourceEntry {
    ResourceKind kind;
    int id;
    const char* path; // in the Qt resource system, e.g. ":/bitmaps/router.png"
    HotSpot hotSpot;  // cursors only
};

// Every picture the program loads by id, in no particular order.
std::span<const ResourceEntry> resourceTable() noexcept;

// The entry for an id of the given kind, or nullptr if there is none.
const ResourceEntry* findResource(ResourceKind kind, int id) noexcept;

// Resource paths by id, for QImage, QPixmap or QIcon; nullptr for an unknown id.
const char* bitmapPath(int id) noexcept;
const char* cursorPath(int id) noexcept;
const char* iconPath(int id) noexcept;

// A cursor's hot spot, or nothing for an unknown id.
std::optional<HotSpot> cursorHotSpot(int id) noexcept;

// Makes sure the embedded pictures are registered with the resource system. Linking the
// library already registers them at start-up; calling this as well is harmless.
void initResources();

} // namespace velun
