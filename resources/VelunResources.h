#pragma once

#include <optional>
#include <span>

namespace velun {

// Numeric ids by which the program asks for its pictures. Bitmaps, cursors and icons are
// separate kinds, so the same number may stand for one of each.
namespace resource_id {
inline constexpr int Toolbar = 128;
inline constexpr int Router = 131;
inline constexpr int MaskSelected = 132;
inline constexpr int MaskNormal = 133;
inline constexpr int RouterPrint = 150;
inline constexpr int MaskEndpoint = 151;
inline constexpr int HelpAddRouter = 154;
inline constexpr int HelpAddLink = 155;
inline constexpr int HelpRoute = 156;
inline constexpr int HelpTable = 157;

// The router picture, its printing picture and its masks drawn kLargeScale times larger, for
// zoomed and high-density screens; each pairs with the others as the standard ones do.
inline constexpr int LargeRouter = 231;
inline constexpr int LargeMaskSelected = 232;
inline constexpr int LargeMaskNormal = 233;
inline constexpr int LargeRouterPrint = 250;
inline constexpr int LargeMaskEndpoint = 251;

inline constexpr int CursorPickFirst = 134;
inline constexpr int CursorPickSecond = 135;
inline constexpr int CursorAddRouter = 137;

inline constexpr int ApplicationIcon = 128;
inline constexpr int DocumentIcon = 129;
} // namespace resource_id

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
