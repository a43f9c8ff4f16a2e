#include "CliContext.h"

#include "document/NetworkFile.h"
#include "framework/CFileException.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>

void CliContext::Fail(std::string_view path, std::string_view message) const
{
    if (namesFileInErrors)
        err << "velun-cli: " << ShownPath(path) << ": ";
    err << message << '\n';
}

std::string ShownPath(std::string_view path, bool output)
{
    if (path == "-")
        return output ? "(standard output)" : "(standard input)";
    return std::string(path);
}

bool LoadInput(const CliContext& c, std::string_view path, Network& network)
{
    const FileResult result =
        path == "-" ? ReadNetwork(c.in, network) : LoadNetworkFile(std::string(path), network);
    if (!result.ok)
        c.Fail(path, result.message);
    return result.ok;
}

bool ReadInput(const CliContext& c, std::string_view path, std::string& bytes)
{
    if (path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(c.in), {});
        return true;
    }
    const std::string name(path);
    std::error_code ec;
    int error = 0;
    if (std::filesystem::is_directory(name, ec)) {
        error = EISDIR;
    } else {
        errno = 0;
        std::ifstream file(name, std::ios::binary);
        if (file) {
            bytes.assign(std::istreambuf_iterator<char>(file), {});
            if (!file.bad())
                return true;
        }
        error = errno != 0 ? errno : EIO;
    }
    c.Fail(path, CFileException(error, name, CFileException::opening).GetMessageText());
    return false;
}

bool WriteOutput(const CliContext& c, std::string_view path, const std::string& bytes)
{
    if (path == "-") {
        c.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        c.out.flush();
        return true;
    }
    const FileResult result = WriteFileSafely(std::string(path), bytes);
    if (!result.ok)
        c.Fail(path, result.message);
    return result.ok;
}
