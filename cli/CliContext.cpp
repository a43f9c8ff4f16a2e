#include "CliContext.h"

#include "document/NetworkFile.h"
#include "framework/CFileException.h"
#include "model/Network.h"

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

int TakeDown(const CliContext& c, std::string_view path, Network& network)
{
    for (const std::string& name : c.down) {
        NetworkObject* object = network.FindRouterByName(name);
        std::string unknown;
        if (object == nullptr) {
            const auto dash = name.find('-');
            Router* a = dash == std::string::npos ? nullptr
                                                  : network.FindRouterByName(name.substr(0, dash));
            Router* b = a == nullptr ? nullptr : network.FindRouterByName(name.substr(dash + 1));
            object = b == nullptr ? nullptr : network.m_links.FindLink(a, b);
            if (dash == std::string::npos)
                unknown = "no router named \"" + name + "\"";
            else if (a == nullptr)
                unknown = "no router named \"" + name.substr(0, dash) + "\"";
            else if (b == nullptr)
                unknown = "no router named \"" + name.substr(dash + 1) + "\"";
            else
                unknown = "no link between \"" + a->m_name + "\" and \"" + b->m_name + "\"";
        }
        if (object == nullptr) {
            c.err << "velun-cli: --down " << name << ": " << unknown << " in " << ShownPath(path)
                  << "\n\n"
                  << c.usage;
            return 2;
        }
        network.SetDown(*object, true);
    }
    return 0;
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
