#include "VelunCli.h"

#include "framework/CFileException.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // A standard stream that was closed gets a place holder, so that no file opened later
    // takes its number; standard output's cannot be written, so output to it fails.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    }
    const int status = RunVelunCli(argc, argv, std::cin, std::cout, std::cerr);
    // What the C library still holds for standard output must reach it too, and closing it
    // may report a write that failed late.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || ::close(STDOUT_FILENO) != 0) {
        if (status != 0)
            return status; // already reported
        const int err = errno != 0 ? errno : EIO;
        std::cerr
            << "velun-cli: "
            << CFileException(err, "(standard output)", CFileException::saving).GetMessageText()
            << '\n';
        return 1;
    }
    return status;
}
