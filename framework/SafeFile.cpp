#include "framework/SafeFile.h"

#include "framework/CFileException.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileSystemCalls g_realCalls;
FileSystemCalls* g_calls = &g_realCalls;

int Retrying(int (*call)(int), int fd)
{
    int result = 0;
    do {
        result = call(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Every byte written, or the errno of the write that stopped short. A write that takes
// nothing without an error is a full disk.
int WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = g_calls->Write(fd, bytes.data() + done, bytes.size() - done);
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

// The file a path stands for once symbolic links are followed; the path itself when it
// names nothing yet or cannot be resolved.
std::string ResolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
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
    return CFileException(status.error, path,
                          saving ? CFileException::saving : CFileException::opening)
        .GetMessageText();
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
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            bytes.clear();
            return {err};
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

FileStatus WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    const std::string target = ResolvedTarget(path);

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return {EISDIR};
        if (!S_ISREG(existing.st_mode))
            return {0, true};
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string tempName = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return {errno};

    int err = WriteAll(fd, bytes);
    if (err == 0 && ::fchmod(fd, mode) != 0)
        err = errno;
    if (err == 0 && g_calls->Sync(fd) != 0)
        err = errno;
    if (g_calls->Close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && g_calls->Rename(tempName.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(tempName.c_str());
        return {err};
    }
    // The new name lasts through a crash once the folder is on the disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}
