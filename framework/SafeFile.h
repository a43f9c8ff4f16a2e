#pragma once

#include <string>
#include <sys/types.h>

// Reading and replacing document files without losing or blocking on anything.
//
// Reading refuses at once whatever is not a regular file (a FIFO, socket, device or
// folder), without ever waiting on it. Writing goes to a temporary file beside the target;
// every write, the flush to the disk and the closing are checked, and only then is the
// temporary file renamed over the target. On any failure the target keeps its old bytes
// and the temporary file is removed.

// How a file operation ended: errno 0 for success; otherwise the errno and whether the
// failure was that the path names something other than a regular file.
struct FileStatus {
    int error = 0;
    bool notRegular = false;

    bool ok() const { return error == 0 && !notRegular; }
};

// The message to show for a failed operation on `path`, naming it and the reason.
std::string FileErrorMessage(const FileStatus& status, const std::string& path, bool saving);

// Reads the whole of a regular file into `bytes`.
FileStatus ReadRegularFile(const std::string& path, std::string& bytes);

// Replaces `path` (following a symbolic link; keeping the file's permissions) with `bytes`.
// An existing target that is not a regular file is refused.
FileStatus WriteFileReplacing(const std::string& path, const std::string& bytes);

// The system calls of WriteFileReplacing, replaceable so that tests can make any step fail
// as a full or broken disk would. Each returns what the system call returns and sets errno.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Sync(int fd);  // fsync
    virtual int Close(int fd); // where a deferred write error can still show
    virtual int Rename(const char* from, const char* to);
};

// Installs `calls` for every later write (null: the real system calls). The caller keeps
// ownership and must reset it before `calls` dies.
void SetFileSystemCalls(FileSystemCalls* calls);
