#pragma once

#include "../model/NetworkBuilder.h"

#include "cli/VelunCli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs velun-cli in this process; `input` is what it finds on standard input.
inline Outcome RunCli(std::vector<std::string> args, const std::string& input = {})
{
    args.insert(args.begin(), "velun-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunVelunCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

// A shell command's exit status and standard output.
inline Outcome Shell(const std::string& command)
{
    Outcome o{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return o;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        o.out.append(buffer, n);
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

// A fresh folder of its own for each test, removed afterwards.
class CliFolder : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(testing::TempDir()) /
              ("velun_cli_" + std::string(test->test_suite_name()) + "_" + test->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

// A, B, C added in that order; A-C is slower than the detour through B. D stands apart.
inline void AddDetourNetwork(Network& net)
{
    AddRouters(net, "A B C D");
    AddLinks(net, "A-B 10/10, B-C 10/10, A-C 30/10");
}
