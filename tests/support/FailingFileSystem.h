#pragma once

#include "framework/SafeFile.h"

#include <algorithm>
#include <cerrno>

// Fails one step of the writer the way a full or broken disk does.
class FailingCalls : public FileSystemCalls {
public:
    enum Step { none, write, shortWrite, sync, close, rename };
    explicit FailingCalls(Step step, int err) : m_step(step), m_errno(err) {}

    ssize_t Write(int fd, const void* data, size_t size) override
    {
        if (m_step == write) {
            errno = m_errno;
            return -1;
        }
        if (m_step == shortWrite) {
            // Part of the data goes, then the disk is full.
            if (m_written > 0) {
                errno = m_errno;
                return -1;
            }
            m_written = FileSystemCalls::Write(fd, data, std::min<size_t>(size, 3));
            return m_written;
        }
        return FileSystemCalls::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fail(sync) ? -1 : FileSystemCalls::Sync(fd); }
    int Close(int fd) override
    {
        const int result = FileSystemCalls::Close(fd); // the descriptor is gone either way
        return Fail(close) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override
    {
        return Fail(rename) ? -1 : FileSystemCalls::Rename(from, to);
    }

private:
    bool Fail(Step step)
    {
        if (m_step != step)
            return false;
        errno = m_errno;
        return true;
    }
    Step m_step;
    int m_errno;
    ssize_t m_written = 0;
};

// Installs failing calls for the life of the object.
class FailingDisk {
public:
    FailingDisk(FailingCalls::Step step, int err) : m_calls(step, err)
    {
        SetFileSystemCalls(&m_calls);
    }
    ~FailingDisk() { SetFileSystemCalls(nullptr); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    FailingCalls m_calls;
};
