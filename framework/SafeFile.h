#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

// Reading and replacing document files without losing or blocking on anything.
//
// Reading refuses at once whatever is not a regular file (a FIFO, socket, device or
// folder), without ever waiting on it.
//
// Writing keeps what the file is: its owner, group, mode, access lists, extended attributes
// and other names (hard links). Where a new file renamed over the old one keeps all of that,
// the bytes go to a temporary file beside the target, every write, the flush to the disk and
// the closing are checked, and only then is the temporary file renamed over the target.
// Otherwise the old bytes are first copied to a backup beside the target, the new bytes are
// written into the file itself and flushed, and the backup is removed; should that fail, the
// old bytes are put back from the backup. Symbolic links are followed, a dangling one by
// creating the file it names; a read-only file is refused. On any failure the target keeps
// its old bytes and nothing is left behind.
//
// Writing run as cancellable work (CurrentWork) that is cancelled before the new bytes are in
// place stops the same way, and then throws WorkCancelled: a save given up leaves the old file
// as it was. Should the old bytes not go back, it fails with ECANCELED and names the backup.

// How a file operation ended: errno 0 for success; otherwise the errno and whether the
// failure was that the path names something other than a regular file, or a file that is
// read-only.
struct FileStatus {
    FileStatus() = default;
    FileStatus(int errorNumber, bool notRegularFile = false, bool readOnlyFile = false)
        : error(errorNumber), notRegular(notRegularFile), readOnly(readOnlyFile)
    {
    }

    int error = 0;
    bool notRegular = false;
    bool readOnly = false;
    // A failed write into the file itself: whether its old bytes were put back, and where
    // they are kept when they could not be.
    bool restored = false;
    std::string backup;

    bool ok() const { return error == 0 && !notRegular && !readOnly; }
};

// The message to show for a failed operation on `path`, naming it and the reason.
std::string FileErrorMessage(const FileStatus& status, const std::string& path, bool saving);

// Reads the whole of a regular file into `bytes`.
FileStatus ReadRegularFile(const std::string& path, std::string& bytes);

// Replaces the contents of `path` with `bytes` as described above. An existing target that
// is not a regular file, or that is read-only, is refused.
FileStatus WriteFileReplacing(const std::string& path, std::string_view bytes);

// Whether `path` names (through its links) an existing file that is read-only: no one may
// write it by its mode, or the system refuses writing it.
bool IsReadOnlyFile(const std::string& path);

// The system calls that write the new bytes, replaceable so that tests can make any step
// fail as a full or broken disk would. Each returns what the system call returns and sets
// errno. Copying the old bytes to the backup and putting them back use the real calls.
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
