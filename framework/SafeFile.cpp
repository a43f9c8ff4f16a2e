#include "framework/SafeFile.h"

#include "framework/CFileException.h"
#include "model/WorkControl.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

FileSystemCalls g_realCalls;
FileSystemCalls* g_calls = &g_realCalls;

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

int Retrying(int (*call)(int), int fd)
{
    int result = 0;
    do {
        result = call(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Bytes handed to one write of new bytes, between two looks whether the save was given up.
constexpr std::size_t kWritePiece = std::size_t{4} << 20;

// Every byte written, or the errno of the write that stopped short. A write that takes
// nothing without an error is a full disk. When `stoppable`, the work this thread runs being
// cancelled (a save given up) stops it between two pieces with ECANCELED, as a failed write.
int WriteAll(FileSystemCalls& calls, int fd, std::string_view bytes, bool stoppable = false)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stoppable && CurrentWorkCancelled())
            return ECANCELED;
        const std::size_t piece = stoppable ? std::min(kWritePiece, bytes.size() - done)
                                            : bytes.size() - done;
        const ssize_t n = calls.Write(fd, bytes.data() + done, piece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (n == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The whole rest of an open file, or the errno of the read that failed.
int ReadAll(int fd, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the symbolic links from `path` to the file they lead to, which need not exist yet:
// a dangling link leads to the file it names. ELOOP for links that go round in a circle.
int FollowLinks(const std::string& path, std::string& target)
{
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return errno;
            target = current;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = current;
            return 0;
        }
        if (hops >= kMaxLinks)
            return ELOOP;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), link, sizeof link);
        if (n < 0)
            return errno;
        if (static_cast<std::size_t>(n) >= sizeof link)
            return ENAMETOOLONG;
        const std::string to(link, static_cast<std::size_t>(n));
        current = to.starts_with('/') ? to : FolderOf(current) + "/" + to;
    }
}

// A new file beside `name` in `folder` whose name stays within the folder's name limit:
// ".NAME.XXXXXX" and the suffix, NAME shortened where needed. Created exclusively with
// `mode` (less the umask, which the system applies); -1 with errno set when it cannot be.
int CreateBeside(const std::string& folder, const std::string& name, const char* suffix,
                 mode_t mode, std::string& created)
{
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const std::string tail = std::string(suffix);
    const std::size_t room = static_cast<std::size_t>(limit) - 8 - tail.size();
    const std::string stem = name.substr(0, std::min(name.size(), room));
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            for (unsigned char& r : random)
                r = static_cast<unsigned char>(std::rand());
        }
        std::string letters;
        for (const unsigned char r : random)
            letters.push_back(kLetters[r % (sizeof kLetters - 1)]);
        created = folder + "/." + stem + "." + letters + tail;
        const int fd =
            ::open(created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Whether the file has extended attributes (access lists among them) that a new file would
// not have.
bool HasExtendedAttributes(const std::string& path)
{
    return ::listxattr(path.c_str(), nullptr, 0) > 0;
}

bool ReadOnly(const std::string& target, const struct stat& info)
{
    if ((info.st_mode & 0222) == 0)
        return true;
    // Immutable files, and those another user may not write.
    return ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

// A new file beside the target, made to be what the old one is, renamed over it once
// complete. `renamed` tells whether the file was replaced so; when it could not be made the
// same (another owner, group or mode than this process can give it), nothing was changed and
// the caller writes in place instead.
FileStatus ReplaceByRename(const std::string& target, const struct stat* existing,
                           std::string_view bytes, bool& renamed)
{
    renamed = false;
    const std::string folder = FolderOf(target);
    std::string tempName;
    // A new file gets the usual permissions: the system applies the umask.
    const int fd = CreateBeside(folder, NameOf(target), "", existing ? 0600 : 0666, tempName);
    if (fd < 0)
        return existing != nullptr ? FileStatus{} : FileStatus{errno};

    if (existing != nullptr) {
        // The owner first: a change of owner clears the set-user-ID and set-group-ID bits,
        // which the mode then sets again.
        const mode_t mode = existing->st_mode & 07777;
        struct stat made {};
        const bool same =
            (::fchown(fd, existing->st_uid, existing->st_gid) == 0 || errno == EPERM) &&
            ::fchmod(fd, mode) == 0 && ::fstat(fd, &made) == 0 &&
            made.st_uid == existing->st_uid && made.st_gid == existing->st_gid &&
            (made.st_mode & 07777) == mode;
        if (!same) {
            ::close(fd);
            ::unlink(tempName.c_str());
            return {};
        }
    }
    renamed = true;

    int err = WriteAll(*g_calls, fd, bytes, true);
    if (err == 0 && g_calls->Sync(fd) != 0)
        err = errno;
    if (g_calls->Close(fd) != 0 && err == 0)
        err = errno;
    // The last moment a save can still be given up.
    if (err == 0 && CurrentWorkCancelled())
        err = ECANCELED;
    if (err == 0 && g_calls->Rename(tempName.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(tempName.c_str());
        return {err};
    }
    // The new name lasts through a crash once the folder is on the disk too.
    SyncFolder(folder);
    return {};
}

// Writes `bytes` at the start of the open file and cuts it there; the errno on failure.
// Only the new bytes (`stoppable`) stop when the save is given up, never the old ones put back.
int OverwriteWith(FileSystemCalls& calls, int fd, std::string_view bytes, bool stoppable)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    int err = WriteAll(calls, fd, bytes, stoppable);
    if (err == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        err = errno;
    if (err == 0 && calls.Sync(fd) != 0)
        err = errno;
    return err;
}

// Writes into the file itself, so that everything about it stays, with its old bytes in a
// backup beside it until the new ones are safely on the disk.
FileStatus ReplaceInPlace(const std::string& target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {errno == ENXIO ? 0 : errno, errno == ENXIO};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return {err};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {0, true};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string old;
    if (const int err = ReadAll(fd, old); err != 0) {
        ::close(fd);
        return {err};
    }

    // Beside the file; in the folder for temporary files when its own folder takes no new
    // files.
    std::string backup;
    int copy = CreateBeside(FolderOf(target), NameOf(target), "~", 0600, backup);
    if (copy < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const char* temporary = std::getenv("TMPDIR");
        copy = CreateBeside(temporary && *temporary ? temporary : "/tmp", NameOf(target), "~",
                            0600, backup);
    }
    if (copy < 0) {
        const int err = errno;
        ::close(fd);
        return {err};
    }
    int err = WriteAll(g_realCalls, copy, old);
    if (err == 0 && g_realCalls.Sync(copy) != 0)
        err = errno;
    if (::close(copy) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        ::unlink(backup.c_str());
        ::close(fd);
        return {err};
    }

    err = OverwriteWith(*g_calls, fd, bytes, true);
    // The last moment a save can still be given up: the old bytes go back.
    if (err == 0 && CurrentWorkCancelled())
        err = ECANCELED;
    if (g_calls->Close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0) {
        ::unlink(backup.c_str());
        SyncFolder(FolderOf(target));
        return {};
    }

    // Put the old bytes back, by the real calls; keep the backup when that fails too.
    FileStatus failed{err};
    const int again = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (again >= 0) {
        failed.restored = OverwriteWith(g_realCalls, again, old, false) == 0;
        failed.restored = ::close(again) == 0 && failed.restored;
    }
    if (failed.restored)
        ::unlink(backup.c_str());
    else
        failed.backup = backup;
    return failed;
}

} // namespace

ssize_t FileSystemCalls::Write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileSystemCalls::Sync(int fd)
{
    return Retrying(::fsync, fd);
}

int FileSystemCalls::Close(int fd)
{
    return ::close(fd);
}

int FileSystemCalls::Rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

void SetFileSystemCalls(FileSystemCalls* calls)
{
    g_calls = calls != nullptr ? calls : &g_realCalls;
}

std::string FileErrorMessage(const FileStatus& status, const std::string& path, bool saving)
{
    if (status.notRegular)
        return (saving ? "Cannot save " : "Cannot open ") + path + ": it is not a regular file.";
    if (status.readOnly)
        return "Cannot save " + path + ": the file is read-only.";
    std::string message = CFileException(status.error, path,
                                         saving ? CFileException::saving : CFileException::opening)
                              .GetMessageText();
    if (status.restored)
        message += " The file keeps its old contents.";
    else if (!status.backup.empty())
        message += " Its old contents are kept in " + status.backup + ".";
    return message;
}

FileStatus ReadRegularFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    // Nothing but a regular file is even opened; and that without blocking, should the
    // path have been swapped for a FIFO meanwhile.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return {errno};
    if (S_ISDIR(before.st_mode))
        return {EISDIR};
    if (!S_ISREG(before.st_mode))
        return {0, true};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {errno == ENXIO ? 0 : errno, errno == ENXIO};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return {err};
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return {EISDIR};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {0, true};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int err = ReadAll(fd, bytes);
    ::close(fd);
    if (err != 0) {
        bytes.clear();
        return {err};
    }
    return {};
}

bool IsReadOnlyFile(const std::string& path)
{
    std::string target;
    struct stat info {};
    return FollowLinks(path, target) == 0 && ::stat(target.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode) && ReadOnly(target, info);
}

namespace {
FileStatus Replace(const std::string& path, std::string_view bytes)
{
    std::string target;
    if (const int err = FollowLinks(path, target); err != 0)
        return {err};

    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return {errno};
        bool renamed = false;
        return ReplaceByRename(target, nullptr, bytes, renamed);
    }
    if (S_ISDIR(existing.st_mode))
        return {EISDIR};
    if (!S_ISREG(existing.st_mode))
        return {0, true};
    if (ReadOnly(target, existing))
        return {0, false, true};

    // A new file can only stand in for this one when no other name links to it and it has
    // nothing a new file would lack; its owner, group and mode are checked once it is made.
    if (existing.st_nlink == 1 && !HasExtendedAttributes(target)) {
        bool renamed = false;
        const FileStatus status = ReplaceByRename(target, &existing, bytes, renamed);
        if (renamed)
            return status;
    }
    return ReplaceInPlace(target, bytes);
}
} // namespace

FileStatus WriteFileReplacing(const std::string& path, std::string_view bytes)
{
    const FileStatus status = Replace(path, bytes);
    // Given up with the old file whole: the work stops there. Old bytes that could not be put
    // back are told as a failure, with where they are kept.
    if (status.error == ECANCELED && status.backup.empty())
        throw WorkCancelled{};
    return status;
}
