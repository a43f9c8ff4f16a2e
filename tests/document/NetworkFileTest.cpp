/*
 * Checks the stored form of a network byte by byte, and what reading, loading and saving do when
 * something goes wrong. Bytes built by hand go through ReadNetwork, networks go through
 * NetworkBytes, and the results are compared whole. A new router or link goes to the front of its
 * list while records are stored in list order, so one load reverses both lists and a second
 * restores them. A refused read leaves the network empty whatever it held before. The later tests
 * use generated files of thousands of records, with one replaced or the end cut off.
 */
#include "../model/NetworkBuilder.h"
#include "../support/FailingFileSystem.h"
#include "../support/VlnBytes.h"

#include "document/NetworkFile.h"
#include "model/WorkControl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Reads from a string stream, which can tell its size and seek; OneWayBuffer below covers the
// streams that cannot.
FileResult ReadBytesInto(const std::string& bytes, Network& net)
{
    std::istringstream in(bytes);
    return ReadNetwork(in, net);
}

// A space follows each name, so a single router with an empty name gives " " while a network
// without routers gives "".
std::string RouterNames(const Network& net)
{
    std::string names;
    for (const Router* r = net.GetFirstRouter(); r; r = r->Next())
        names += r->m_name + " ";
    return names;
}

// Routers "A" at (100, 50), added first, and "B" at (200, 80), with a link from A to B of
// 10 km at 128 kbps.
const std::string kExample = VlnBytes()
                                 .I32(2)
                                 .Router("B", 200, 80)
                                 .Router("A", 100, 50)
                                 .I32(1)
                                 .Link("A", "B", 10, 128)
                                 .Data();

TEST(NetworkFile, StoresTheFortyByteExample)
{
    Network net;
    net.AddRouter("A", 100, 50);
    net.AddRouter("B", 200, 80);
    AddLinks(net, "A-B 10/128");
    const std::string bytes = NetworkBytes(net);
    // Two counts of 4 bytes, two routers of 10 (length byte, letter, x, y) and one link of 12 (two
    // names of 2, distance, speed) make 8 + 20 + 12 = 40.
    EXPECT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes, kExample);
    // Numbers are stored with the low byte first, and B comes first because it was added last. The
    // s suffix keeps the zero bytes, where a plain literal would end at the first one.
    EXPECT_EQ(bytes.substr(0, 6), "\x02\x00\x00\x00\x01\x42"s);
    EXPECT_EQ(bytes.substr(32), "\x0A\x00\x00\x00\x80\x00\x00\x00"s);

    Network empty;
    EXPECT_EQ(NetworkBytes(empty), std::string(8, '\0'));
}

TEST(NetworkFile, LoadReversesBothListsAndTwoCyclesRestoreThem)
{
    Network first;
    AddRouters(first, "A B C");
    AddLinks(first, "A-B 1/2, B-C 3/4, C-A 5/6");
    const std::string original = NetworkBytes(first);

    Network once;
    ASSERT_TRUE(ReadBytesInto(original, once).ok);
    // The file holds C, B, A. Reading adds them in that order, each in front of the one before,
    // which leaves A first. The links turn round in the same way, so A-B with distance 1 is now at
    // the front.
    EXPECT_EQ(RouterNames(first), "C B A ");
    EXPECT_EQ(RouterNames(once), "A B C ");
    EXPECT_EQ(once.m_links.GetFirstLink()->m_routerA->m_name, "A");
    EXPECT_EQ(once.m_links.GetFirstLink()->GetDistance(), 1);
    const std::string resaved = NetworkBytes(once);
    EXPECT_NE(resaved, original);

    Network twice;
    ASSERT_TRUE(ReadBytesInto(resaved, twice).ok);
    EXPECT_EQ(NetworkBytes(twice), original);
}

TEST(NetworkFile, OddButValidContent)
{
    // A negative count is taken as no records, and reading goes on with what follows it. Bytes
    // after the last link are ignored, and a file of no length is an empty network.
    struct Case {
        const char* what;
        std::string bytes;
        std::string routers; // names in list order after loading
        int links;
    };
    const Case cases[] = {
        {"zero-length file", "", "", 0},
        {"empty name", VlnBytes().I32(1).Router("", 5, 5).I32(0).Data(), " ", 0},
        {"negative router count reads the link count next", VlnBytes().I32(-3).I32(0).Data(), "",
         0},
        {"negative link count",
         VlnBytes().I32(2).Router("A", 0, 0).Router("B", 50, 0).I32(-1).Data(), "B A ", 0},
        {"trailing bytes", kExample + "garbage after the last link", "A B ", 1},
        {"utf-16 name",
         VlnBytes().I32(1).Raw("\xFF\xFE\xFF\x02N\0o\0"s).I32(1).I32(2).I32(0).Data(), "No ", 0},
        {"negative distance",
         VlnBytes()
             .I32(2)
             .Router("A", 0, 0)
             .Router("B", 50, 0)
             .I32(1)
             .Link("A", "B", -5, 1)
             .Data(),
         "B A ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        const FileResult result = ReadBytesInto(c.bytes, net);
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(RouterNames(net), c.routers);
        EXPECT_EQ(net.m_links.GetCount(), c.links);
    }
}

TEST(NetworkFile, NamePrefixForms)
{
    Network net;
    net.AddRouter(std::string(254, 'a'), 0, 0);
    net.AddRouter(std::string(255, 'b'), 100, 0);
    net.AddRouter("", 200, 0);
    const std::string bytes = NetworkBytes(net);
    // The list runs from the empty name to the name of 254, the reverse of the order of adding.
    // The count takes 4 bytes and the first router 9: a zero length, x 200 (C8) and y 0. The
    // explicit 9 is needed because the text is full of zero bytes.
    EXPECT_EQ(bytes.substr(4, 9), std::string("\x00\xC8\x00\x00\x00\x00\x00\x00\x00", 9));
    // A length up to 254 fits in one byte. From 255 on that byte is FF and the length follows in
    // two bytes, here FF 00.
    EXPECT_EQ(bytes.substr(13, 4), "\xFF\xFF\x00"s + "b");
    // The second router starts at 13 and takes 3 bytes of prefix, 255 letters and 8 bytes of
    // position. The literal is split because "a" is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    EXPECT_EQ(bytes.substr(13 + 3 + 255 + 8, 2), "\xFE"
                                                 "a"s);
}

// Files no save could have produced: refused with one message, the network left empty.
TEST(NetworkFile, RefusesBrokenFilesAndLeavesTheNetworkEmpty)
{
    const std::string kEnd = "Unexpected file format.";
    // Returns a new builder at each call, since the cases append their own links to it.
    const auto twoRouters = [] { return VlnBytes().I32(2).Router("A", 0, 0).Router("B", 100, 0); };
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // The prefix of the name that is too long gives 0401 in hexadecimal, 1025, one above the
    // limit. Routers at (0, 0) and (19, -19) are too close as neither axis differs by more than
    // 19.
    const Case cases[] = {
        {"cut in the router count", "\x02\x00"s, kEnd},
        {"more routers claimed", VlnBytes().I32(3).Router("A", 0, 0).Data(), kEnd},
        {"huge router count", VlnBytes().I32(0x7FFFFFFF).Router("A", 0, 0).Data(), kEnd},
        {"cut in a name",
         VlnBytes()
             .I32(1)
             .Raw("\x09"
                  "abc")
             .Data(),
         kEnd},
        {"missing link count", VlnBytes().I32(1).Router("A", 0, 0).Data(), kEnd},
        {"more links claimed", twoRouters().I32(2).Link("A", "B", 1, 1).Data(), kEnd},
        {"cut in a link", twoRouters().I32(1).Str("A").Str("B").I32(1).Data(), kEnd},
        {"64-bit name length",
         VlnBytes()
             .I32(1)
             .Raw("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x00\x00\x00\x00"s)
             .Data(),
         "Failed to open document."},
        {"bad character", VlnBytes().I32(1).Router("A-B", 0, 0).I32(0).Data(),
         "Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*"},
        {"name too long",
         VlnBytes()
             .I32(1)
             .Raw("\xFF\x01\x04"s + std::string(1025, 'a'))
             .I32(0)
             .I32(0)
             .I32(0)
             .Data(),
         "Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*"},
        {"duplicate name", VlnBytes().I32(2).Router("A", 0, 0).Router("A", 100, 0).Data(),
         "Nama sudah digunakan"},
        {"too close", VlnBytes().I32(2).Router("A", 0, 0).Router("B", 19, -19).Data(),
         "Jarak Router terlalu dekat"},
        {"duplicate link", twoRouters().I32(2).Link("A", "B", 1, 1).Link("B", "A", 2, 2).Data(),
         "Link dua Router ini sudah ada"},
        {"self link", twoRouters().I32(1).Link("A", "A", 1, 1).Data(),
         "Tidak boleh ada link ke diri sendiri"},
        {"zero speed", twoRouters().I32(1).Link("A", "B", 1, 0).Data(),
         "Kecepatan seharusnya lebih dari nol"},
        {"negative speed", twoRouters().I32(1).Link("A", "B", 1, -128).Data(),
         "Kecepatan seharusnya lebih dari nol"},
        {"one name unmatched", twoRouters().I32(1).Link("A", "C", 1, 1).Data(),
         "Link ke Router tidak ditemukan"},
        {"both names unmatched", twoRouters().I32(1).Link("C", "D", 1, 1).Data(),
         "Link ke Router tidak ditemukan"},
        {"case matters", twoRouters().I32(1).Link("a", "B", 1, 1).Data(),
         "Link ke Router tidak ditemukan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        // A router already there shows that a refusal empties the network, even when the file
        // breaks off before its first record.
        AddRouters(net, "Old");
        const FileResult result = ReadBytesInto(c.bytes, net);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(net.GetCount(), 0);
        EXPECT_EQ(net.m_links.GetCount(), 0);
    }
}

// Gives each test an empty folder of its own, named after the test, so that tests run side by side
// do not meet and FilesInDir counts only what that test left.
class NetworkFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(testing::TempDir()) /
              ("velun_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off never reached TearDown, so its files may still be here and
        // would spoil the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::size_t FilesInDir() const
    {
        // The empty braces make a default directory_iterator, which is the end of the range.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
    fs::path dir;
};

TEST_F(NetworkFileOnDisk, SavesAndLoadsBack)
{
    Network net;
    net.AddRouter("A", 100, 50);
    net.AddRouter("B", 200, 80);
    AddLinks(net, "A-B 10/128");
    ASSERT_TRUE(SaveNetworkFile(At("net.vln"), net).ok);
    EXPECT_EQ(ReadBytes(At("net.vln")), kExample);

    Network loaded;
    ASSERT_TRUE(LoadNetworkFile(At("net.vln"), loaded).ok);
    EXPECT_EQ(RouterNames(loaded), "A B ");
    EXPECT_EQ(FilesInDir(), 1u) << "no temporary file is left behind";
}

TEST_F(NetworkFileOnDisk, OpenFailuresNameTheFile)
{
    Network net;
    AddRouters(net, "Old");
    FileResult missing = LoadNetworkFile(At("missing.vln"), net);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find(At("missing.vln")), std::string::npos) << missing.message;
    // A file that cannot be opened clears the network just as a damaged one does.
    EXPECT_EQ(net.GetCount(), 0);

    // A folder exists, so it fails in another way than a missing file, but the message must still
    // name it.
    FileResult folder = LoadNetworkFile(dir.string(), net);
    EXPECT_FALSE(folder.ok);
    EXPECT_NE(folder.message.find(dir.string()), std::string::npos) << folder.message;
}

TEST_F(NetworkFileOnDisk, ReplacingKeepsPermissionsAndFollowsLinks)
{
    Network net;
    AddRouters(net, "A");
    WriteBytes(At("real.vln"), "old");
    ::chmod(At("real.vln").c_str(), 0640);
    fs::create_symlink(At("real.vln"), At("link.vln"));

    // Saving through a link has to write to the file it points to. Replacing the link itself would
    // leave an ordinary file here and the old contents in real.vln.
    ASSERT_TRUE(SaveNetworkFile(At("link.vln"), net).ok);
    EXPECT_TRUE(fs::is_symlink(At("link.vln")));
    EXPECT_EQ(ReadBytes(At("real.vln")), NetworkBytes(net));
    struct stat info {};
    ASSERT_EQ(::stat(At("real.vln").c_str(), &info), 0);
    // The mask drops the bits for the kind of file. 0640 differs from the usual mode of a new
    // file, so finding it shows that the mode was carried over.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(NetworkFileOnDisk, FailedSaveLeavesTheEarlierFileWhole)
{
    Network net;
    AddRouters(net, "A");
    // The longest name the folder allows, on a full disk.
    const std::string name(255, 'x');
    // At 255 characters, a temporary name made by lengthening this one would be too long for the
    // folder, and the save would fail for that reason and not for the full disk.
    WriteBytes(At(name), "old contents");
    FileResult result;
    {
        // Held in a block of its own, so that the disk works normally again before the checks
        // below read it.
        FailingDisk full(FailingCalls::write, ENOSPC);
        result = SaveNetworkFile(At(name), net);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(name), std::string::npos);
    EXPECT_EQ(ReadBytes(At(name)), "old contents");
    // The one file is the earlier one: nothing half written stays beside it.
    EXPECT_EQ(FilesInDir(), 1u);

    const FileResult noFolder = SaveNetworkFile(At("no/such/folder.vln"), net);
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(fs::exists(At("no")));
}

} // namespace

namespace {
// Routers "R0".."R<n-1>" on a grid 30 pixels apart, each linked to the next and to the one a
// row further on, as file records in that order.
struct ManyRecords {
    explicit ManyRecords(int n) : routers(n)
    {
        for (int i = 0; i < n; ++i)
            names.push_back("R" + std::to_string(i));
        // This gives n - 1 links to the next router and n - 20 to the row below: 999 + 980 = 1979
        // for 1000 routers. No pair occurs twice, so an unaltered file is accepted.
        for (int i = 0; i + 1 < n; ++i) {
            links.push_back({i, i + 1});
            if (i + kRow < n)
                links.push_back({i, i + kRow});
        }
    }
    // The file with record `bad` (counted over routers, then links) replaced by
    // `replacement`, and ending within record `end` (none: complete).
    std::string Bytes(int bad = -1, const std::string& replacement = "", int end = -1) const
    {
        VlnBytes bytes;
        int record = 0;
        // Whether the data goes on past this record.
        const auto put = [&](const std::string& data) {
            // Records count from 0, so the default of -1 matches none, for the replacement as well
            // as for the end.
            bytes.Raw(record == bad ? replacement : data);
            return record++ != end;
        };
        // The count stays that of the full file even when the data is cut, so the reader expects
        // records that never come.
        bytes.I32(routers);
        for (int i = 0; i < routers; ++i) {
            const std::string& name = names[static_cast<std::size_t>(i)];
            if (!put(VlnBytes().Router(name, 30 * (i % kRow), 30 * (i / kRow)).Data()))
                return Cut(bytes);
        }
        bytes.I32(static_cast<std::int32_t>(links.size()));
        for (std::size_t l = 0; l < links.size(); ++l) {
            const auto [a, b] = links[l];
            const auto i = static_cast<std::int32_t>(l);
            // The distance is the link's own index and the speed runs from 1 to 7, so a link
            // joined to the wrong record shows up and no speed is the refused zero.
            if (!put(VlnBytes()
                         .Link(names[static_cast<std::size_t>(a)],
                               names[static_cast<std::size_t>(b)], i, 1 + i % 7)
                         .Data()))
                return Cut(bytes);
        }
        return bytes.Data();
    }

    // The data without the last record's bytes after its first.
    std::string Cut(const VlnBytes& bytes) const
    {
        // Five bytes off the end take a router's y and the last byte of its x, or the same of a
        // link's speed and distance. The cut therefore falls inside a number, with the names
        // before it whole.
        const std::string& data = bytes.Data();
        return data.substr(0, data.size() - 5);
    }

    static constexpr int kRow = 20;
    int routers;
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> links;
};

// A stream that cannot tell its size or seek, as a pipe.
class OneWayBuffer : public std::streambuf {
public:
    // The whole text is the buffer's read area from the start, so the base class reports the end
    // once it is used up. Seeking is not overridden, and the base class answers it with failure.
    explicit OneWayBuffer(const std::string& bytes) : m_bytes(bytes)
    {
        char* data = m_bytes.data();
        setg(data, data, data + m_bytes.size());
    }

private:
    // A copy of its own, because the read pointers point into it for as long as the buffer is
    // used.
    std::string m_bytes;
};
} // namespace

TEST(NetworkFile, LargeFilesLoadInFileOrderFromAnyStream)
{
    const ManyRecords records(1000);
    const std::string bytes = records.Bytes();
    Network loaded;
    ASSERT_TRUE(ReadBytesInto(bytes, loaded).ok);
    ASSERT_EQ(loaded.GetCount(), 1000);
    ASSERT_EQ(loaded.m_links.GetCount(), static_cast<int>(records.links.size()));
    // Both lists come out reversed, every link with its own ends and figures.
    EXPECT_EQ(loaded.GetFirstRouter()->m_name, "R999");
    // Counts down while the list runs forward, as the first link in the list is the last record.
    // The same number is the distance the link must have.
    int l = static_cast<int>(records.links.size());
    for (const Link* link = loaded.m_links.GetFirstLink(); link != nullptr; link = link->Next()) {
        --l;
        const auto [a, b] = records.links[static_cast<std::size_t>(l)];
        ASSERT_EQ(link->m_routerA->m_name, records.names[static_cast<std::size_t>(a)]);
        ASSERT_EQ(link->m_routerB->m_name, records.names[static_cast<std::size_t>(b)]);
        ASSERT_EQ(link->GetDistance(), l);
        ASSERT_EQ(link->GetSpeed(), 1 + l % 7);
        // The ends are given the other way round: a link is found from either side.
        ASSERT_EQ(loaded.m_links.FindLink(link->m_routerB, link->m_routerA), link);
    }
    for (const std::string& name : records.names)
        ASSERT_NE(loaded.FindRouterByName(name), nullptr) << name;
    Network twice;
    ASSERT_TRUE(ReadBytesInto(NetworkBytes(loaded), twice).ok);
    EXPECT_EQ(NetworkBytes(twice), bytes);

    // The reader cannot learn the size in advance here, yet must build the same network as from
    // the string.
    OneWayBuffer buffer(bytes);
    std::istream pipe(&buffer);
    Network piped;
    ASSERT_TRUE(ReadNetwork(pipe, piped).ok);
    EXPECT_EQ(NetworkBytes(piped), NetworkBytes(loaded));
}

// Storing a large network gives its bytes back unchanged, tells how far it got when run as work,
// and stops when that work is given up.
TEST(NetworkFile, StoringLargeNetworksReportsProgressAndStopsWhenGivenUp)
{
    const ManyRecords records(12000);
    const std::string bytes = records.Bytes();
    Network net;
    ASSERT_TRUE(ReadBytesInto(bytes, net).ok);
    // Progress counts records, routers and links together: 12000 + 11999 + 11980 = 35979.
    const std::uint64_t total = 12000 + records.links.size();

    WorkControl control;
    std::string stored;
    {
        // Storing takes no control as an argument; it reports to the work that is current, which
        // this object sets for the block.
        const CurrentWork current(&control);
        stored = NetworkBytes(net);
    }
    EXPECT_EQ(control.Total(), total);
    EXPECT_EQ(control.Done(), total);
    // Loading reverses both lists, so the bytes come back after a second round.
    Network twice;
    ASSERT_TRUE(ReadBytesInto(stored, twice).ok);
    // Compared inside EXPECT_TRUE, so that a failure does not print two texts of hundreds of
    // kilobytes.
    EXPECT_TRUE(NetworkBytes(twice) == bytes);

    control.Cancel();
    {
        const CurrentWork current(&control);
        EXPECT_THROW(NetworkBytes(net), WorkCancelled);
    }
    // Outside the block no work is current, so the cancelled control no longer matters. Equal
    // bytes also show that the storing that was stopped left the network as it was.
    EXPECT_TRUE(NetworkBytes(net) == stored);
}

// However far ahead the reader looks, the failure reported is the first one in file order: a
// refused record before a damaged or missing end wins, and the end wins over what follows it.
TEST(NetworkFile, LargeFilesReportTheFirstFailureInFileOrder)
{
    const ManyRecords records(1000);
    const int routers = records.routers;
    const std::string kEnd = "Unexpected file format.";
    const std::string kUnknown = "Link ke Router tidak ditemukan";
    const std::string unknown = VlnBytes().Link("R1", "Nowhere", 1, 1).Data();
    // R1 is already linked to R2 by the third link record, so this one repeats that link with its
    // ends swapped.
    const std::string twice = VlnBytes().Link("R2", "R1", 1, 1).Data();
    // Placed far from the grid, so that the name alone is at fault; the next record has an unused
    // name and only its place, one pixel from R0, is wrong.
    const std::string taken = VlnBytes().Router("R0", -900, -900).Data();
    const std::string crowded = VlnBytes().Router("Crowded", 1, 1).Data();
    struct Case {
        const char* what;
        int bad;
        std::string replacement;
        int end;
        std::string message;
    };
    // Records are counted over routers and links together, so the links start at 1000 and the last
    // of the 1979 is link + 1978.
    const int link = routers; // the first link record
    const std::vector<Case> cases = {
        {"unknown name, cut 3 records on", link + 500, unknown, link + 503, kUnknown},
        {"unknown name in the last link", link + 1978, unknown, -1, kUnknown},
        {"unknown name in the first link, cut in the next", link, unknown, link + 1, kUnknown},
        {"link again, cut soon after", link + 700, twice, link + 702,
         "Link dua Router ini sudah ada"},
        {"name taken, cut soon after", 400, taken, 402, "Nama sudah digunakan"},
        {"too close, cut soon after", 990, crowded, 995, "Jarak Router terlalu dekat"},
        {"cut among the links", -1, "", link + 600, kEnd},
        {"cut among the routers", -1, "", 300, kEnd},
        {"cut before an unknown name", link + 1800, unknown, link + 1500, kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        // With an end before the bad record, as in the last case (1500 before 1800), the
        // replacement is not written at all and the cut is what must be reported.
        const FileResult result = ReadBytesInto(records.Bytes(c.bad, c.replacement, c.end), net);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(net.GetCount(), 0);
    }
}
