// Replacing a file so that nothing is lost when the disk fails at any step, and reading only
// regular files, never waiting on a FIFO or a device.
#include "../support/FailingFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Folder : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velun-safefile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        SetFileSystemCalls(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(Folder, AFailureAtAnyStepKeepsTheOldFileWholeAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        FailingCalls::Step step;
        int err;
        const char* reason;
    };
    const Case cases[] = {
        {"write on a full disk", FailingCalls::write, ENOSPC, ": the disk is full."},
        {"short write, then full", FailingCalls::shortWrite, ENOSPC, ": the disk is full."},
        {"quota", FailingCalls::write, EDQUOT, ": the disk is full."},
        {"fsync", FailingCalls::sync, EIO, ": Input/output error."},
        {"close reports a deferred error", FailingCalls::close, ENOSPC, ": the disk is full."},
        {"rename", FailingCalls::rename, EACCES, ": permission denied."},
    };
    const fs::path target = dir / "net.vln";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(target, "old bytes");
        FailingCalls calls(c.step, c.err);
        SetFileSystemCalls(&calls);
        const FileStatus status = WriteFileReplacing(target.string(), std::string(5000, 'n'));
        SetFileSystemCalls(nullptr);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.error, c.err);
        EXPECT_EQ(FileErrorMessage(status, target.string(), true),
                  "Cannot save " + target.string() + c.reason);
        EXPECT_EQ(Slurp(target), "old bytes");
        EXPECT_EQ(Names(dir), std::vector<std::string>{"net.vln"});
    }

    // And with nothing failing, the file is replaced.
    EXPECT_TRUE(WriteFileReplacing(target.string(), "new bytes").ok());
    EXPECT_EQ(Slurp(target), "new bytes");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"net.vln"});
}

TEST_F(Folder, ReplacingKeepsPermissionsAndFollowsALink)
{
    const fs::path real = dir / "real.vln";
    Put(real, "old");
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, dir / "link.vln");
    ASSERT_TRUE(WriteFileReplacing((dir / "link.vln").string(), "new").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "link.vln"));
    EXPECT_EQ(Slurp(real), "new");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Makes a FIFO, a socket, a folder and a device path in the folder: (name, path).
std::vector<std::pair<std::string, fs::path>> SpecialFiles(const fs::path& dir)
{
    std::vector<std::pair<std::string, fs::path>> files;
    const fs::path fifo = dir / "p.vln";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    files.emplace_back("fifo", fifo);

    const fs::path socketPath = dir / "s.vln";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    files.emplace_back("socket", socketPath);

    files.emplace_back("device", fs::path("/dev/zero"));
    return files;
}

TEST_F(Folder, OnlyRegularFilesAreReadAndNothingBlocks)
{
    std::string bytes;
    for (const auto& [what, path] : SpecialFiles(dir)) {
        SCOPED_TRACE(what);
        const FileStatus status = ReadRegularFile(path.string(), bytes);
        EXPECT_TRUE(status.notRegular);
        EXPECT_EQ(FileErrorMessage(status, path.string(), false),
                  "Cannot open " + path.string() + ": it is not a regular file.");
    }
    FileStatus status = ReadRegularFile(dir.string(), bytes);
    EXPECT_EQ(FileErrorMessage(status, dir.string(), false),
              "Cannot open " + dir.string() + ": it is a folder.");
    status = ReadRegularFile((dir / "missing.vln").string(), bytes);
    EXPECT_EQ(status.error, ENOENT);

    Put(dir / "big.vln", std::string(200000, 'x'));
    ASSERT_TRUE(ReadRegularFile((dir / "big.vln").string(), bytes).ok());
    EXPECT_EQ(bytes, std::string(200000, 'x'));
}

TEST_F(Folder, NothingButARegularFileIsReplaced)
{
    const fs::path fifo = dir / "p.vln";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const FileStatus status = WriteFileReplacing(fifo.string(), "bytes");
    EXPECT_TRUE(status.notRegular);
    EXPECT_EQ(FileErrorMessage(status, fifo.string(), true),
              "Cannot save " + fifo.string() + ": it is not a regular file.");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(WriteFileReplacing(dir.string(), "bytes").error, EISDIR);
}

// A real full disk: a small tmpfs, which only root may mount.
TEST_F(Folder, ARealFullDiskKeepsTheOldFile)
{
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::geteuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=96k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const fs::path target = disk / "net.vln";
    const std::string old(1000, 'o');
    Put(target, old);
    {
        std::ofstream fill(disk / "fill", std::ios::binary);
        const std::string block(1024, '\0');
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
    }
    const FileStatus status = WriteFileReplacing(target.string(), std::string(4096, 'n'));
    EXPECT_EQ(status.error, ENOSPC);
    EXPECT_EQ(FileErrorMessage(status, target.string(), true),
              "Cannot save " + target.string() + ": the disk is full.");
    EXPECT_EQ(Slurp(target), old);
    EXPECT_EQ(Names(disk), (std::vector<std::string>{"fill", "net.vln"}));
    ::umount(disk.c_str());
}

} // namespace
