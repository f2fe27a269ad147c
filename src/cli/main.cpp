// tresmic-cli: the core from a terminal, for scripts, tests and benchmarks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Command.h"

namespace tresmic::cli {

std::vector<CommandInfo>& Commands() {
    static std::vector<CommandInfo> commands;
    return commands;
}

int UsageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "tresmic-cli %s: %s\n", command.c_str(), message.c_str());
    return 2;
}

}  // namespace tresmic::cli

namespace {

void PrintUsage(std::FILE* out) {
    auto commands = tresmic::cli::Commands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    std::fprintf(out, "usage: tresmic-cli <command> [options]\n\ncommands:\n");
    for (const auto& c : commands) {
        std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    }
    std::fprintf(out, "\n'tresmic-cli <command> --help' describes a command's options.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return 0;
    }
    for (const auto& c : tresmic::cli::Commands()) {
        if (name == c.name) {
            std::vector<std::string> args(argv + 1, argv + argc);
            return c.run(args);
        }
    }
    std::fprintf(stderr, "tresmic-cli: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
