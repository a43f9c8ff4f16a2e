/*
 * Checks the embedded pictures of the program: first that ids resolve to paths and the paths to
 * decodable images identical to the files on disk, then that formats, masks, cursors, toolbar,
 * help pictures and icon have the pixel structure drawing relies on. Lookups through the velun
 * functions feed loadPath, and a failed lookup or load shows up as a null image, which a size or
 * null check is meant to catch before pixels are read. Pixel checks work on colours with the alpha
 * byte removed, so AND and XOR can be computed directly on them. The black area of the normal
 * mask, wrapped in Silhouette, is the shared reference that the other router pictures and masks
 * are measured against.
 */
#include "resources/VelunResources.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Colours without their alpha byte, so that they can be combined bit by bit.
constexpr QRgb plain(int red, int green, int blue)
{
    // qRgb sets alpha to 255. Left in place, XOR of two opaque colours would cancel it to 0 and
    // the result would never equal an opaque expected colour.
    return qRgb(red, green, blue) & RGB_MASK;
}

constexpr QRgb kBlack = plain(0, 0, 0);
constexpr QRgb kWhite = plain(255, 255, 255);
constexpr QRgb kSilver = plain(192, 192, 192);
constexpr QRgb kTeal = plain(0, 128, 128);
constexpr QRgb kLime = plain(0, 255, 0);
constexpr QRgb kRed = plain(255, 0, 0);

// These entries keep alpha 255, unlike the constants above, because they are compared whole with
// colour table entries of opaque images.
const QList<QRgb> kClassicPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// A null path, which the lookups return for an unknown id, becomes a null image, so callers have a
// single failure state to check.
QImage loadPath(const char* path)
{
    return path != nullptr ? QImage(QString::fromLatin1(path)) : QImage();
}

QImage loadBitmap(int bitmapId)
{
    return loadPath(velun::bitmapPath(bitmapId));
}

// The colour of a pixel without its alpha byte.
QRgb rgb(const QImage& image, int x, int y)
{
    // Coordinates must lie within the image; Silhouette checks the bounds before it calls this.
    return image.pixel(x, y) & RGB_MASK;
}

// Weighted brightness from 0 to 255: the weights add up to 1000, so a grey maps to its own level,
// 192 to 192, while teal (0, 128, 128) gives 89728 / 1000 = 89.
int lightness(QRgb colour)
{
    return (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour)) / 1000;
}

// Six hex digits padded with zeros, so teal reads #008080. Comparing these strings instead of the
// numbers makes a failure message show readable colours.
std::string describe(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour & RGB_MASK, 6, 16, QLatin1Char('0')).toStdString();
}

// Where the router is: the black pixels of the normal mask.
class Silhouette {
public:
    // Any image can serve as the mask, and coordinates are then in that image's own pixels; the
    // large pictures use this with their own normal mask.
    explicit Silhouette(const QImage& mask) : mask_(mask) {}

    bool inside(int x, int y) const
    {
        // Positions beyond the image count as outside, which lets callers probe neighbours at -1
        // or at the width without checks of their own. The bounds must be tested before the pixel
        // is read.
        return x >= 0 && y >= 0 && x < mask_.width() && y < mask_.height() &&
               rgb(mask_, x, y) == kBlack;
    }

    // Outside, touching the silhouette sideways or corner to corner.
    bool onOutline(int x, int y) const
    {
        // A pixel of the silhouette is never its own outline, so the two areas do not overlap.
        if (inside(x, y))
            return false;
        // Looks at the 3 by 3 block around the pixel. The centre is included but is already known
        // to be outside, so it cannot cause a match.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (inside(x + dx, y + dy))
                    return true;
            }
        }
        return false;
    }

private:
    QImage mask_;
};

// If the mask fails to load, the image has no pixels and inside() is false everywhere, so users
// also need a check that the silhouette is not empty.
Silhouette routerSilhouette()
{
    return Silhouette(loadBitmap(IDB_MASK_NORMAL));
}

// ---------------------------------------------------------------------------------------------

TEST(ResourceLoading, RouterPictureLoadsWithTheSizeAndHalvesTheViewUses)
{
    velun::initResources();
    velun::initResources(); // registering twice must not hurt
    ASSERT_STREQ(velun::bitmapPath(IDB_ROUTER), ":/bitmaps/router.png");
    const QImage router(QStringLiteral(":/bitmaps/router.png"));
    ASSERT_FALSE(router.isNull());
    EXPECT_EQ(router.width(), 39);
    EXPECT_EQ(router.height(), 38);
    // Both halves are 19 although the sides differ, because 39 / 2 rounds down.
    EXPECT_EQ(router.width() / 2, 19);
    EXPECT_EQ(router.height() / 2, 19);
}

TEST(ResourceLoading, LookupsKeepKindsApartAndRejectUnknownIds)
{
    // Id 128 is both a bitmap and an icon, so an id identifies a picture only together with its
    // kind. The literal number also pins the value of the id.
    EXPECT_STREQ(velun::bitmapPath(128), ":/bitmaps/toolbar.png");
    EXPECT_STREQ(velun::iconPath(128), ":/icons/velun.png");
    EXPECT_STREQ(velun::iconPath(IDR_VELUNTYPE), velun::iconPath(IDR_MAINFRAME));
    // An id that is valid for one kind must not be found under another.
    EXPECT_EQ(velun::cursorPath(IDB_ROUTER), nullptr);
    EXPECT_EQ(velun::bitmapPath(IDC_CURSOR_ADD_ROUTER), nullptr);
    EXPECT_EQ(velun::bitmapPath(130), nullptr);
    EXPECT_EQ(velun::iconPath(131), nullptr);
    EXPECT_FALSE(velun::cursorHotSpot(IDB_ROUTER).has_value());
    EXPECT_EQ(velun::findResource(velun::ResourceKind::Bitmap, -1), nullptr);
}

TEST(ResourceLoading, EveryCommittedPictureIsEmbeddedAndListed)
{
    for (const velun::ResourceEntry& entry : velun::resourceTable()) {
        SCOPED_TRACE(entry.path);
        EXPECT_FALSE(loadPath(entry.path).isNull());
        // Compares addresses, not contents: the lookup has to return the table's own entry. Two
        // entries with the same kind and id would fail here, since one result cannot be equal to
        // both.
        EXPECT_EQ(velun::findResource(entry.kind, entry.id), &entry);
    }

    // The loop above goes from the table to the pictures; this one goes from the files on disk
    // back to the table, so a file that was added but not listed is noticed.
    const QDir folder(QStringLiteral(VELUN_RESOURCES_DIR));
    int files = 0;
    for (QDirIterator it(folder.path(), {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        // The path below the folder is also the resource path: bitmaps/router.png becomes
        // :/bitmaps/router.png.
        const QString embedded = QStringLiteral(":/") + folder.relativeFilePath(file);
        SCOPED_TRACE(embedded.toStdString());
        ++files;
        bool listed = false;
        for (const velun::ResourceEntry& entry : velun::resourceTable())
            listed = listed || embedded == QLatin1String(entry.path);
        EXPECT_TRUE(listed);
        const QImage committed(file);
        const QImage loaded(embedded);
        // Format and colour table are compared separately from the pixels, so a failure tells
        // which of them changed on the way into the program.
        EXPECT_EQ(loaded.format(), committed.format());
        EXPECT_EQ(loaded.colorTable(), committed.colorTable());
        EXPECT_TRUE(loaded == committed);
    }
    // Without a fixed count, an empty or wrong folder would pass because the loop body never runs.
    // Adding a picture means raising this number and adding a FormatCase below.
    EXPECT_EQ(files, 19);
}

// ---------------------------------------------------------------------------------------------
// Pixel formats: what each file must decode to.

enum class Storage { TrueColour, OneBit, SixteenColours, IndexedWithAlpha };

struct FormatCase {
    velun::ResourceKind kind;
    int id;
    int width;
    int height;
    // Selects which set of format checks the switch below applies to the decoded image.
    Storage storage;
};

// GoogleTest finds this overload through the parameter's type and uses it to name the case in its
// output; otherwise it would print the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << "id " << c.id;
}

class PictureFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormat, DecodesToTheStoredSizeDepthAndColours)
{
    const FormatCase& c = GetParam();
    const velun::ResourceEntry* entry = velun::findResource(c.kind, c.id);
    // Has to stop the test, because the entry is dereferenced on the next line.
    ASSERT_NE(entry, nullptr);
    const QImage image = loadPath(entry->path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);

    switch (c.storage) {
    case Storage::TrueColour:
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_FALSE(image.hasAlphaChannel());
        break;
    case Storage::OneBit:
        EXPECT_EQ(image.format(), QImage::Format_Mono);
        EXPECT_EQ(image.depth(), 1);
        // The order matters as well as the colours: index 0 must be black and index 1 white.
        EXPECT_EQ(image.colorTable(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        break;
    case Storage::SixteenColours:
        // QImage has no four-bit format, so such a file decodes to eight bits per pixel. The limit
        // on the number of colours is what shows it is a sixteen-colour picture.
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 16);
        // Goes through the table rather than the pixels, so a stray colour fails even if no pixel
        // uses it.
        for (QRgb colour : image.colorTable())
            EXPECT_TRUE(kClassicPalette.contains(colour)) << describe(colour);
        break;
    case Storage::IndexedWithAlpha:
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 256);
        // For an indexed image the transparency sits in the alpha of its colour table entries.
        EXPECT_TRUE(image.hasAlphaChannel());
        break;
    }
}

using enum velun::ResourceKind;

// The large pictures are 16 times the standard ones in both directions: 39 * 16 = 624 and 38 * 16
// = 608.
INSTANTIATE_TEST_SUITE_P(
    AllPictures, PictureFormat,
    ::testing::Values(
        FormatCase{Bitmap, IDB_ROUTER, 39, 38, Storage::TrueColour},
        FormatCase{Bitmap, IDB_ROUTER_PRINT, 39, 38, Storage::OneBit},
        FormatCase{Bitmap, IDB_MASK_NORMAL, 39, 38, Storage::OneBit},
        FormatCase{Bitmap, IDB_MASK_SELECTED, 39, 38, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_MASK_ENDPOINT, 39, 38, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_LARGE_ROUTER, 624, 608, Storage::TrueColour},
        FormatCase{Bitmap, IDB_LARGE_ROUTER_PRINT, 624, 608, Storage::OneBit},
        FormatCase{Bitmap, IDB_LARGE_MASK_NORMAL, 624, 608, Storage::OneBit},
        FormatCase{Bitmap, IDB_LARGE_MASK_SELECTED, 624, 608, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_LARGE_MASK_ENDPOINT, 624, 608, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_TOOLBAR, 192, 24, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_HELP_ADD_ROUTER, 20, 20, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_HELP_ADD_LINK, 20, 20, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_HELP_ROUTE, 20, 20, Storage::SixteenColours},
        FormatCase{Bitmap, IDB_HELP_TABLE, 20, 20, Storage::SixteenColours},
        FormatCase{Cursor, IDC_CURSOR_ADD_ROUTER, 32, 32, Storage::IndexedWithAlpha},
        FormatCase{Cursor, IDC_CURSOR_PICK_FIRST, 32, 32, Storage::IndexedWithAlpha},
        FormatCase{Cursor, IDC_CURSOR_PICK_SECOND, 32, 32, Storage::IndexedWithAlpha},
        FormatCase{Icon, IDR_MAINFRAME, 48, 48, Storage::IndexedWithAlpha}));

// ---------------------------------------------------------------------------------------------
// Router and masks: the view draws a router as canvas AND mask, then XOR picture.

struct MaskCase {
    int id;
    // Empty means the mask has no outline, and the pixels around the silhouette must then be white
    // like the rest.
    std::optional<QRgb> outline;
};

void PrintTo(const MaskCase& c, std::ostream* out)
{
    *out << "mask " << c.id;
}

// Used both for checking the masks alone and for building the picture and mask pairings, so a mask
// added here is covered by both.
constexpr std::array kMasks = {MaskCase{IDB_MASK_NORMAL, std::nullopt},
                               MaskCase{IDB_MASK_SELECTED, kLime},
                               MaskCase{IDB_MASK_ENDPOINT, kRed}};

class RouterMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RouterMask, IsBlackInsideOutlinedOnePixelWideAndWhiteElsewhere)
{
    const MaskCase& c = GetParam();
    const QImage mask = loadBitmap(c.id);
    const Silhouette silhouette = routerSilhouette();
    // Guards the loops: with another size the pixel positions would no longer correspond to the
    // silhouette, which comes from the standard normal mask.
    ASSERT_EQ(mask.size(), QSize(39, 38));
    int inside = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // Starts from white and narrows down. For the normal mask the silhouette comes from
            // the same file, so the comparison there proves that it holds nothing but black and
            // white.
            QRgb expected = kWhite;
            if (silhouette.inside(x, y))
                expected = kBlack;
            else if (c.outline && silhouette.onOutline(x, y))
                expected = *c.outline;
            // ASSERT ends the case at the first wrong pixel, instead of reporting up to 39 * 38 =
            // 1482 of them.
            ASSERT_EQ(describe(rgb(mask, x, y)), describe(expected));
            // The outline lies one pixel outside the silhouette, so a silhouette touching column 0
            // would need outline pixels at column -1.
            const bool edge = x == 0 || y == 0 || x == mask.width() - 1 || y == mask.height() - 1;
            EXPECT_FALSE(edge && silhouette.inside(x, y)) << "no room for the outline";
            inside += silhouette.inside(x, y) ? 1 : 0;
        }
    }
    // More than 741 of the 1482 pixels must be inside. An entirely white normal mask would
    // otherwise satisfy the loop above.
    EXPECT_GT(inside, mask.width() * mask.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(AllMasks, RouterMask, ::testing::ValuesIn(kMasks));

struct PairingCase {
    int pictureId;
    MaskCase mask;
    QRgb canvas;
};

void PrintTo(const PairingCase& c, std::ostream* out)
{
    *out << "picture " << c.pictureId << " mask " << c.mask.id << " canvas " << describe(c.canvas);
}

// Builds 2 pictures * 3 masks * 2 canvases = 12 cases. The grey canvas shows that the background
// is kept as it was, not merely painted white.
std::vector<PairingCase> pairingCases()
{
    std::vector<PairingCase> cases;
    for (int picture : {IDB_ROUTER, IDB_ROUTER_PRINT}) {
        for (const MaskCase& mask : kMasks) {
            for (QRgb canvas : {kWhite, plain(128, 128, 128)})
                cases.push_back({picture, mask, canvas});
        }
    }
    return cases;
}

class RouterPairing : public ::testing::TestWithParam<PairingCase> {};

TEST_P(RouterPairing, AndMaskThenXorPictureDrawsTheRouterAndLeavesTheRestAlone)
{
    const PairingCase& c = GetParam();
    const QImage picture = loadBitmap(c.pictureId);
    const QImage mask = loadBitmap(c.mask.id);
    const Silhouette silhouette = routerSilhouette();
    ASSERT_EQ(picture.size(), mask.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // Inside, the black mask clears the canvas to 0 and XOR then puts the picture's colour
            // there. Outside, the white mask keeps the canvas, and XOR leaves it unchanged only if
            // the picture is black there, so this also checks the picture's background.
            const QRgb result = (c.canvas & rgb(mask, x, y)) ^ rgb(picture, x, y);
            // On the outline the mask keeps just its own channel of the canvas: grey #808080 AND
            // lime #00ff00 gives #008000, while a white canvas gives pure lime.
            QRgb expected = c.canvas;
            if (silhouette.inside(x, y))
                expected = rgb(picture, x, y);
            else if (c.mask.outline && silhouette.onOutline(x, y))
                expected = c.canvas & *c.mask.outline;
            ASSERT_EQ(describe(result), describe(expected));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPicturesAllMasks, RouterPairing, ::testing::ValuesIn(pairingCases()));

// The large pictures: the same computer kLargeScale times larger, pairing with its masks the
// same way, with outlines one standard pixel (kLargeScale pixels) wide.
TEST(LargeRouterPictures, PairWithTheirMasksAndFollowTheStandardSilhouette)
{
    constexpr int scale = velun::kLargeScale;
    const QImage normal = loadBitmap(IDB_LARGE_MASK_NORMAL);
    ASSERT_EQ(normal.size(), QSize(39 * scale, 38 * scale));
    // This silhouette counts in large pixels, the standard one below in units of `scale` large
    // pixels.
    const Silhouette silhouette(normal);
    const Silhouette standard = routerSilhouette();

    // Within `scale` pixels of the large silhouette along rows, then along columns: inside it
    // or on its outline.
    const int width = normal.width();
    const int height = normal.height();
    // Marks the positions at most `scale` away from a hit, in two sweeps over the line. With a
    // scale of 16 and a single hit at 20, the forward sweep marks 20 to 36 and the backward sweep
    // adds 4 to 20.
    const auto near = [](int count, const std::function<bool(int)>& hit) {
        // char rather than bool, because the elements of std::vector<bool> do not support the |=
        // used below.
        std::vector<char> result(static_cast<std::size_t>(count));
        // Starts far enough before the line that position 0 is not near anything until a real hit
        // is seen.
        int last = -2 * scale;
        for (int i = 0; i < count; ++i) {
            last = hit(i) ? i : last;
            result[static_cast<std::size_t>(i)] = i - last <= scale;
        }
        // The same for the way back: the imagined hit lies too far beyond the end to mark the last
        // position.
        last = count + 2 * scale;
        for (int i = count - 1; i >= 0; --i) {
            last = hit(i) ? i : last;
            // Combines with the forward result; a plain assignment would lose the positions that
            // follow a hit.
            result[static_cast<std::size_t>(i)] |= last - i <= scale;
        }
        return result;
    };
    // Spreading along rows and then spreading that result along columns covers a square around
    // each inside pixel, corners included, as onOutline does for one pixel. Searching a 33 by 33
    // block for each of the 624 * 608 pixels would be far slower.
    std::vector<std::vector<char>> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(near(width, [&](int x) { return silhouette.inside(x, y); }));
    // The index order turns round here: rows is read as [y][x], nearInside as [x][y].
    std::vector<std::vector<char>> nearInside; // by column
    for (int x = 0; x < width; ++x)
        nearInside.push_back(near(height, [&](int y) { return rows[y][x] != 0; }));

    // At the centre of each unit the computer is where the standard silhouette puts it, except
    // next to a slanted edge, where the smooth edge may cut a unit differently.
    for (int uy = 0; uy < 38; ++uy) {
        for (int ux = 0; ux < 39; ++ux) {
            // Samples the middle of the unit: with a scale of 16, unit 0 is read at pixel 8 and
            // unit 38 at pixel 616, which is still inside the width of 624.
            if (standard.inside(ux, uy) ==
                silhouette.inside(ux * scale + scale / 2, uy * scale + scale / 2))
                continue;
            // A difference is accepted only if one of the eight neighbouring units has the other
            // state in the standard silhouette; deep inside or far outside, both sizes must agree.
            bool nearEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearEdge =
                        nearEdge || standard.inside(ux + dx, uy + dy) != standard.inside(ux, uy);
            EXPECT_TRUE(nearEdge) << "unit " << ux << "," << uy;
        }
    }

    struct Case {
        int picture;
        int mask;
        std::optional<QRgb> outline;
    };
    const Case cases[] = {
        {IDB_LARGE_ROUTER, IDB_LARGE_MASK_NORMAL, std::nullopt},
        {IDB_LARGE_ROUTER, IDB_LARGE_MASK_SELECTED, kLime},
        {IDB_LARGE_ROUTER, IDB_LARGE_MASK_ENDPOINT, kRed},
        {IDB_LARGE_ROUTER_PRINT, IDB_LARGE_MASK_NORMAL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.picture << " mask " << c.mask);
        const QImage picture = loadBitmap(c.picture);
        const QImage mask = loadBitmap(c.mask);
        ASSERT_EQ(picture.size(), normal.size());
        ASSERT_EQ(mask.size(), normal.size());
        // Counts the wrong pixels instead of asserting on each, so a shifted picture does not
        // produce hundreds of thousands of messages.
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb canvas = plain(128, 128, 128);
                const QRgb result = (canvas & rgb(mask, x, y)) ^ rgb(picture, x, y);
                QRgb expected = canvas;
                // The silhouette is tested first because nearInside is also true for the pixels
                // inside it.
                if (silhouette.inside(x, y))
                    expected = rgb(picture, x, y);
                else if (c.outline && nearInside[x][y])
                    expected = canvas & *c.outline;
                // The counter goes up for each mismatch, but only the first one is described; the
                // order of the two conditions keeps matching pixels from being counted.
                if (result != expected && wrong++ == 0)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << describe(result)
                                  << ", expected " << describe(expected);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(RouterPicture, FillsTheSilhouetteWithALightBlueScreen)
{
    const QImage picture = loadBitmap(IDB_ROUTER);
    const Silhouette silhouette = routerSilhouette();
    int inside = 0;
    int lightBlue = 0;
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!silhouette.inside(x, y))
                continue;
            const QRgb colour = rgb(picture, x, y);
            ++inside;
            // Light blue means a strong blue that clearly exceeds red, with green above red as
            // well. (160, 200, 240) counts; white does not, since its blue is not 40 above its
            // red.
            lightBlue += qBlue(colour) >= 200 && qBlue(colour) > qRed(colour) + 40 &&
                                 qGreen(colour) > qRed(colour)
                             ? 1
                             : 0;
            black += colour == kBlack ? 1 : 0;
        }
    }
    // The comparison is strict, so an empty silhouette fails as well: 0 is not greater than 0.
    EXPECT_GT(lightBlue, inside / 6);
    // Outlines are black, but most of the computer is drawn.
    EXPECT_LT(black, inside / 4);
}

// Compares the one-bit picture with the brightness of the screen picture, pixel by pixel.
TEST(RouterPicture, PrintingPictureSetsTheLightPartsAndClearsTheDarkOnes)
{
    const QImage screen = loadBitmap(IDB_ROUTER);
    const QImage print = loadBitmap(IDB_ROUTER_PRINT);
    const Silhouette silhouette = routerSilhouette();
    int set = 0;
    int clearInside = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            const int light = lightness(rgb(screen, x, y));
            const bool isSet = rgb(print, x, y) == kWhite;
            // Brightness from 131 to 189 is left open, so midtones may be dithered either way.
            // Silver at 192 has to be set and mid grey at 128 has to be clear.
            if (light >= 190)
                EXPECT_TRUE(isSet);
            if (light <= 130)
                EXPECT_FALSE(isSet);
            set += isSet ? 1 : 0;
            // Restricted to the silhouette, since the black surroundings are clear anyway and
            // would make the count meaningless.
            clearInside += !isSet && silhouette.inside(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(set, 0);
    EXPECT_GT(clearInside, 0);
}

// ---------------------------------------------------------------------------------------------
// Cursors, toolbar, help pictures, icon.

struct CursorCase {
    int id;
    // In pixels from the top left corner of the cursor picture.
    velun::HotSpot hotSpot;
};

void PrintTo(const CursorCase& c, std::ostream* out)
{
    *out << "cursor " << c.id;
}

class CursorPicture : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorPicture, HasItsHotSpotOnAVisiblePixelAndATransparentSurrounding)
{
    const CursorCase& c = GetParam();
    // An empty result is unequal to any hot spot, so an id without one stops here, before its
    // position is used to read a pixel.
    ASSERT_EQ(velun::cursorHotSpot(c.id), c.hotSpot);
    const QImage cursor = loadPath(velun::cursorPath(c.id));
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(cursor.pixel(c.hotSpot.x, c.hotSpot.y)), 255);
    int transparent = 0;
    for (int y = 0; y < cursor.height(); ++y) {
        for (int x = 0; x < cursor.width(); ++x) {
            const int alpha = qAlpha(cursor.pixel(x, y));
            // Pixels are either fully transparent or fully opaque, with no soft edges in between.
            EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
            transparent += alpha == 0 ? 1 : 0;
        }
    }
    // Of the 1024 pixels, more than 341 and fewer than 992 must be transparent. That rules out
    // both a filled square and a picture that is almost empty.
    EXPECT_GT(transparent, 32 * 32 / 3);
    EXPECT_LT(transparent, 32 * 32 - 32);
}

INSTANTIATE_TEST_SUITE_P(AllCursors, CursorPicture,
                         ::testing::Values(CursorCase{IDC_CURSOR_PICK_FIRST, {0, 0}},
                                           CursorCase{IDC_CURSOR_PICK_SECOND, {0, 0}},
                                           CursorCase{IDC_CURSOR_ADD_ROUTER, {16, 16}}));

TEST(ToolbarPicture, EightDistinctButtonsOnTheButtonFaceGrey)
{
    constexpr int cell = 24;
    const QImage toolbar = loadBitmap(IDB_TOOLBAR);
    ASSERT_EQ(toolbar.size(), QSize(8 * cell, cell));
    std::vector<QImage> buttons;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "button " << i);
        const QImage button = toolbar.copy(i * cell, 0, cell, cell);
        // The grey is background only: every grey pixel is reached from the button's edge
        // through grey pixels, and the edge itself is grey all round.
        std::vector<bool> reached(cell * cell, false);
        std::vector<QPoint> pending;
        // Seeds the fill with the four sides. Corners are pushed more than once, which does no
        // harm because a reached pixel is skipped.
        for (int k = 0; k < cell; ++k) {
            for (QPoint p :
                 {QPoint(k, 0), QPoint(k, cell - 1), QPoint(0, k), QPoint(cell - 1, k)}) {
                EXPECT_EQ(describe(rgb(button, p.x(), p.y())), describe(kSilver));
                pending.push_back(p);
            }
        }
        // Flood fill with an explicit stack. A pixel is expanded only when it is first reached, so
        // the loop ends.
        while (!pending.empty()) {
            const QPoint p = pending.back();
            pending.pop_back();
            // The bounds come first, because steps from the edge lead outside and would give an
            // invalid index. Pixels that are not silver stop the spread.
            if (p.x() < 0 || p.y() < 0 || p.x() >= cell || p.y() >= cell ||
                reached[p.y() * cell + p.x()] || rgb(button, p.x(), p.y()) != kSilver)
                continue;
            reached[p.y() * cell + p.x()] = true;
            // Spreads sideways, up and down only, so grey connected to the background just by a
            // corner counts as enclosed.
            for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                pending.push_back(p + step);
        }
        int drawn = 0;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const bool grey = rgb(button, x, y) == kSilver;
                EXPECT_TRUE(!grey || reached[y * cell + x])
                    << "enclosed grey at " << x << "," << y;
                drawn += grey ? 0 : 1;
            }
        }
        // More than 72 of the 576 pixels must be drawn, so a blank button fails.
        EXPECT_GT(drawn, cell * cell / 8);
        // Comparing with the buttons before it covers each pair once by the end of the loop.
        for (const QImage& earlier : buttons)
            EXPECT_FALSE(earlier == button);
        buttons.push_back(button);
    }
}

class HelpPicture : public ::testing::TestWithParam<int> {};

TEST_P(HelpPicture, SitsInAOnePixelTealFrameOnWhite)
{
    const QImage picture = loadBitmap(GetParam());
    ASSERT_EQ(picture.size(), QSize(20, 20));
    const int last = 19;
    int drawn = 0;
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            // Distance to the nearest edge: 0 is the frame, 1 the white gap inside it, and 2 or
            // more the 16 by 16 drawing area. For example (18, 7) gives min(18, 7, 1, 12) = 1.
            const int ring = std::min(std::min(x, y), std::min(last - x, last - y));
            const QRgb colour = rgb(picture, x, y);
            if (ring == 0)
                EXPECT_EQ(describe(colour), describe(kTeal));
            else if (ring == 1)
                EXPECT_EQ(describe(colour), describe(kWhite));
            else
                drawn += colour != kWhite ? 1 : 0;
        }
    }
    // Between 33 and 191 of the 256 inner pixels must differ from white, so the drawing is neither
    // missing nor a solid block.
    EXPECT_GT(drawn, 16 * 16 / 8);
    EXPECT_LT(drawn, 16 * 16 * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(AllHelpPictures, HelpPicture,
                         ::testing::Values(IDB_HELP_ADD_ROUTER, IDB_HELP_ADD_LINK, IDB_HELP_ROUTE,
                                           IDB_HELP_TABLE));

TEST(HelpPicture, EachShowsSomethingDifferent)
{
    const std::array ids = {IDB_HELP_ADD_ROUTER, IDB_HELP_ADD_LINK, IDB_HELP_ROUTE,
                            IDB_HELP_TABLE};
    // Starting j after i compares each of the six pairs once and never a picture with itself.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_FALSE(loadBitmap(ids[i]) == loadBitmap(ids[j])) << ids[i] << " " << ids[j];
    }
}

TEST(ApplicationIcon, IsBothIconsAndFillsItsSquareOnATransparentBackground)
{
    ASSERT_STREQ(velun::iconPath(IDR_VELUNTYPE), velun::iconPath(IDR_MAINFRAME));
    const QImage icon = loadPath(velun::iconPath(IDR_MAINFRAME));
    ASSERT_EQ(icon.size(), QSize(48, 48));
    // Starts as a null rectangle, which a union ignores, and grows into the bounding box of the
    // pixels that are not fully transparent.
    QRect drawn;
    int transparent = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) != 0)
                drawn |= QRect(x, y, 1, 1);
            else
                ++transparent;
        }
    }
    // The drawing must span at least 40 of the 48 pixels each way, while more than 288 pixels stay
    // transparent, so an opaque square does not pass.
    EXPECT_GE(drawn.width(), 40);
    EXPECT_GE(drawn.height(), 40);
    EXPECT_GT(transparent, 48 * 48 / 8);
}

} // namespace
