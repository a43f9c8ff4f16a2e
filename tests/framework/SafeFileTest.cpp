// Replacing a file so that nothing is lost when the disk fails at any step, and reading only
// regular files, never waiting on a FIFO or a device.
#include "../support/FailingFileSystem.h"

#include "model/WorkControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <functional>

#include <grp.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Returns an empty string when the file can't be opened, so a missing file and an empty one look
// alike here.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncates an existing file and writes into it, so its permissions, owner and links stay. The
// temporary stream closes the file at the end of the statement.
void Put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted, because a directory is listed in no fixed order. Hidden names are included, so a
// leftover temporary file shows up in the comparisons.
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
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/velun-safefile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Tests install calls that live on their own stack. If a test leaves early, this takes the
        // pointer back before the next test can use a dead object.
        SetFileSystemCalls(nullptr);
        std::error_code ec;
        // The overload with an error code doesn't throw, so a failed cleanup can't raise an
        // exception here.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(Folder, AFailureAtAnyStepKeepsTheOldFileWholeAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        FailingCalls::Step step;
        // The errno value given to the failing step; it must come back unchanged in the status.
        int err;
        const char* reason;
    };
    // ENOSPC and EDQUOT share one message, while the status still tells them apart. Sync, close
    // and rename fail after the new bytes were handed over, so a successful write alone must not
    // count as a save.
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
        // A new object for each case, uninstalled right after the save, so that it is out of use
        // before it is destroyed.
        FailingCalls calls(c.step, c.err);
        SetFileSystemCalls(&calls);
        const FileStatus status = WriteFileReplacing(target.string(), std::string(5000, 'n'));
        SetFileSystemCalls(nullptr);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.error, c.err);
        EXPECT_EQ(FileErrorMessage(status, target.string(), true),
                  "Cannot save " + target.string() + c.reason);
        EXPECT_EQ(Slurp(target), "old bytes");
        // The target must be the one name left, so a temporary file has to be gone after a failure
        // too.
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
    // Renaming a new file over the link's own path would turn the link into a regular file and
    // leave the real one with its old bytes.
    EXPECT_TRUE(fs::is_symlink(dir / "link.vln"));
    EXPECT_EQ(Slurp(real), "new");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission, set-ID and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Makes a FIFO, a socket, a folder and a device path in the folder: (name, path).
std::vector<std::pair<std::string, fs::path>> SpecialFiles(const fs::path& dir)
{
    std::vector<std::pair<std::string, fs::path>> files;
    const fs::path fifo = dir / "p.vln";
    // EXPECT is used because an ASSERT returns without a value, which doesn't compile in a
    // function that returns one.
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    files.emplace_back("fifo", fifo);

    const fs::path socketPath = dir / "s.vln";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // bind creates the socket's path in the file system, and the path stays there after the
    // descriptor is closed.
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    files.emplace_back("socket", socketPath);

    // Reading this device never reaches an end, so a reader that doesn't check the file type first
    // would not return.
    files.emplace_back("device", fs::path("/dev/zero"));
    return files;
}

TEST_F(Folder, OnlyRegularFilesAreReadAndNothingBlocks)
{
    std::string bytes;
    // Nothing writes to the FIFO, so an ordinary blocking open for reading would wait forever;
    // that the loop finishes at all is part of the test.
    for (const auto& [what, path] : SpecialFiles(dir)) {
        SCOPED_TRACE(what);
        const FileStatus status = ReadRegularFile(path.string(), bytes);
        EXPECT_TRUE(status.notRegular);
        // The last argument picks the wording: false gives "Cannot open", true gives "Cannot
        // save".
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
    // The string has been through the calls above, so an exact match also shows that nothing from
    // them stands in front of the content.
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
    // A rename over a FIFO would succeed and put a regular file in its place, so the type is
    // checked as well as the status.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(WriteFileReplacing(dir.string(), "bytes").error, EISDIR);
}

// A real full disk: a small tmpfs, which only root may mount.
TEST_F(Folder, ARealFullDiskKeepsTheOldFile)
{
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    // The mount is tried only when the user is root. If it is refused even then, as in some
    // containers, the test is skipped as well.
    if (::geteuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=96k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const fs::path target = disk / "net.vln";
    const std::string old(1000, 'o');
    Put(target, old);
    {
        std::ofstream fill(disk / "fill", std::ios::binary);
        const std::string block(1024, '\0');
        // Flushing after each block makes a full disk show at once instead of staying hidden in
        // the stream's buffer. The loop ends when the stream fails.
        while (fill.write(block.data(), block.size()) && fill.flush()) {
        }
    }
    const FileStatus status = WriteFileReplacing(target.string(), std::string(4096, 'n'));
    // From the mount onwards the checks are EXPECTs, which carry on after a failure, so the umount
    // at the end is still reached and TearDown can remove the folder.
    EXPECT_EQ(status.error, ENOSPC);
    EXPECT_EQ(FileErrorMessage(status, target.string(), true),
              "Cannot save " + target.string() + ": the disk is full.");
    EXPECT_EQ(Slurp(target), old);
    // A new file cut short by the full disk must be gone, leaving the filler and the target.
    EXPECT_EQ(Names(disk), (std::vector<std::string>{"fill", "net.vln"}));

    // Written in place, through another name: the backup finds no room either.
    fs::create_hard_link(target, disk / "other.vln");
    const FileStatus inPlace = WriteFileReplacing(target.string(), std::string(4096, 'n'));
    EXPECT_EQ(inPlace.error, ENOSPC);
    // The old content must be untouched, because without a complete backup there would be nothing
    // to restore it from.
    EXPECT_EQ(Slurp(target), old);
    EXPECT_EQ(Slurp(disk / "other.vln"), old);
    EXPECT_EQ(Names(disk), (std::vector<std::string>{"fill", "net.vln", "other.vln"}));
    ::umount(disk.c_str());
}

struct stat Stat(const fs::path& path)
{
    // Zeroed first, so a failed stat gives the caller defined values along with the reported
    // failure.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Runs `write` in a child process as the user nobody, a member of `group` too; whether the
// write succeeded.
bool WritesAsNobody(gid_t group, const std::function<FileStatus()>& write)
{
    // User and group changes can't be undone once root is given up, so they happen in a child and
    // the test process keeps its rights.
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {group};
        // The order matters: setgroups and setgid need root's rights, which setuid gives away, so
        // setuid comes last. The exits use _exit, so the copied test program doesn't run its own
        // exit handlers.
        if (::setgroups(1, groups) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(write().ok() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 0 means the write succeeded. Code 1 for a failed write, code 2 for a failed change
    // of user and death by a signal all come out as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A POSIX access list as the system keeps it in an extended attribute: the owner may read
// and write, the user nobody and the group may read.
std::string AccessList()
{
    std::string acl;
    // Appends the low byte first, as the attribute's format requires.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            acl.push_back(static_cast<char>(v >> (8 * i)));
    };
    // One entry takes 8 bytes: tag and permissions of two bytes each, then a four-byte id. The
    // high permission byte can be a constant 0 because the values go no higher than 6. With the
    // version in front, five entries make 4 + 5 * 8 = 44 bytes.
    const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        acl.push_back(static_cast<char>(tag));
        acl.push_back(static_cast<char>(tag >> 8));
        acl.push_back(static_cast<char>(perm));
        acl.push_back(0);
        u32(id);
    };
    u32(2);                     // version
    // 6 is read (4) plus write (2). The id FFFFFFFF stands in entries that name no particular user
    // or group.
    entry(0x01, 6, 0xFFFFFFFF); // owner
    entry(0x02, 4, 65534);      // the user nobody
    entry(0x04, 4, 0xFFFFFFFF); // group
    // With an access list, the group bits of the mode show the mask, so this list agrees with the
    // mode 0640 of the file that gets it.
    entry(0x10, 4, 0xFFFFFFFF); // mask
    entry(0x20, 0, 0xFFFFFFFF); // others
    return acl;
}

// Returns an empty string when the attribute is missing or longer than the buffer, since getxattr
// fails in both cases. The length is passed on, so values with zero bytes, such as an access list,
// come back whole.
std::string Attribute(const fs::path& path, const char* name)
{
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

// What a save keeps of the file it replaces, and what it refuses. Cases that need root
// (another owner, chattr, access lists of another user) are skipped without it.
TEST_F(Folder, ASaveKeepsWhatTheFileIs)
{
    const bool root = ::geteuid() == 0;
    // 251 + 4 = 255 bytes, the longest name common Linux file systems take. A helper file named by
    // adding to this name would not fit.
    const std::string name255 = std::string(251, 'n') + ".vln";
    // Each case runs prepare, save and check in this order on a folder of its own; an empty path
    // from prepare skips the other two.
    struct Case {
        const char* what;
        bool needsRoot;
        // Prepares the folder; returns the path to save to.
        std::function<fs::path(const fs::path&)> prepare;
        // Saves "new bytes" to the path; the real save unless the case needs another user.
        std::function<FileStatus(const fs::path&)> save;
        // Checks the folder after the save.
        std::function<void(const fs::path&, const FileStatus&)> check;
    };
    const auto save = [](const fs::path& path) {
        return WriteFileReplacing(path.string(), "new bytes");
    };
    const auto saved = [](const fs::path& path, const FileStatus& status) {
        EXPECT_TRUE(status.ok()) << FileErrorMessage(status, path.string(), true);
        EXPECT_EQ(Slurp(path), "new bytes");
    };
    // The mode is set after the bytes are written, because a file with 0444 could not be opened
    // for writing by an ordinary user. An explicit chmod also makes the mode independent of the
    // umask.
    const auto oldFile = [](const fs::path& path, mode_t mode) {
        Put(path, "old bytes");
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    };
    // Just an exit code comes back from the child, so EACCES here stands for whatever went wrong
    // and not for the real reason.
    const auto asNobodyInUsers = [](const fs::path& path) {
        const bool ok =
            WritesAsNobody(100, [&] { return WriteFileReplacing(path.string(), "new bytes"); });
        return ok ? FileStatus{} : FileStatus{EACCES};
    };
    const Case cases[] = {
        {"owner and group of another user", true,
         [&](const fs::path& d) {
             const fs::path p = oldFile(d / "net.vln", 0640);
             EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0);
             return p;
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             // A new file made by root would belong to root, so these values show that owner and
             // group were carried over.
             const struct stat info = Stat(p);
             EXPECT_EQ(info.st_uid, 65534u);
             EXPECT_EQ(info.st_gid, 65534u);
             EXPECT_EQ(info.st_mode & 07777, 0640u);
         }},
        {"set-user-ID file of another owner", true,
         [&](const fs::path& d) {
             const fs::path p = d / "net.vln";
             Put(p, "old bytes");
             // The owner is set before the mode, because Linux clears the set-user-ID bit of an
             // executable file when its owner changes.
             EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0);
             EXPECT_EQ(::chmod(p.c_str(), 04750), 0);
             return p;
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             EXPECT_EQ(Stat(p).st_uid, 65534u);
             // The same rule binds a save that makes a new file: a chown after the chmod would
             // lose the 04000 bit.
             EXPECT_EQ(Stat(p).st_mode & 07777, 04750u);
         }},
        {"group-shared file saved by another member of the group", true,
         [&](const fs::path& d) {
             ::chmod(d.c_str(), 0777);
             // The folder is open to everyone, so the other user could create a new file in it;
             // the file itself is writable through group 100.
             const fs::path p = oldFile(d / "net.vln", 0664);
             EXPECT_EQ(::chown(p.c_str(), 0, 100), 0);
             return p;
         },
         asNobodyInUsers,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             const struct stat info = Stat(p);
             // An ordinary user can't give a file to root, so a new file renamed into place would
             // belong to nobody. Owner 0 therefore means that the bytes went into the existing
             // file.
             EXPECT_EQ(info.st_uid, 0u);
             EXPECT_EQ(info.st_gid, 100u);
             EXPECT_EQ(info.st_mode & 07777, 0664u);
         }},
        {"set-user-ID file written by another user: the system drops the bit", true,
         [&](const fs::path& d) {
             ::chmod(d.c_str(), 0777);
             const fs::path p = d / "net.vln";
             Put(p, "old bytes");
             EXPECT_EQ(::chown(p.c_str(), 0, 100), 0);
             // Set after the chown, which would clear the bit. Group 100 may write, which is how
             // the child gets in.
             EXPECT_EQ(::chmod(p.c_str(), 04775), 0);
             return p;
         },
         asNobodyInUsers,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             const struct stat info = Stat(p);
             EXPECT_EQ(info.st_uid, 0u);
             EXPECT_EQ(info.st_gid, 100u);
             // 04775 without 04000: Linux removes the set-user-ID bit when a process without
             // special rights writes to the file.
             EXPECT_EQ(info.st_mode & 07777, 0775u);
         }},
        {"hard link", false,
         [&](const fs::path& d) {
             const fs::path p = oldFile(d / "a.vln", 0644);
             fs::create_hard_link(p, d / "b.vln");
             return p;
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             // A rename would give a.vln a new inode and leave b.vln with the old bytes, so both
             // names must show the new content, the same inode and a link count of 2.
             EXPECT_EQ(Slurp(p.parent_path() / "b.vln"), "new bytes");
             EXPECT_EQ(Stat(p).st_nlink, 2u);
             EXPECT_EQ(Stat(p).st_ino, Stat(p.parent_path() / "b.vln").st_ino);
             EXPECT_EQ(Names(p.parent_path()), (std::vector<std::string>{"a.vln", "b.vln"}));
         }},
        {"read-only file", false, [&](const fs::path& d) { return oldFile(d / "net.vln", 0444); },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             // Permission bits don't stop root, and a rename needs write permission on the folder
             // only, so the system alone would let such a save through. The refusal has to come
             // from a check of the file.
             EXPECT_TRUE(status.readOnly);
             EXPECT_EQ(FileErrorMessage(status, p.string(), true),
                       "Cannot save " + p.string() + ": the file is read-only.");
             EXPECT_EQ(Slurp(p), "old bytes");
             EXPECT_EQ(Stat(p).st_mode & 07777, 0444u);
             EXPECT_TRUE(IsReadOnlyFile(p.string()));
         }},
        {"immutable file (chattr +i)", true,
         [&](const fs::path& d) {
             const fs::path p = oldFile(d / "net.vln", 0644);
             // Not every file system has this flag. The empty path then makes the loop skip the
             // case.
             if (std::system(("chattr +i '" + p.string() + "' 2>/dev/null").c_str()) != 0)
                 return fs::path();
             return p;
         },
         [&](const fs::path& p) {
             const FileStatus status = save(p);
             // The flag is cleared before the check runs, or the folder could not be removed
             // afterwards.
             std::system(("chattr -i '" + p.string() + "'").c_str());
             return status;
         },
         [&](const fs::path& p, const FileStatus& status) {
             // The mode is 0644, so the permission bits don't explain this refusal; the flag does.
             EXPECT_TRUE(status.readOnly);
             EXPECT_EQ(Slurp(p), "old bytes");
         }},
        {"extended attribute", false,
         [&](const fs::path& d) {
             const fs::path p = oldFile(d / "net.vln", 0644);
             EXPECT_EQ(::setxattr(p.c_str(), "user.velun", "kept", 4, 0), 0);
             return p;
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             // Extended attributes belong to the inode, so a new file has this one only if the
             // save copies it.
             EXPECT_EQ(Attribute(p, "user.velun"), "kept");
             EXPECT_EQ(Names(p.parent_path()), std::vector<std::string>{"net.vln"});
         }},
        {"access list", false,
         [&](const fs::path& d) {
             const fs::path p = oldFile(d / "net.vln", 0640);
             const std::string acl = AccessList();
             EXPECT_EQ(::setxattr(p.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0),
                       0);
             return p;
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             // Compares the raw bytes, because the entry for one extra user can't be seen in the
             // mode bits.
             EXPECT_EQ(Attribute(p, "system.posix_acl_access"), AccessList());
         }},
        {"dangling symbolic link", false,
         [&](const fs::path& d) {
             fs::create_directory(d / "real");
             // The target is relative to the link's folder, not to the working directory, and the
             // file it names doesn't exist yet. The save has to create it inside "real" and leave
             // the link alone.
             fs::create_symlink("real/net.vln", d / "link.vln");
             return d / "link.vln";
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(Slurp(p.parent_path() / "real" / "net.vln"), "new bytes");
         }},
        {"symbolic link loop", false,
         [&](const fs::path& d) {
             // Two links that point at each other: following them never reaches a file, and the
             // result must be ELOOP with neither link replaced.
             fs::create_symlink("b.vln", d / "a.vln");
             fs::create_symlink("a.vln", d / "b.vln");
             return d / "a.vln";
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             EXPECT_EQ(status.error, ELOOP);
             EXPECT_EQ(FileErrorMessage(status, p.string(), true),
                       "Cannot save " + p.string() + ": its symbolic links go round in a circle.");
             EXPECT_TRUE(fs::is_symlink(p));
             EXPECT_EQ(Names(p.parent_path()), (std::vector<std::string>{"a.vln", "b.vln"}));
         }},
        {"255-byte name, new", false, [&](const fs::path& d) { return d / name255; }, save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             // The first save created the file; this one replaces it, so both ways are tried with
             // the longest name.
             EXPECT_TRUE(WriteFileReplacing(p.string(), "newer").ok());
             EXPECT_EQ(Slurp(p), "newer");
             EXPECT_EQ(Names(p.parent_path()), std::vector<std::string>{name255});
         }},
        {"255-byte name, hard-linked", false,
         [&](const fs::path& d) {
             const fs::path p = oldFile(d / name255, 0644);
             fs::create_hard_link(p, d / "b.vln");
             return p;
         },
         save,
         [&](const fs::path& p, const FileStatus& status) {
             saved(p, status);
             // The second name calls for writing in place, so the backup also needs a name that
             // fits beside a 255-byte one.
             EXPECT_EQ(Slurp(p.parent_path() / "b.vln"), "new bytes");
             EXPECT_EQ(Names(p.parent_path()), (std::vector<std::string>{"b.vln", name255}));
         }},
    };
    ::chmod(dir.c_str(), 0755); // for the cases that write as another user
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root)
            continue;
        // The same folder name is used for each case and removed at the end of the round, so the
        // lists of names start from empty.
        const fs::path folder = dir / "case";
        fs::create_directory(folder);
        const fs::path path = c.prepare(folder);
        if (!path.empty())
            c.check(path, c.save(path));
        fs::remove_all(folder);
    }
}

TEST_F(Folder, ANewFileTakesTheUsualPermissions)
{
    // The umask belongs to the whole process, so it is put back right after the save, before an
    // assertion can leave the test. A new file normally asks for 0666, and 0666 without 027 is
    // 0640.
    const mode_t before = ::umask(027);
    const FileStatus status = WriteFileReplacing((dir / "new.vln").string(), "bytes");
    ::umask(before);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(Stat(dir / "new.vln").st_mode & 07777, 0640u);
}

// Written in place (another name links to the file): a failure after the backup was made
// puts the old bytes back and says so.
TEST_F(Folder, AFailedWriteInPlacePutsTheOldBytesBack)
{
    struct Case {
        const char* what;
        FailingCalls::Step step;
        int err;
        const char* reason;
    };
    const Case cases[] = {
        {"short write, then full", FailingCalls::shortWrite, ENOSPC, ": the disk is full."},
        {"fsync", FailingCalls::sync, EIO, ": Input/output error."},
        {"close", FailingCalls::close, EDQUOT, ": the disk is full."},
    };
    const fs::path target = dir / "a.vln";
    const std::string old(3000, 'o');
    Put(target, old);
    // Linked once for the whole loop. Had a save replaced a.vln by a rename, b.vln would no longer
    // follow it in the later rounds.
    fs::create_hard_link(target, dir / "b.vln");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingCalls calls(c.step, c.err);
        SetFileSystemCalls(&calls);
        // The new content is 10 bytes and the old 3000, so a restore must bring back the length as
        // well as the first bytes.
        const FileStatus status = WriteFileReplacing(target.string(), std::string(10, 'n'));
        SetFileSystemCalls(nullptr);
        EXPECT_EQ(status.error, c.err);
        // This flag goes with the extra sentence about the old contents in the message below.
        EXPECT_TRUE(status.restored);
        EXPECT_EQ(FileErrorMessage(status, target.string(), true),
                  "Cannot save " + target.string() + c.reason +
                      " The file keeps its old contents.");
        EXPECT_EQ(Slurp(target), old);
        EXPECT_EQ(Slurp(dir / "b.vln"), old);
        // The backup must be gone once the old bytes are back.
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.vln", "b.vln"}));
    }
}

// Writes of new bytes that give the save running them up after the first, as Esc in the window
// does while a save is under way.
class GivingUpCalls : public FileSystemCalls {
public:
    explicit GivingUpCalls(WorkControl& control) : m_control(control) {}
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        ++writes;
        // Cancels before passing the bytes on, yet the write itself still goes through, so the
        // save has to notice the request afterwards.
        m_control.Cancel();
        return FileSystemCalls::Write(fd, data, size);
    }
    // Counts the calls, so the test can tell whether the save went on writing after the cancel.
    int writes = 0;

private:
    WorkControl& m_control;
};

// A save given up while its bytes are written stops with WorkCancelled and keeps the old file
// whole, whether the new file was to be renamed over it or written into it (another name
// links to it); a large file stops between two pieces.
TEST_F(Folder, ASaveGivenUpKeepsTheOldFileWhole)
{
    struct Case {
        const char* what;
        bool linked;
        std::size_t size;
    };
    // 9 << 20 is 9437184 bytes. With a small file there may be no further write at which to stop,
    // so the save must also look for a cancel after its last one.
    const Case cases[] = {
        {"renamed, small", false, 5000},
        {"renamed, large", false, std::size_t{9} << 20},
        {"in place, small", true, 5000},
        {"in place, large", true, std::size_t{9} << 20},
    };
    const fs::path target = dir / "a.vln";
    const std::string old(3000, 'o');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(target, old);
        std::vector<std::string> names{"a.vln"};
        if (c.linked) {
            fs::create_hard_link(target, dir / "b.vln");
            names.push_back("b.vln");
        }
        WorkControl control;
        GivingUpCalls calls(control);
        SetFileSystemCalls(&calls);
        {
            // WriteFileReplacing takes no control as an argument; this object makes the control
            // the current one until the scope ends.
            const CurrentWork current(&control);
            EXPECT_THROW(WriteFileReplacing(target.string(), std::string(c.size, 'n')),
                         WorkCancelled);
        }
        SetFileSystemCalls(nullptr);
        // A second call would mean that the save handed over more new bytes after it was given up.
        EXPECT_EQ(calls.writes, 1);
        EXPECT_EQ(Slurp(target), old);
        EXPECT_EQ(Names(dir), names);
        // Removes the second name so that the next linked round can create it again. In the rounds
        // without a link there is nothing to remove, which is not an error.
        fs::remove(dir / "b.vln");
    }
}

} // namespace
